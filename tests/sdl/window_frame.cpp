// One frame of a game scene drawn twice: by the window (its GPU renderer,
// under Xvfb) and by the headless screenshots (the software surface), each
// saved as a PNG, for a test to compare the two pictures of the same frame.
//   yt_window_frame SCENE SECONDS WxH WINDOW.png HEADLESS.png
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sdl/window.h"
#include "support/fixture.h"

int main(int argc, char** argv) {
    int w = 0, h = 0;
    if (argc != 6 || std::sscanf(argv[3], "%dx%d", &w, &h) != 2) {
        std::fprintf(stderr, "usage: yt_window_frame SCENE SECONDS WxH WINDOW.png HEADLESS.png\n");
        return 2;
    }
    yt::test::GameScene g(argv[1], w, h);
    g.seconds(std::atof(argv[2]));
    yt::SdlWindow window;
    if (!window.open(w, h, false) || !window.makeRenderer()) return 3;
    window.prepare(g.e());
    window.attach(g.e());
    if (g.e().screenWidth() != w || g.e().screenHeight() != h) {
        std::fprintf(stderr, "the window came out %dx%d\n", g.e().screenWidth(), g.e().screenHeight());
        return 4;
    }
    yt::SurfaceShots shots;
    return window.screenshot(argv[4]) && shots.screenshot(g.e(), argv[5]) ? 0 : 5;
}
