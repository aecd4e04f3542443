// The page's HTTP client: the browser's fetch (web/page.js, Module.fetch*),
// with the native client's rules, limits and trace events (platform/online/http.h):
// https only, plain http to this machine only; redirects to https only, none
// when httpMaxRedirects is 0 (the browser counts the rest); each body capped
// while it streams; httpTimeout for the whole fetch (the browser has no
// connect timeout of its own: httpConnectTimeout is within it). A feed host
// must allow the page's origin (CORS), as browsers ask.
#include "platform/online/http.h"

#include <emscripten.h>

#include <cmath>

namespace yt {

struct Http::Transfer {
    std::shared_ptr<HttpRequest> req;
    Ref<Component> owner;
    int id = 0;
};

namespace {
std::string takeText(int id) {
    int n = EM_ASM_INT({ return lengthBytesUTF8(Module.fetchText($0)); }, id);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    EM_ASM({ stringToUTF8(Module.fetchText($0), $1, $2); }, id, s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}
}  // namespace

bool fetchAllowed(const std::string& url, bool& plainHttp, std::string& why) {
    int r = EM_ASM_INT({ return Module.fetchAllowed(UTF8ToString($0)); }, url.c_str());
    plainHttp = r == 2;
    if (r == 0) why = takeText(-1);
    return r != 0;
}

Http::Http(Engine& e) : engine_(e) {}

Http::~Http() {
    while (!transfers_.empty()) {
        end(*transfers_.back()->req, "the game ended");
        drop(transfers_.size() - 1);
    }
}

std::shared_ptr<const HttpRequest> Http::get(const std::string& url, size_t maxBytes, Ref<Component> owner) {
    auto t = std::make_unique<Transfer>();
    t->owner = owner;
    t->req = begin(url);
    std::shared_ptr<const HttpRequest> handle = t->req;

    bool plainHttp;
    std::string why;
    if (!fetchAllowed(url, plainHttp, why)) {
        end(*t->req, why);
        return handle;
    }
    const Settings& s = engine_.settings();
    int totalMs = static_cast<int>(std::lround(s.get(setting::httpTimeout) * 1000));
    int redirects = static_cast<int>(std::lround(s.get(setting::httpMaxRedirects)));
    t->id = EM_ASM_INT({ return Module.fetchStart(UTF8ToString($0), $1, $2, $3); }, url.c_str(),
                       static_cast<double>(maxBytes), totalMs, redirects);
    transfers_.push_back(std::move(t));
    return handle;
}

void Http::step(float, float) {
    for (size_t i = 0; i < transfers_.size();) {
        Transfer& t = *transfers_[i];
        int state = EM_ASM_INT({ return Module.fetchState($0); }, t.id);  // 0 on the way, 1 here, 2 failed
        if (t.owner.isSet() && !t.owner.get()) {
            end(*t.req, "its owner is gone");
        } else if (state == 0) {
            ++i;
            continue;
        } else {
            t.req->status_ = EM_ASM_INT({ return Module.fetchStatus($0); }, t.id);
            if (state == 1) {
                t.req->body_.resize(static_cast<size_t>(EM_ASM_INT({ return Module.fetchBody($0).length; }, t.id)));
                EM_ASM({ HEAPU8.set(Module.fetchBody($0), $1); }, t.id, t.req->body_.data());
            }
            end(*t.req, state == 1 ? "" : takeText(t.id));
        }
        drop(i);
    }
}

void Http::drop(size_t i) {
    if (int id = transfers_[i]->id) EM_ASM({ Module.fetchDrop($0); }, id);
    transfers_.erase(transfers_.begin() + static_cast<long>(i));
}

}  // namespace yt
