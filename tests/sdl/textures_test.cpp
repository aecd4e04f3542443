// What textures cost: each made at the size it is drawn at (grown with the
// screen, never past the picture), let go when the scene no longer shows it,
// the first frame's pictures decoded before there is a renderer, fetched
// pictures held once; and the filter that shrinks them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "platform/image_decode.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/pictures.h"
#include "support/case_name.h"
#include "support/fixture.h"
#include "support/pictures.h"
#include "support/process.h"
#include "support/surface.h"

namespace yt::test {
namespace {

// The width of the texture the cache holds for a sprite (0: none).
int textureWidth(TextureCache& t, const SpriteAsset& s) {
    // Asked first, so that measuring a sprite doesn't itself request a picture the cache lacks.
    if (!t.loaded(s)) return 0;
    int w = 0;
    t.get(s, 0, &w);
    return w;
}

// Three levels of slack a channel absorb rounding from scaling; alpha is not compared.
bool near(SDL_Color c, int r, int g, int b) {
    return std::abs(c.r - r) <= 3 && std::abs(c.g - g) <= 3 && std::abs(c.b - b) <= 3;
}

// One Surface serves all three draws because the cache's memory is what is tested: 80, then 100,
// then still 100. A fresh one for the last step would have nothing to keep.
TEST(Textures, AreMadeAtTheSizeTheyAreDrawnAtOnTheLargestScreenSoFar) {
    TestGame g("PaintWorld", 400, 400);  // 40 pixels a world unit; box.png is 100 pixels for one unit
    Surface s(g.e());
    s.draw();
    Sprite box = g.e().assets().sprite("box");
    EXPECT_EQ(textureWidth(s.textures(), *box), 80) << "drawn 40 pixels wide, and twice that at scale 2";
    EXPECT_TRUE(near(s.at(70, 70), 255, 0, 0)) << "and still drawn whole";

    g.e().setScreenSize(800, 800);
    s.draw();
    EXPECT_EQ(textureWidth(s.textures(), *box), 100)
        << "a larger screen grows it, to the picture's own 100 pixels though drawn at 160";
    g.e().setScreenSize(400, 400);
    s.draw();
    EXPECT_EQ(textureWidth(s.textures(), *box), 100) << "a smaller one keeps it";
}

TEST(Textures, ASceneChangeLetsGoOfWhatTheNewSceneDoesNotShow) {
    for (bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "the footed picture's object kept across the change" : "nothing kept");
        TestGame g("PaintWorld", 400, 400);
        Surface s(g.e());
        s.draw();
        Sprite box = g.e().assets().sprite("box"), footed = g.e().assets().sprite("footed");
        ASSERT_TRUE(s.textures().loaded(*box));
        ASSERT_TRUE(s.textures().loaded(*footed));
        size_t before = s.textures().bytes();
        // Has to come before the scene change, which would otherwise take the object, and with it
        // the last use of the footed picture.
        if (kept) g.obj("Footed")->keepAcrossScenes();
        g.e().changeScene("PaintUI");  // shows the box, not the footed picture
        // A frame runs between the request and the draw, so that the surface draws the new scene
        // and can tell what it no longer shows.
        g.frames(1);
        s.draw();
        EXPECT_TRUE(s.textures().loaded(*box)) << "a picture both scenes show stays";
        EXPECT_EQ(s.textures().loaded(*footed), kept);
        // Checked only when the footed picture goes; when it is kept, the new scene's own pictures
        // may add to the total.
        if (!kept) { EXPECT_LT(s.textures().bytes(), before); }
        // A search from position 0 that returns 0 means the line starts with this text. Exactly
        // one such line is expected, so logging it on every draw would fail.
        EXPECT_EQ(std::count_if(g.logs.begin(), g.logs.end(),
                                [](const std::string& l) {
                                    return l.rfind("textures: scene 'PaintWorld' held at most", 0) == 0;
                                }),
                  1);
    }
}

TEST(Textures, TheFirstFramesPicturesAreDecodedBeforeThereIsARenderer) {
    TestGame g("PaintWorld", 400, 400);
    Surface s(g.e(), false);
    s.draw();  // no renderer yet: nothing drawn, the pictures asked for
    Sprite box = g.e().assets().sprite("box");
    // Loaded covers a picture that is decoded but not yet a texture, which is why it can be true
    // while the texture bytes are still 0.
    EXPECT_TRUE(s.textures().loaded(*box));
    EXPECT_EQ(s.textures().bytes(), 0u) << "no texture without a renderer";
    s.attach();
    s.draw();
    EXPECT_TRUE(near(s.at(70, 70), 255, 0, 0)) << "top left of the box";
    EXPECT_TRUE(near(s.at(100, 220), 255, 255, 0)) << "the one at scale 2, bottom right";
    EXPECT_EQ(textureWidth(s.textures(), *box), 80) << "decoded once, for the larger of its two sizes";
}

TEST(Textures, AFetchedPictureIsDecodedByItsTextureAndHeldOnce) {
    TestGame g("PaintWorld", 400, 400);
    Surface s(g.e());
    Sprite fetched = pictureSprite(g.e(), pngOf(100, 100, 0x33AA55), "https://x.example/a.png");
    ASSERT_TRUE(fetched->encoded);
    // Only the encoded bytes are held by the sprite; decoded pixels here would be a second copy
    // beside the texture.
    EXPECT_FALSE(fetched->rgba);
    g.obj("Quad")->sprite()->sprite = fetched;
    s.draw();
    EXPECT_TRUE(near(s.at(80, 80), 0x33, 0xAA, 0x55));
    EXPECT_EQ(textureWidth(s.textures(), *fetched), 40) << "the fetched picture is drawn 40 pixels wide too";
    // Counted while the fetched picture is still shown, so the later drop of one can only be
    // balanced by its own texture going and the others staying.
    size_t textures = s.textures().size();
    // Both holders have to let go, the object here and the local pointer next, and the draw after
    // them gives the cache its chance to notice.
    g.obj("Quad")->sprite()->sprite = nullptr;
    fetched.reset();
    s.draw();
    EXPECT_EQ(s.textures().size(), textures - 1) << "nobody holds it: its texture goes";
}

TEST(Textures, TheHalfSizeRenderingIsReadUnlessItWouldBeStretchedMoreThanAQuarter) {
    // The whole picture red, its half-size rendering blue, so the colour tells which was read.
    std::string dir = tempPath("half-art");
    std::filesystem::create_directories(dir + "/art");
    std::filesystem::create_directories(dir + "/scenes");
    writeText(dir + "/art/sprites.json", R"({"box": {"size": [100, 100]}})");
    writeText(dir + "/art/box.png", pngOf(100, 100, 0xFF0000));
    writeText(dir + "/art/box.half.png", pngOf(50, 50, 0x0000FF));
    writeText(dir + "/scenes/One.json", R"({"objects": [
        {"name": "Main Camera", "position": [0, 0, -10], "components": [{"class": "Camera", "orthographicSize": 5}]},
        {"name": "Box", "components": [{"class": "SpriteDisplay", "sprite": "box"}]}]})");
    struct Case {
        const char* what;
        int screen;  // square; the box is drawn a tenth of it wide
        bool half;
        int textureW;
    };
    for (const Case& c :
         {Case{"drawn 40 pixels wide: the half rendering, shrunk to 40", 400, true, 40},
          Case{"drawn 60 wide: the half rendering's 50, stretched a fifth", 600, true, 50},
          Case{"drawn 70 wide: the half would be stretched 1.4 times; the whole, shrunk", 700, false, 70},
          Case{"drawn 100 wide: the whole picture", 1000, false, 100}}) {
        SCOPED_TRACE(c.what);
        TestGame g("One", c.screen, c.screen, dir);
        Surface s(g.e());
        s.draw();
        Sprite box = g.e().assets().sprite("box");
        int mid = c.screen / 2;
        EXPECT_TRUE(c.half ? near(s.at(mid, mid), 0, 0, 255) : near(s.at(mid, mid), 255, 0, 0));
        EXPECT_EQ(textureWidth(s.textures(), *box), c.textureW);
    }
    // Made from the half at 60 pixels, then drawn at 70: grown from the 50 it
    // has (not from the 60 it was asked for), so the whole picture is read.
    TestGame g("One", 600, 600, dir);
    Surface s(g.e());
    s.draw();
    g.e().setScreenSize(700, 700);
    s.draw();
    EXPECT_TRUE(near(s.at(350, 350), 255, 0, 0));
    EXPECT_EQ(textureWidth(s.textures(), *g.e().assets().sprite("box")), 70);
}

