// How a fetch begins and ends, the same for the desktop's client (http.cpp)
// and the browser's (platform/web/http.cpp): the start is traced; at the end
// the request is done, a failed one keeps no bytes, and the end is traced.
#include "platform/online/http.h"

namespace yt {

std::shared_ptr<HttpRequest> Http::begin(const std::string& url) {
    auto r = std::make_shared<HttpRequest>();
    r->url_ = url;
    Trace::Fields f;
    f["url"] = url;
    f["action"] = "start";
    engine_.traceEvent("fetch", f);
    return r;
}

void Http::end(HttpRequest& r, const std::string& error) {
    r.error_ = error;
    r.done_ = true;
    if (!error.empty()) std::string().swap(r.body_);  // a failed fetch keeps no bytes
    Trace::Fields f;
    f["url"] = r.url_;
    f["action"] = error.empty() ? "done" : "error";
    f["bytes"] = r.body_.size();
    if (!error.empty()) f["error"] = error;
    engine_.traceEvent("fetch", f);
}

}  // namespace yt
