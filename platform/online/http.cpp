/*
 * Fetches web addresses in the background through libcurl's multi interface, driven from the frame
 * step. A request is checked, given its own easy handle and added to the shared multi handle; each
 * step then moves all transfers on, collects body bytes through the write callback, and closes
 * those that are done. A request that cannot start is ended at once with a reason, and the caller
 * still gets its handle, so failures arrive the same way whether early or late. The libcurl calls
 * go through the table of functions loaded at run time.
 */
#include "platform/online/http.h"

#include "platform/online/curl_library.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <mutex>

namespace yt {

// libcurl holds raw pointers to this object and to its error buffer, so it must not move while the
// easy handle exists. Owning it by unique_ptr keeps the address fixed when the transfers_ vector
// grows or shifts.
struct Http::Transfer {
    std::shared_ptr<HttpRequest> req;
    CURL* easy = nullptr;
    Ref<Component> owner;
    size_t maxBytes = 0;
    bool tooLarge = false;
    char errors[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* multi(void* m) { return static_cast<CURLM*>(m); }

bool isLoopback(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (host == "localhost") return true;
    // An IPv6 host comes in square brackets, which inet_pton does not accept, so they are cut off
    // first.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr a6;
        return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &a6) == 1 && IN6_IS_ADDR_LOOPBACK(&a6);
    }
    in_addr a4;
    // The whole 127 block counts: in host byte order the first byte is the top one, so shifting by
    // 24 leaves 127. Other names are not resolved and so do not pass.
    return inet_pton(AF_INET, host.c_str(), &a4) == 1 && (ntohl(a4.s_addr) >> 24) == 127;
}

}  // namespace

bool fetchAllowed(const std::string& url, bool& plainHttp, std::string& why) {
    plainHttp = false;
    const CurlLibrary* lib = curlLibrary(why);
    if (!lib) return false;
    CURLU* u = lib->url();
    // Null from the start, so the frees below are harmless when parsing stops before either string
    // is set.
    char* scheme = nullptr;
    char* host = nullptr;
    bool ok = false;
    // No scheme guessing: an address must say https (or http).
    if (lib->url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        lib->url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
        lib->url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK || !*host) {
        why = "not a web address";
    } else if (std::strcmp(scheme, "https") == 0) {
        ok = true;
    } else if (std::strcmp(scheme, "http") == 0 && isLoopback(host)) {
        ok = plainHttp = true;
    } else if (std::strcmp(scheme, "http") == 0) {
        why = "plain http is only for this machine (127.0.0.1, ::1, localhost); use https";
    } else {
        why = std::string("the scheme ") + scheme + " is not fetched; use https";
    }
    lib->free(scheme);
    lib->free(host);
    lib->url_cleanup(u);
    return ok;
}

Http::Http(Engine& e) : engine_(e) {
    std::string why;
    lib_ = curlLibrary(why);
    if (!lib_) {
        e.log(why + "; nothing will be fetched");
        return;
    }
    multi_ = lib_->multi_init();
    long connections = static_cast<long>(e.settings().get(setting::httpMaxConnections));
    lib_->multi_setopt(multi(multi_), CURLMOPT_MAX_TOTAL_CONNECTIONS, connections);
}

Http::~Http() {
    // Every unfinished request is ended with a reason, so a holder of its handle is not left
    // waiting. The easy handles must leave the multi handle before that is cleaned up.
    while (!transfers_.empty()) {
        end(*transfers_.back()->req, "the game ended");
        drop(transfers_.size() - 1);
    }
    if (lib_) lib_->multi_cleanup(multi(multi_));
}

