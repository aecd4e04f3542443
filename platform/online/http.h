// HTTP client: asynchronous GET on libcurl's multi interface, polled once a
// frame by the engine (a System), so a sequence can wait for a fetch:
//
//     auto req = engine.system<Http>().get(url, 256 * 1024, Ref<Component>(this));
//     co_await waitUntil([&req] { return req->done(); });  // by reference: see sequence.h
//     if (req->failed()) ...
//
// Only https, except plain http to a loopback host (127.0.0.0/8, ::1,
// localhost) for tests and the local feed server. Certificates are checked;
// redirects go to https only, at most a few. Each fetch has a size cap chosen
// by the caller. Timeouts, redirects and connections come from the settings:
//   httpConnectTimeout  seconds to connect (10)
//   httpTimeout         seconds for the whole fetch (30)
//   httpMaxRedirects    redirects followed (3)
//   httpMaxConnections  fetches on the wire at once; the rest queue (16)
// Trace event `fetch` {url, action: start|done|error, bytes} (error: also `error`).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace yt {

class HttpRequest {
public:
    const std::string& url() const { return url_; }
    bool done() const { return done_; }
    // Done without a usable body: refused address, no connection, timeout,
    // a status outside 200-299, a body past the cap or cut short.
    bool failed() const { return done_ && !error_.empty(); }
    const std::string& error() const { return error_; }
    int status() const { return status_; }             // 0 when no response came
    const std::string& body() const { return body_; }  // text or bytes, as received

private:
    friend class Http;
    std::string url_;
    std::string body_;
    std::string error_;
    int status_ = 0;
    bool done_ = false;
};

class Http : public System {
public:
    explicit Http(Engine& e);
    ~Http() override;
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Starts a GET. A request with an owner is dropped when the owner goes;
    // every request ends (failed) when the engine does.
    std::shared_ptr<const HttpRequest> get(const std::string& url, size_t maxBytes, Ref<Component> owner = {});
    void step(float dt, float unscaledDt) override;
    size_t pending() const { return transfers_.size(); }

    // Certificates (PEM) to trust instead of the system's; tests use their own.
    std::string trustedCertificates;

private:
    struct Transfer;
    static size_t onData(char* data, size_t size, size_t count, void* transfer);
    void finish(Transfer& t, int curlCode);
    // http_request.cpp: the same in the browser.
    std::shared_ptr<HttpRequest> begin(const std::string& url);  // a new request, its start traced
    void end(HttpRequest& r, const std::string& error);
    void drop(size_t i);

    Engine& engine_;
    const struct CurlLibrary* lib_ = nullptr;  // opened with the first Http; null when it cannot be
    void* multi_ = nullptr;                    // CURLM
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

// Whether a URL may be fetched; `plainHttp` tells whether it is the loopback
// exception. False with the reason otherwise.
bool fetchAllowed(const std::string& url, bool& plainHttp, std::string& why);

}  // namespace yt
