// Headless screenshots against the window: the same frame of the level-up
// board (turned a little, with its stars, ribbon and confetti) drawn by the
// window's GPU renderer under Xvfb and by the software surface of headless
// runs must look the same; and the game's autoplay takes its shots at the
// moments that once crashed. Skipped where xvfb-run is missing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "support/process.h"

namespace yt::test {
namespace {

struct Shot {
    explicit Shot(const std::string& path) {
        if (SDL_Surface* s = IMG_Load(path.c_str())) {
            px = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Shot() {
        if (px) SDL_FreeSurface(px);
    }
    Uint32 at(int x, int y) const { return static_cast<const Uint32*>(px->pixels)[y * px->pitch / 4 + x]; }
    SDL_Surface* px = nullptr;
};

// The share of pixels whose colour differs by more than `levels` in some channel.
double differing(const Shot& a, const Shot& b, int levels) {
    long count = 0;
    for (int y = 0; y < a.px->h; ++y)
        for (int x = 0; x < a.px->w; ++x) {
            Uint32 p = a.at(x, y), q = b.at(x, y);
            int most = 0;
            for (int shift : {16, 8, 0})
                most = std::max(
                    most, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
            count += most > levels;
        }
    return static_cast<double>(count) / (static_cast<double>(a.px->w) * a.px->h);
}

// Measured: the window and the headless shot differ by more than 32 levels
// at 0.05 to 0.09 % of the pixels, by more than 8 at 0.4 to 0.9 %. Drawn by
// SDL's own software triangles, the board torn in two at 1920x1080 differed
// by more than 32 at 8.5 %, the jagged one at 960x540 at 1.9 %.
TEST(HeadlessShots, TheLevelUpBoardLooksAsTheWindowDrawsTheSameFrame) {
    for (const char* tool : {"xvfb-run", "timeout"})
        if (onPath(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    for (const char* screen : {"1920x1080", "960x540"}) {
        SCOPED_TRACE(screen);
        std::string window = tempPath(std::string("window-") + screen + ".png");
        std::string headless = tempPath(std::string("headless-") + screen + ".png");
        // Without leak checks under AddressSanitizer, as the other window
        // runs: X11 and GL keep a little to the end that no suppression names.
        const char* asan = std::getenv("ASAN_OPTIONS");
        std::string options = std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
        ProcessResult r = runProcess(
            onPath("timeout"), {"120", onPath("env"), options, onPath("xvfb-run"), "-a", "-s", "-screen 0 1920x1080x24",
                                YT_WINDOW_FRAME, "Level3Part", "5.6", screen, window, headless});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        Shot a(window), b(headless);
        ASSERT_TRUE(a.px && b.px) << IMG_GetError();
        ASSERT_TRUE(a.px->w == b.px->w && a.px->h == b.px->h);
        EXPECT_LT(differing(a, b, 32), 0.005);
        EXPECT_LT(differing(a, b, 8), 0.03) << "and hardly anything differs even a little";
    }
}

// The moments the Release build once crashed at: the start scene on a 4:3
// tablet, and along the autoplay the level-up menus, the burger and the
// lunchbox. About 6 s in Release, most of it the pictures.
TEST(HeadlessShots, TheShotsWhereTheGameOnceCrashedAreTaken) {
    struct Run {
        std::vector<std::string> args;
        std::vector<double> at;
    };
    for (const Run& run : {Run{{"--screen", "2048x1536", "--seconds", "6"}, {2, 4, 6}},
                           Run{{"--autoplay"}, {48.9, 179.0, 371.3, 416.6}}}) {
        std::vector<std::string> args{"--headless"};
        args.insert(args.end(), run.args.begin(), run.args.end());
        std::vector<std::string> files;
        for (double t : run.at) {
            files.push_back(tempPath("shot-" + std::to_string(files.size()) + "-" + std::to_string(t) + ".png"));
            args.insert(args.end(), {"--screenshot", std::to_string(t) + ":" + files.back()});
        }
        ProcessResult r = runProcess(YT_EXECUTABLE, args);
        EXPECT_EQ(r.exitCode, 0) << run.args[0] << ": " << r.err;
        for (const std::string& f : files) EXPECT_TRUE(Shot(f).px) << f << ": " << IMG_GetError();
    }
}

}  // namespace
}  // namespace yt::test