std::shared_ptr<const HttpRequest> Http::get(const std::string& url, size_t maxBytes, Ref<Component> owner) {
    auto t = std::make_unique<Transfer>();
    t->owner = owner;
    t->maxBytes = maxBytes;
    t->req = begin(url);
    std::shared_ptr<const HttpRequest> handle = t->req;

    bool plainHttp;
    std::string why;
    if (!lib_ || !fetchAllowed(url, plainHttp, why)) {
        // Without the library the condition above stops before fetchAllowed(), leaving `why`
        // empty; this call fetches the reason.
        if (!lib_) curlLibrary(why);
        end(*t->req, why);
        return handle;
    }
    const Settings& s = engine_.settings();
    // The settings are in seconds and libcurl wants whole milliseconds: 2.5 becomes 2500.
    long connectMs = std::lround(s.get(setting::httpConnectTimeout) * 1000);
    long totalMs = std::lround(s.get(setting::httpTimeout) * 1000);
    long redirects = std::lround(s.get(setting::httpMaxRedirects));

    CURL* c = t->easy = lib_->easy_init();
    if (!c) {
        end(*t->req, "no HTTP handle");
        return handle;
    }
    lib_->easy_setopt(c, CURLOPT_URL, url.c_str());
    lib_->easy_setopt(c, CURLOPT_PRIVATE, t.get());
    lib_->easy_setopt(c, CURLOPT_ERRORBUFFER, t->errors);
    lib_->easy_setopt(c, CURLOPT_WRITEFUNCTION, onData);
    lib_->easy_setopt(c, CURLOPT_WRITEDATA, t.get());
    lib_->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    lib_->easy_setopt(c, CURLOPT_USERAGENT, "YumTown/0.1");
    lib_->easy_setopt(c, CURLOPT_PROTOCOLS_STR, plainHttp ? "http,https" : "https");
    lib_->easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");  // never from https to anything else
    // With a limit of 0 redirects are not followed, and a 302 answer ends in finish() as "status
    // 302".
    lib_->easy_setopt(c, CURLOPT_FOLLOWLOCATION, redirects > 0 ? 1L : 0L);
    lib_->easy_setopt(c, CURLOPT_MAXREDIRS, redirects);
    lib_->easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    lib_->easy_setopt(c, CURLOPT_TIMEOUT_MS, totalMs);
    lib_->easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    lib_->easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    lib_->easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (plainHttp) lib_->easy_setopt(c, CURLOPT_NOPROXY, "*");  // this machine: never through a proxy
    if (!trustedCertificates.empty()) {
        // The copy flag is needed because `ca` is a local that is gone before the transfer runs.
        curl_blob ca{const_cast<char*>(trustedCertificates.data()), trustedCertificates.size(), CURL_BLOB_COPY};
        lib_->easy_setopt(c, CURLOPT_CAINFO_BLOB, &ca);
    }
    if (lib_->multi_add_handle(multi(multi_), c) != CURLM_OK) {
        end(*t->req, "could not start the fetch");
        // The transfer is not in transfers_ yet, so drop() will not release this handle.
        lib_->easy_cleanup(c);
        return handle;
    }
    transfers_.push_back(std::move(t));
    return handle;
}

size_t Http::onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // curl checks a Content-Length against the cap; a chunked body only meets it here.
    if (t->req->body_.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    t->req->body_.append(data, n);
    return n;
}

void Http::step(float, float) {
    for (size_t i = 0; i < transfers_.size();) {
        Transfer& t = *transfers_[i];
        // isSet() tells a request that was given no owner, which runs on, from one whose owner has
        // since disappeared.
        if (t.owner.isSet() && !t.owner.get()) {
            end(*t.req, "its owner is gone");
            drop(i);
        } else {
            ++i;
        }
    }
    if (transfers_.empty()) return;
    int running = 0;
    // Does not wait for the network; onData() is called from inside it, so bodies grow only during
    // this step.
    lib_->multi_perform(multi(multi_), &running);
    int left = 0;
    while (CURLMsg* m = lib_->multi_info_read(multi(multi_), &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [&](const auto& t) { return t->easy == m->easy_handle; });
        if (it == transfers_.end()) continue;
        // Must come before drop(), which frees the easy handle that finish() reads and invalidates
        // the message `m`.
        finish(**it, m->data.result);
        drop(static_cast<size_t>(it - transfers_.begin()));
    }
}

void Http::finish(Transfer& t, int code) {
    long status = 0;
    lib_->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.req->status_ = static_cast<int>(status);
    std::string error;
    // Tested first because a transfer stopped by onData() is reported by libcurl as a mere write
    // error.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        error = "the body is larger than " + std::to_string(t.maxBytes) + " bytes";
    else if (code != CURLE_OK) error = t.errors[0] ? t.errors : lib_->easy_strerror(static_cast<CURLcode>(code));
    else if (status < 200 || status > 299) error = "status " + std::to_string(status);
    end(*t.req, error);
}

// Expects the request to have been ended already, as its callers do. References to the transfer
// are dead afterwards, but the request itself lives on with whoever holds its handle.
void Http::drop(size_t i) {
    Transfer& t = *transfers_[i];
    if (t.easy) {
        lib_->multi_remove_handle(multi(multi_), t.easy);
        lib_->easy_cleanup(t.easy);
    }
    transfers_.erase(transfers_.begin() + static_cast<long>(i));
}

}  // namespace yt
