// Drawing: known pictures at known places (tests/content/scenes/Paint*.json)
// drawn by the software renderer onto a surface, checked pixel by pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/sdl/painter.h"
#include "support/fixture.h"
#include "support/surface.h"

namespace yt::test {
namespace {

// Each test makes a TestGame, lets frames pass where the scene needs time, changes objects if it
// wants to, then calls Surface::draw and gives expectPixels a table of points and the colours due
// there. Points are screen pixels with y down, while world positions have y up. Two tests look
// beyond named points: one counts a label's lit pixels inside and outside its rectangle, the other
// computes from the geometry which colour a whole grid of pixels must have.
struct Pixel {
    const char* what;
    int x, y;
    int r, g, b;
};

// SDL_Color's channels are bytes, which a stream would print as characters; to_string makes
// numbers of them.
std::string show(SDL_Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

void expectPixels(const Surface& s, std::initializer_list<Pixel> table) {
    for (const Pixel& p : table) {
        SDL_Color c = s.at(p.x, p.y);
        // Three levels of room in each channel absorb the rounding of blends: half of 255 over 32
        // is 143.5, and the tables say 144.
        bool near = std::abs(c.r - p.r) <= 3 && std::abs(c.g - p.g) <= 3 && std::abs(c.b - p.b) <= 3;
        EXPECT_TRUE(near) << p.what << " at (" << p.x << ", " << p.y << "): " << show(c) << ", expected (" << p.r
                          << ", " << p.g << ", " << p.b << ")";
    }
}

constexpr int R[3] = {255, 0, 0}, G[3] = {0, 255, 0}, B[3] = {0, 0, 255}, Y[3] = {255, 255, 0};
// Spreads a colour array over the r, g and b of a Pixel: RGB(Y) becomes 255, 255, 0. The argument
// is pasted three times, so give it a plain array name.
#define RGB(c) c[0], c[1], c[2]
// What a point must show where nothing is drawn, and the base of the blended values: red at half
// alpha over it is (144, 24, 32).
constexpr int kBg[3] = {32, 48, 64};

// A quarter turn anticlockwise brings the box's right column to the top: green moves from top
// right to top left, yellow from bottom right to top right. Flipping only swaps left and right.
TEST(Painter, WorldSpritesLandWhereTheCameraPutsThem) {
    TestGame g("PaintWorld", 400, 400);
    g.frames(10);  // the particle effect starts and its particle pops in
    Surface s(g.e());
    s.draw();
    // 40 pixels a world unit; box.png is red, green / blue, yellow.
    expectPixels(s, {
                        {"background", 5, 5, RGB(kBg)},
                        {"quad top left", 70, 70, RGB(R)},
                        {"quad top right", 90, 70, RGB(G)},
                        {"quad bottom left", 70, 90, RGB(B)},
                        {"quad bottom right", 90, 90, RGB(Y)},
                        {"turned a quarter anticlockwise: top left", 190, 70, RGB(G)},
                        {"turned: top right", 210, 70, RGB(Y)},
                        {"turned: bottom left", 190, 90, RGB(R)},
                        {"turned: bottom right", 210, 90, RGB(B)},
                        {"flipped: top left", 310, 70, RGB(G)},
                        {"flipped: top right", 330, 70, RGB(R)},
                        {"scaled twice: top left", 60, 180, RGB(R)},
                        {"scaled twice: bottom right", 100, 220, RGB(Y)},
                        {"half alpha over the background", 190, 190, 144, 24, 32},
                        {"higher draw order on top", 330, 190, 0, 0, 0},
                        {"the lower one beside it", 350, 190, RGB(G)},
                        {"equal orders: later in the hierarchy on top", 90, 310, RGB(R)},
                        {"pivot at the foot: top half", 200, 300, 255, 0, 255},
                        {"pivot at the foot: bottom half", 200, 340, 0, 255, 255},
                        {"nothing above the foot's picture", 200, 275, RGB(kBg)},
                        {"a particle", 320, 320, 255, 0, 255},
                    });
}

// A particle pops in by growing, solid from the first frame it is drawn on:
// a burst's pieces all start at the emitter, and see-through ones piled
// there would show as a smudge.
TEST(Painter, AParticlePopsInSolidAndGrowing) {
    struct Look {
        int frames;
        // The arrays behind these lists live as long as looks because it is an aggregate
        // initialized in place; Looks copied into a longer-lived container would point at arrays
        // that are gone. On sizes: the grown particle spans x 300 to 340, so background at 332
        // means it reaches less than 12 pixels from its middle, and at 338 less than 18.
        std::initializer_list<Pixel> pixels;
    };
    // The puff's one particle, 1 world unit (40 pixels) across once grown, at (320, 320).
    const Look looks[] = {
        {2, {{"its first drawn frame: solid", 320, 320, 255, 0, 255}, {"and small", 332, 320, RGB(kBg)}}},
        {4, {{"growing", 320, 320, 255, 0, 255}, {"still smaller than grown", 338, 320, RGB(kBg)}}},
        {10, {{"grown", 320, 320, 255, 0, 255}, {"its whole size", 338, 320, 255, 0, 255}}},
    };
    // A new game for each look, so that the frames are counted from the scene's start.
    for (const Look& l : looks) {
        TestGame g("PaintWorld", 400, 400);
        g.frames(l.frames);
        Surface s(g.e());
        s.draw();
        SCOPED_TRACE("after " + std::to_string(l.frames) + " frames");
        expectPixels(s, l.pixels);
    }
}

// Blended values come from the background (32, 48, 64): white at half alpha over it gives (143.5,
// 151.5, 159.5), rounded up in the table. The fills are checked on both sides of their edge, so a
// fill from the wrong end fails twice.
TEST(Painter, UIImagesFillsGroupsTintsClipsParticlesAndText) {
    TestGame g("PaintUI", 400, 400);
    g.frames(31);  // half a second: the UI particle has moved a world unit a second, 100 canvas units
    Surface s(g.e());
    s.draw();
    // One canvas unit is one pixel; the canvas centre is at (200, 200).
    expectPixels(s, {
                        {"plain colour", 50, 50, RGB(G)},
                        {"anchored to the bottom right corner", 370, 370, RGB(R)},
                        {"horizontal fill: the filled left half", 175, 50, 255, 255, 255},
                        {"horizontal fill: the empty right half", 225, 50, RGB(kBg)},
                        {"filled from the end: empty left", 175, 110, RGB(kBg)},
                        {"filled from the end: right", 225, 110, 255, 255, 255},
                        {"vertical fill: the bottom quarter", 50, 240, 255, 255, 255},
                        {"vertical fill: above it", 50, 200, RGB(kBg)},
                        {"radial quarter: top right", 165, 175, 255, 255, 255},
                        {"radial quarter: top left", 115, 175, RGB(kBg)},
                        {"radial quarter: bottom right", 165, 225, RGB(kBg)},
                        {"radial quarter: bottom left", 115, 225, RGB(kBg)},
                        {"panel group at half alpha", 260, 200, 144, 152, 160},
                        {"disabled button tint", 350, 200, 158, 158, 158},
                        {"a sprite image keeps its orientation", 340, 100, RGB(R)},
                        {"a sprite image: bottom right", 360, 120, RGB(Y)},
                        {"scroll view content inside the view", 200, 300, RGB(Y)},
                        {"scroll view content clipped below it", 200, 345, RGB(kBg)},
                        {"UI above the world", 40, 340, 255, 255, 255},
                        {"a UI particle, half a world unit on", 350, 30, 255, 0, 255},
                        {"and gone from where it started", 300, 30, RGB(kBg)},
                    });
    // The letters' exact shapes don't matter here: the area scanned is larger than the label's
    // rectangle on all four sides, and white pixels are counted apart for inside and outside.
    int lit = 0, outside = 0;
    for (int y = 250; y < 360; ++y)
        for (int x = 220; x < 400; ++x) {
            // Red and blue both above 200 leave out the background and the scroll view's yellow,
            // whose blue is 0.
            bool white = s.at(x, y).r > 200 && s.at(x, y).b > 200;
            bool inBox = x >= 235 && x < 385 && y >= 270 && y < 350;
            (inBox ? lit : outside) += white;
        }
    // 300 of the rectangle's 150 x 80 = 12000 pixels, a low bar that shows there is text without
    // fixing how it is rasterized.
    EXPECT_GT(lit, 300) << "the label's letters are drawn";
    EXPECT_EQ(outside, 0) << "and stay in its rectangle";
}

// No frame is run between the changes and the drawing, so the drawing itself has to pick up the
// new values.
TEST(Painter, DrawAlphaAndCodeChangesShowInTheNextDrawing) {
    TestGame g("PaintUI", 400, 400);
    Surface s(g.e());
    // Green at half alpha over the background: (0 + 32) / 2 = 16, (255 + 48) / 2 = 151.5, (0 + 64)
    // / 2 = 32.
    g.obj("Canvas/Plain")->image()->setDrawAlpha(0.5f);
    g.obj("Canvas/Half")->image()->fillAmount = 1;
    g.obj("Canvas/Corner")->hide();
    s.draw();
    expectPixels(s, {
                        {"draw alpha", 50, 50, 16, 152, 32},
                        {"refilled", 225, 50, 255, 255, 255},
                        {"hidden", 370, 370, RGB(kBg)},
                    });
}

TEST(Painter, TheTopDrawLayerIsDrawnAboveItsWholeScene) {
    TestGame g("PaintUI", 400, 400);
    Surface s(g.e());
    s.draw();
    expectPixels(s, {{"a world sprite under the UI", 40, 340, 255, 255, 255}});
    g.obj("Raised")->show();  // the same sprite, on the top layer in the scene file
    s.draw();
    expectPixels(s, {{"the same sprite on the top layer, above the UI", 40, 340, RGB(R)}});
    // Hidden again first, so that red at (40, 340) can only come from Pointer, the sprite that lay
    // under the UI in the first drawing.
    g.obj("Raised")->hide();
    g.obj("Pointer")->setDrawLayer(SceneObject::DrawLayer::Top);
    s.draw();
    expectPixels(s, {{"a layer set in code", 40, 340, RGB(R)}});
}

TEST(Painter, RunTimePicturesBecomeTexturesAndBadOnesAreReportedOnce) {
    TestGame g("PaintWorld", 400, 400);
    Surface s(g.e());
    auto pixels = std::make_shared<std::vector<uint8_t>>(std::vector<uint8_t>{
        255, 0, 0, 255, 0, 255, 0, 255,    // top: red, green
        0, 0, 255, 255, 255, 255, 0, 255,  // bottom: blue, yellow
    });
    // 2 pixels across at 2 pixels a unit make one world unit, 40 screen pixels, the size of the
    // box it replaces; each of its pixels covers a 20 x 20 block.
    Sprite made = g.e().assets().makeSprite("downloaded", 2, 2, pixels, {0.5f, 0.5f}, 2);
    g.obj("Quad")->sprite()->sprite = made;
    // 4 bytes, where a 2x2 RGBA picture needs 16.
    auto shortPixels = std::make_shared<std::vector<uint8_t>>(4, 255);
    g.obj("Turned")->sprite()->sprite = g.e().assets().makeSprite("truncated", 2, 2, shortPixels);
    // Drawn twice, so that a complaint made at each drawing would be counted as 2.
    s.draw();
    s.draw();
    expectPixels(s, {
                        {"downloaded picture, top left", 62, 62, RGB(R)},
                        {"downloaded picture, bottom right", 97, 97, RGB(Y)},
                        {"a truncated picture draws nothing", 190, 70, RGB(kBg)},
                    });
    auto mentions = [&](const std::string& word) {
        return std::count_if(g.logs.begin(), g.logs.end(),
                             [&](const std::string& l) { return l.find(word) != std::string::npos; });
    };
    EXPECT_EQ(mentions("'truncated'"), 1);
    EXPECT_EQ(mentions("'wide' has no picture"), 1) << "a sprite without a PNG";
    size_t textures = s.painter().textures().size();
    // The scene's reference, the local sprite and the local buffer are all dropped: while one of
    // them stayed, somebody would still hold the picture or its pixels. The texture count is
    // compared after one more drawing.
    g.obj("Quad")->sprite()->sprite = nullptr;
    made.reset();
    pixels.reset();
    s.draw();
    EXPECT_EQ(s.painter().textures().size(), textures - 1) << "a picture nobody holds lets its texture go";
}

TEST(Painter, AMissingFontIsReportedOnceAndTheRestIsDrawn) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("yumtown-nofont-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    // The scene is the one file put into this content directory, so the game finds no font there.
    // Overwriting copes with a directory left by an earlier run that had the same process id.
    fs::copy_file(fs::path(YT_TEST_CONTENT_DIR) / "scenes" / "PaintUI.json", dir / "scenes" / "PaintUI.json",
                  fs::copy_options::overwrite_existing);
    {
        TestGame g("PaintUI", 400, 400, dir.string());
        Surface s(g.e());
        s.draw();
        s.draw();
        expectPixels(s, {{"plain colour", 50, 50, RGB(G)}});
        EXPECT_EQ(
            std::count_if(g.logs.begin(), g.logs.end(),
                          [](const std::string& l) { return l.find("cannot open the font") != std::string::npos; }),
            1);
    }
    // The inner block has ended, so the game and the surface are gone before their content
    // directory is deleted.
    fs::remove_all(dir);
}

// Plain sits 150 pixels left of the centre, which moves from x 200 to 400, so it is found at 250
// instead of 50. Corner keeps its 30 pixels to the right edge: 370 becomes 770. The height is
// unchanged, and so are the y values.
TEST(Painter, ResizingTheScreenKeepsTheSceneInShape) {
    TestGame g("PaintUI", 400, 400);
    g.e().setScreenSize(800, 400);  // wider: the camera shows more world, the canvas more width
    Surface s(g.e());
    s.draw();
    expectPixels(s, {
                        {"centred things move with the centre", 250, 50, RGB(G)},
                        {"anchored things stay at their corner", 770, 370, RGB(R)},
                    });
}

// SDL's own software triangles overflowed on big pictures: this 1000x800
// picture turned by 3 degrees crashed the Release build, or showed a
// shifted copy of one of its halves. A huge, a degenerate and a far-off
// sprite are drawn beside it.
TEST(Painter, BigTurnedHugeAndDegenerateSpritesDrawRightOnTheSoftwareSurface) {
    TestGame g("PaintWorld", 1280, 1024);
    constexpr int tw = 1000, th = 800;
    auto pixels = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(tw) * th * 4);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            uint8_t* p = pixels->data() + (static_cast<size_t>(y) * tw + x) * 4;
            // Red grows with x from 0 to 255 and green with y, so a pixel's colour tells which
            // place of the picture it shows; blue stays at 128, which neither the background (64)
            // nor the yellow box (0) has.
            p[0] = static_cast<uint8_t>(x * 255 / (tw - 1)), p[1] = static_cast<uint8_t>(y * 255 / (th - 1)),
            p[2] = 128, p[3] = 255;
        }
    Sprite big = g.e().assets().makeSprite("big", tw, th, pixels, {0.5f, 0.5f}, 100);
    SceneObject& turned = *g.obj("Turned");
    turned.setPosition({0, 0, 0});
    turned.setLocalRotation(Quat::euler(0, 0, 3));
    turned.sprite()->sprite = big;
    // Orders 100 and -100 put the picture in front and the huge box behind everything else.
    turned.sprite()->order = 100;
    // A million pixels wide, its middle far up and left: the screen lies in its yellow quarter.
    g.obj("Quad")->setPosition({-1000, 1000, 0});
    // The box is now 10000 units wide, 5000 from its middle to each edge; the screen's centre lies
    // 1000 right of and 1000 below that middle, well inside the bottom right quarter.
    g.obj("Quad")->setLocalScale({1e4f, 1e4f, 1});
    g.obj("Quad")->sprite()->order = -100;
    // The view is 10 units high, so 1024 pixels make 102.4 a unit: this place is x = 640 + 5.8 *
    // 102.4 = 1234, y = 512 - 4.6 * 102.4 = 41, the point checked below. A scale of 0 in x leaves
    // the sprite no width.
    g.obj("Flipped")->setPosition({5.8f, 4.6f, 0});
    g.obj("Flipped")->setLocalScale({0, 1, 1});
    g.obj("Big")->setPosition({1e6f, -1e6f, 0});
    Surface s(g.e());
    s.draw();

