/*
 * Answers GET requests from a table of prepared replies on a background thread, and steps a game
 * while its fetches run against such a server. The test's thread fills the table and releases held
 * paths while the server's workers read both and log each request, so one mutex guards all three.
 * A held reply waits on a condition variable until its path is released or the server is being
 * destroyed. Two smaller helpers give addresses that never answer or refuse, and the stepping
 * functions mix game frames with short real sleeps so that network threads can progress.
 */
#include "support/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "platform/online/http.h"

namespace yt::test {

namespace {
// A self-signed certificate issued for `host` (an address or a name), made fresh for each server.
void makeCertificate(const std::string& host, X509*& cert, EVP_PKEY*& key, std::string& pem) {
    key = EVP_EC_gen("P-256");
    cert = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, the one that allows the extension
    // added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(host.c_str()), -1, -1,
                               0);
    // Issuer and subject are the same name and the key signs its own certificate, so a client must
    // be given this very certificate to trust it.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    bool address = host.find_first_not_of("0123456789.") == std::string::npos;
    std::string altName = (address ? "IP:" : "DNS:") + host;
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, altName.c_str());
    X509_add_ext(cert, san, -1);
    X509_EXTENSION_free(san);
    // Signed last, because the signature covers the names, dates, key and extension set above.
    X509_sign(cert, key, EVP_sha256());
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    // The bytes belong to the BIO, so they are copied before it is freed.
    pem.assign(data, static_cast<size_t>(n));
    BIO_free(bio);
}
}  // namespace

TestServer::TestServer(bool tls, const std::string& certificateHost) : tls_(tls) {
    if (tls) {
        X509* cert = nullptr;
        EVP_PKEY* key = nullptr;
        makeCertificate(certificateHost, cert, key, certPem_);
        server_ = std::make_unique<httplib::SSLServer>(cert, key);
        // The server's TLS context holds its own references, so these can be dropped.
        X509_free(cert);
        EVP_PKEY_free(key);
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    // Enough workers for every test's fetches at once, whatever the machine.
    server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        int now = ++inFlight_;
        // Raises the maximum without a lock. A failed exchange reloads `seen`, so with now = 3, if
        // another worker has just stored 4, the loop ends and 4 stays.
        for (int seen = mostAtOnce_; now > seen && !mostAtOnce_.compare_exchange_weak(seen, now);) {}
        Reply r;
        bool known;
        {
            // The reply is copied under the lock, so serve can replace the entry while this one is
            // being sent.
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(req.path);
            auto it = replies_.find(req.path);
            known = it != replies_.end();
            if (known) r = it->second;
        }
        if (!known) r = Reply("not here", 404, "text/plain");
        if (r.held) {
            std::unique_lock<std::mutex> lock(mutex_);
            // Waiting gives up the mutex, so other requests go on. A path released before its
            // request came passes at once, and after 20 seconds the reply goes out anyway.
            released_.wait_for(lock, std::chrono::seconds(20),
                               [&] { return stopping_ || releasedPaths_.count(req.path) != 0; });
        }
        res.status = r.status;
        if (!r.location.empty()) res.set_header("Location", r.location);
        // The providers below run after this handler has returned and `r` is gone, so they share
        // ownership of a copy of the body.
        auto body = std::make_shared<std::string>(r.body);
        switch (r.mode) {
        case Reply::Whole: res.set_content(r.body, r.type.c_str()); break;
        case Reply::Chunked:
            res.set_chunked_content_provider(r.type, [body](size_t offset, httplib::DataSink& sink) {
                // A body of 2500 bytes goes out as 1000, 1000 and 500, and the last piece also
                // ends the stream; an empty body ends it on the first call.
                size_t n = std::min<size_t>(1000, body->size() - offset);
                if (n) sink.write(body->data() + offset, n);
                if (offset + n >= body->size()) sink.done();
                return true;
            });
            break;
        case Reply::CutShort:
            res.set_content_provider(body->size() * 2, r.type, [body](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset < body->size()) sink.write(body->data() + offset, body->size() - offset);
                return offset < body->size();  // false: the connection is closed before the rest
            });
            break;
        }
        --inFlight_;
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    // The port is already bound here, so base() is right from the start. The constructor then
    // waits until the server runs, so that a later stop() finds it running.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Held handlers are woken before the server stops; otherwise joining the thread could wait out
// their 20 seconds.
TestServer::~TestServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    server_->stop();
    thread_.join();
}

std::string TestServer::base() const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
}

void TestServer::serve(const std::string& path, Reply r) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[path] = std::move(r);
}

void TestServer::release(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        releasedPaths_.insert(path);
    }
    // Wakes every held handler; each checks its own path and goes back to waiting if it is not
    // released.
    released_.notify_all();
}

size_t TestServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(std::count(requests_.begin(), requests_.end(), path));
}

std::vector<std::string> TestServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

namespace {
// Port 0 from the zeroed address lets the kernel pick a free port, which getsockname then reads
// back. The caller owns the descriptor.
int boundSocket(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}
}  // namespace

SilentServer::SilentServer() {
    fd_ = boundSocket(port_);
    listen(fd_, 64);  // the kernel completes connections; nobody ever reads them
}

SilentServer::~SilentServer() { close(fd_); }

// Binding finds a free port number; the socket is closed without ever listening.
std::string refusingBase() {
    int port;
    close(boundSocket(port));
    return "http://127.0.0.1:" + std::to_string(port);
}

// The condition is checked after a frame, never before the first. The deadline is checked only
// between frames, so a slow frame can overrun it.
bool runUntil(TestGame& g, const std::function<bool()>& done, double wallSeconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (std::chrono::steady_clock::now() < end) {
        g.frames(1);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Any pending fetch resets the count, since a finished fetch may lead to another: pending 1, 0, 0,
// 1, 0, 0, 0 succeeds only on the seventh frame.
bool settle(TestGame& g, double wallSeconds) {
    int quiet = 0;
    return runUntil(
        g, [&] { return (quiet = g.e().system<Http>().pending() == 0 ? quiet + 1 : 0) >= 3; }, wallSeconds);
}

}  // namespace yt::test
