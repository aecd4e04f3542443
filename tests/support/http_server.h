// Test support: a real HTTP(S) server in the test process on 127.0.0.1,
// addresses that refuse or never answer, and stepping a game until its
// fetches are done (these wait on real time).
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/fixture.h"

namespace httplib {
class Server;
}

namespace yt::test {

struct Reply {
    enum Mode { Whole, Chunked, CutShort };
    std::string body;
    int status = 200;
    std::string type = "text/xml";
    Mode mode = Whole;     // CutShort: announces twice the length, sends the body, hangs up
    std::string location;  // sent as Location (with a 3xx status)
    bool held = false;

    Reply(std::string body = "", int status = 200, std::string type = "text/xml", Mode mode = Whole)
        : body(std::move(body)), status(status), type(std::move(type)), mode(mode) {}
    static Reply redirectTo(std::string where) {
        Reply r("", 302, "text/plain");
        r.location = std::move(where);
        return r;
    }
    Reply& heldBack() {
        held = true;
        return *this;
    }  // answered once release()d
};

class TestServer {
public:
    // With tls, its certificate is issued for `certificateHost` (it listens on 127.0.0.1 whatever it says).
    explicit TestServer(bool tls = false, const std::string& certificateHost = "127.0.0.1");
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    std::string base() const;  // http://127.0.0.1:PORT (https:// with tls)
    int port() const { return port_; }
    const std::string& certificatePem() const { return certPem_; }  // tls: the certificate to trust

    void serve(const std::string& path, Reply r);  // anything else is a 404
    void release(const std::string& path);         // lets a held-back reply go
    size_t hits(const std::string& path) const;
    std::vector<std::string> requests() const;      // paths, in the order they came
    int mostAtOnce() const { return mostAtOnce_; }  // requests being answered at the same time, at most

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool tls_;
    std::string certPem_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::set<std::string> releasedPaths_;
    bool stopping_ = false;
    std::map<std::string, Reply> replies_;
    std::vector<std::string> requests_;
    std::atomic<int> inFlight_{0}, mostAtOnce_{0};
};

// A port that accepts connections and never answers; closed on destruction.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

// An address on this machine where nothing listens.
std::string refusingBase();

// Steps frames until `done`, for at most `wallSeconds` of real time.
bool runUntil(TestGame& g, const std::function<bool()>& done, double wallSeconds = 10);
// Steps frames until no fetch is left and a few frames have passed with none.
bool settle(TestGame& g, double wallSeconds = 10);

}  // namespace yt::test