    expectPixels(s, {
                        {"the huge box: top left", 10, 10, RGB(Y)},
                        {"the huge box: bottom right", 1270, 1014, RGB(Y)},
                        {"a box of no width draws nothing over it", 1234, 41, RGB(Y)},
                    });
    // Screen pixels per world unit, measured through the engine's own mapping.
    float ppu = g.e().worldToScreen({1, 0, 0}).x - g.e().worldToScreen({0, 0, 0}).x;
    float c = std::cos(3 * 3.14159265f / 180), sn = std::sin(3 * 3.14159265f / 180);
    int checked = 0, wrong = 0;
    // Every 23rd pixel each way gives 56 x 45 = 2520 samples, of which about 1500 fall within the
    // picture.
    for (int y = 0; y < 1024; y += 23)
        for (int x = 0; x < 1280; x += 23) {
            // The picture's texel under this pixel's centre.
            float dx = x + 0.5f - 640, dy = 512 - (y + 0.5f);
            // Turns the offset from the screen's centre back by the 3 degrees, divides by ppu to
            // get world units, and multiplies by the picture's 100 pixels a unit. Rows count
            // downwards, hence the minus for ty. The screen's centre lands on (500, 400), the
            // picture's middle.
            float tx = (dx * c + dy * sn) / ppu * 100 + tw / 2.0f, ty = th / 2.0f - (-dx * sn + dy * c) / ppu * 100;
            // Ten texels along each edge are left out, where the border's blending and rounding
            // would blur the comparison.
            if (tx < 10 || ty < 10 || tx > tw - 10 || ty > th - 10) continue;
            ++checked;
            SDL_Color p = s.at(x, y);
            // Texel i has its centre at i + 0.5, so half is taken off before the ramp is applied:
            // at tx = 500 red is 499.5 * 255 / 999 = 127.5.
            float r = (tx - 0.5f) * 255 / (tw - 1), gr = (ty - 0.5f) * 255 / (th - 1);
            // Red changes by about 0.26 a texel and green by 0.32, so 2 levels of room let through
            // a shift of only some 6 to 8 texels.
            wrong += std::fabs(p.r - r) > 2 || std::fabs(p.g - gr) > 2 || p.b != 128;
        }
    // Without this, a mapping that put every sample outside the picture would leave wrong at 0 and
    // pass.
    EXPECT_GT(checked, 1000);
    EXPECT_EQ(wrong, 0) << "every pixel of the turned picture shows its own place in it";
}

}  // namespace
}  // namespace yt::test
