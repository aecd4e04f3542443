// Headless screenshots through the real program: --screenshot and the
// script's screenshot write PNGs of the scene, with no display at all.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <set>

#include "support/process.h"

namespace yt::test {
namespace {

// Runs the built programs as separate headless processes and judges them by what they leave
// behind: exit code, error text and PNG files. Each test checks the exit code before it opens a
// picture, since a failed run may have written none. Png loads a file and converts it to ARGB8888,
// so that at() can read a pixel as one 32-bit value whatever format was saved. A failed load
// leaves s null, so a test has to assert s before calling at().
struct Png {
    explicit Png(const std::string& path) : s(IMG_Load(path.c_str())) {
        if (s) {
            SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            s = c;
        }
    }
    ~Png() {
        if (s) SDL_FreeSurface(s);
    }
    SDL_Color at(int x, int y) const {
        // The pitch is a row's length in bytes, so a quarter of it is the row's step in 32-bit
        // pixels, padding included.
        Uint32 p = static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    SDL_Surface* s;
};

bool is(SDL_Color c, int r, int g, int b) {
    return std::abs(c.r - r) <= 3 && std::abs(c.g - g) <= 3 && std::abs(c.b - b) <= 3;
}

TEST(Screenshot, HeadlessShotsFromTheCommandLineAndTheScriptShowTheScene) {
    std::string fromOption = tempPath("option.png"), fromScript = tempPath("script.png");
    std::string script = tempPath("shot.script");
    writeText(script, "at 0.5 screenshot " + fromScript + "\n");
    // Two shots at different moments, 0 and 0.5 seconds, both inside the one-second run, so the
    // same pixels are expected in both.
    ProcessResult r = runProcess(YT_FIXTURE_RUNNER,
                                 {"--headless", "--content", YT_TEST_CONTENT_DIR, "--scene", "PaintWorld", "--screen",
                                  "400x400", "--seconds", "1", "--screenshot", "0:" + fromOption, "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const std::string& file : {fromOption, fromScript}) {
        Png png(file);
        ASSERT_TRUE(png.s) << file << ": " << IMG_GetError();
        EXPECT_EQ(png.s->w, 400);
        EXPECT_EQ(png.s->h, 400);
        EXPECT_TRUE(is(png.at(5, 5), 32, 48, 64)) << "the camera's background";
        // Four colours at points 20 pixels apart: a vertical flip would put blue at (70, 70), a
        // mirrored picture green, and swapped red and blue channels would fail too.
        EXPECT_TRUE(is(png.at(70, 70), 255, 0, 0) && is(png.at(90, 70), 0, 255, 0) && is(png.at(70, 90), 0, 0, 255) &&
                    is(png.at(90, 90), 255, 255, 0))
            << file << ": the box with its quadrants the right way round";
    }
}

TEST(Screenshot, AShotThatCannotBeWrittenIsNamedAndTheRunFails) {
    ProcessResult r =
        runProcess(YT_FIXTURE_RUNNER, {"--headless", "--content", YT_TEST_CONTENT_DIR, "--scene", "PaintWorld",
                                       "--seconds", "0.5", "--screenshot", "0:/nonexistent/folder/shot.png"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("cannot write the screenshot '/nonexistent/folder/shot.png'"), std::string::npos) << r.err;
}

TEST(Screenshot, TheStartSceneLooksLikeTheGame) {
    std::string shot = tempPath("start.png");
    // The shot is due at the very end of the run, and no screen size is passed, so 1920x1080 has
    // to come from the program.
    ProcessResult r = runProcess(YT_EXECUTABLE, {"--headless", "--seconds", "1.5", "--screenshot", "1.5:" + shot});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "") << "no content errors in the start scene";
    Png png(shot);
    ASSERT_TRUE(png.s) << IMG_GetError();
    ASSERT_EQ(png.s->w, 1920);
    ASSERT_EQ(png.s->h, 1080);
    std::set<Uint32> colours;
    int sky = 0, grass = 0;
    for (int x = 0; x < 1920; x += 8) {
        SDL_Color top = png.at(x, 170), bottom = png.at(x, 1075);  // the sky below the banner
        sky += top.b > top.r && top.b > 200;
        grass += bottom.g > bottom.r && bottom.g > bottom.b;
    }
    for (int y = 0; y < 1080; y += 6)
        for (int x = 0; x < 1920; x += 6) {
            SDL_Color c = png.at(x, y);
            // Dropping two bits a channel counts near shades once: 200 and 203 both become 50.
            colours.insert((c.r >> 2) << 12 | (c.g >> 2) << 6 | (c.b >> 2));
        }
    EXPECT_GT(sky, 150) << "sky along the top, under the banner (of 240 samples)";
    EXPECT_GT(grass, 150) << "grass along the bottom";
    EXPECT_GT(colours.size(), 500u) << "a drawn picture, not a few flat colours";
}

}  // namespace
}  // namespace yt::test
