// Links in the browser: a new tab, through the same opener the desktop's
// xdg-open sits behind. The page opens only web addresses, and without
// handing the new tab a way back into the game (noopener).
#include "platform/url_opener.h"

#include <emscripten.h>

namespace yt {

DesktopUrlOpener::~DesktopUrlOpener() = default;

void DesktopUrlOpener::reap() {}

bool DesktopUrlOpener::open(const std::string& url) {
    int opened = EM_ASM_INT({ return Module.openLink(UTF8ToString($0)) ? 1 : 0; }, url.c_str());
    if (!opened)
        if (Engine* e = Engine::current()) e->log("the browser did not open " + url);
    return opened != 0;
}

}  // namespace yt
