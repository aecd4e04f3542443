// The page's HTTP client: until it fetches through the browser, every
// request ends failed, so the feed keeps its loading looks.
#include "platform/http.h"

namespace yt {

struct Http::Transfer {};

Http::Http(Engine& e) : engine_(e) {}
Http::~Http() = default;

std::shared_ptr<const HttpRequest> Http::get(const std::string& url, size_t, Ref<Component>) {
    auto r = std::make_shared<HttpRequest>();
    r->url_ = url;
    r->error_ = "no fetching in this build";
    r->done_ = true;
    engine_.traceEvent("fetch", {{"url", url}, {"action", "error"}, {"error", r->error_}});
    return r;
}

void Http::step(float, float) {}

bool fetchAllowed(const std::string&, bool& plainHttp, std::string& why) {
    plainHttp = false;
    why = "no fetching in this build";
    return false;
}

}  // namespace yt