// ---- shrinking ----------------------------------------------------------------------------------

struct ShrinkCase {
    const char* what;
    int w, h;            // the picture, every pixel `fill` but the first, which is `first`
    Uint32 fill, first;  // RGBA as 0xRRGGBBAA
    int toW, toH;
    Uint32 expectFirst, expectLast;  // the shrunk picture's first and last pixels
};

// Packs a pixel as 0xRRGGBBAA whatever the surface's format, so it compares directly with the
// numbers in the cases. Each channel is widened to Uint32 before its shift, as a red of 128 or
// more moved up 24 bits would not fit a signed int.
Uint32 rgbaAt(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
    return Uint32{r} << 24 | Uint32{g} << 16 | Uint32{b} << 8 | a;
}

class Shrink : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(Shrink, WeighsColoursByTheirAlpha) {
    const ShrinkCase& c = GetParam();
    SurfacePtr from(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int i = 0; i < c.w * c.h; ++i) {
        Uint32 v = i == 0 ? c.first : c.fill;
        static_cast<Uint32*>(from->pixels)[i] =
            SDL_MapRGBA(from->format, v >> 24, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    SurfacePtr to = shrink(from.get(), c.toW, c.toH);
    ASSERT_TRUE(to);
    EXPECT_EQ(to->w, c.toW);
    EXPECT_EQ(to->h, c.toH);
    auto close = [](Uint32 a, Uint32 b) {
        for (int k = 0; k < 32; k += 8)
            if (std::abs(static_cast<int>((a >> k) & 0xFF) - static_cast<int>((b >> k) & 0xFF)) > 2) return false;
        return true;
    };
    EXPECT_TRUE(close(rgbaAt(to.get(), 0, 0), c.expectFirst)) << std::hex << rgbaAt(to.get(), 0, 0);
    EXPECT_TRUE(close(rgbaAt(to.get(), c.toW - 1, c.toH - 1), c.expectLast))
        << std::hex << rgbaAt(to.get(), c.toW - 1, c.toH - 1);
    if ((c.fill & 0xFF) == 0xFF && (c.first & 0xFF) == 0xFF) {  // opaque: nothing under it may show through
        int seeThrough = 0;
        for (int y = 0; y < c.toH; ++y)
            for (int x = 0; x < c.toW; ++x) seeThrough += (rgbaAt(to.get(), x, y) & 0xFF) != 0xFF;
        EXPECT_EQ(seeThrough, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Shrink,
    ::testing::Values(
        ShrinkCase{"a flat colour stays flat", 64, 64, 0x3366CCFF, 0x3366CCFF, 16, 16, 0x3366CCFF, 0x3366CCFF},
        ShrinkCase{"at any size", 10, 10, 0x3366CCFF, 0x3366CCFF, 7, 7, 0x3366CCFF, 0x3366CCFF},
        ShrinkCase{"an opaque picture stays wholly opaque", 1920, 1080, 0x3366CCFF, 0x3366CCFF, 1707, 960, 0x3366CCFF,
                   0x3366CCFF},
        ShrinkCase{"transparent neighbours leave no dark rim", 2, 2, 0x00000000, 0xFF0000FF, 1, 1, 0xFF000040,
                   0xFF000040},
        ShrinkCase{"nor at a size not half the size", 4, 4, 0x00000000, 0xFF0000FF, 3, 3, 0xFF00008F, 0x00000000},
        ShrinkCase{"nor a quarter of the size", 64, 64, 0x00000000, 0xFFFFFFFF, 16, 16, 0xFFFFFF10, 0x00000000}),
    CaseName());

}  // namespace
}  // namespace yt::test
