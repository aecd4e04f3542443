// How a fetch ends, the same for the desktop's client (http.cpp) and the
// browser's (platform/web/http.cpp): the request is done, a failed one keeps
// no bytes, and the end is traced.
#include "platform/online/http.h"

namespace yt {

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
