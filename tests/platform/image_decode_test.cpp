// Fetched pictures: PNG and JPEG become sprites of the whole picture; anything
// else, or a picture claiming more pixels than the cap, becomes the
// placeholder with a log line, decided from the header before decoding.
#include <gtest/gtest.h>

#include "platform/image_decode.h"
#include "support/case_name.h"
#include "support/fixture.h"
#include "support/pictures.h"
#include "support/process.h"

namespace yt::test {
namespace {

// Builds small pictures in memory, whole or damaged, and checks what decoding makes of them. The
// first test calls decodePicture directly to look at the pixels; the others go through
// pictureSprite with a TestGame, which supplies the settings, the assets and the log. The table of
// bad input pairs each set of bytes with the reason its log line must contain.
TEST(Picture, PngAndJpegDecodeToTheirOwnSizeAndColour) {
    struct Case {
        const char* what;
        std::string bytes;
        int w, h;
        int tolerance;
    };
    // PNG is lossless, so its colour must match exactly; JPEG may be off by 8 a channel. Neither
    // picture is square, so swapping width and height shows.
    const Case cases[] = {{"png", pngOf(37, 21, 0xFF8800), 37, 21, 0}, {"jpeg", jpegOf(40, 24, 0xFF8800), 40, 24, 8}};
    for (const Case& c : cases) {
        Picture p;
        std::string why;
        ASSERT_TRUE(decodePicture(c.bytes, 4096, p, why)) << c.what << ": " << why;
        EXPECT_EQ(p.width, c.w) << c.what;
        EXPECT_EQ(p.height, c.h) << c.what;
        // Four bytes a pixel with no padding between rows: 37x21 gives 3108. It has to stop the
        // test on a mismatch, because the lines below read inside the buffer.
        ASSERT_EQ(p.rgba->size(), static_cast<size_t>(c.w * c.h * 4)) << c.what;
        // Row h/2, column w/2: for 37x21 that is pixel 10 * 37 + 18 = 388, at byte 1552.
        const uint8_t* mid = p.rgba->data() + ((c.h / 2) * c.w + c.w / 2) * 4;
        EXPECT_NEAR(mid[0], 0xFF, c.tolerance) << c.what;
        EXPECT_NEAR(mid[1], 0x88, c.tolerance) << c.what;
        EXPECT_NEAR(mid[2], 0x00, c.tolerance) << c.what;
        EXPECT_EQ(mid[3], 0xFF) << c.what;
    }
}

TEST(Picture, TheSpriteIsTheWholePictureCentredAtAHundredPixelsAUnit) {
    TestGame g("");
    Sprite s = pictureSprite(g.e(), pngOf(300, 150, 0x33AA55), "https://x.example/a.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 300);
    EXPECT_EQ(s->h, 150);
    EXPECT_EQ(s->x, 0);
    EXPECT_EQ(s->y, 0);
    EXPECT_EQ(s->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(s->boundsSize().x, 3.0f);
    ASSERT_TRUE(s->encoded) << "kept as the file's bytes, decoded by the texture that draws it";
    EXPECT_FALSE(s->rgba) << "no pixels kept beside the texture";
    EXPECT_TRUE(g.logs.empty());
}

TEST(Picture, TheCapComesFromTheSettings) {
    TestGame g("");
    // Set after the game was made, so a change must reach the pictures that come in later.
    g.e().settings().set("pictureMaxSize", "64");
    // The cap is inclusive and holds for each side, not the area: 64x64 passes, while 65x1 is
    // refused with far fewer pixels.
    EXPECT_EQ(pictureSprite(g.e(), pngOf(64, 64, 0), "fits")->w, 64);
    EXPECT_EQ(pictureSprite(g.e(), pngOf(65, 1, 0), "too wide")->name, "placeholder_game");
    EXPECT_EQ(pictureSprite(g.e(), pngOf(1, 65, 0), "too tall")->name, "placeholder_game");
}

// The last field is only a fragment of the log line, so the wording around it can change without
// breaking a row.
struct NotAPicture {
    const char* what;
    std::string bytes;
    const char* why;
};

void PrintTo(const NotAPicture& c, std::ostream* os) { *os << c.what; }

class NotPictures : public ::testing::TestWithParam<NotAPicture> {};

// Every row must end the same way: a usable sprite, and a single log line naming both the address
// and the reason.
TEST_P(NotPictures, GiveThePlaceholderAndOneLogLine) {
    std::string empty = tempPath("no-art");  // content without a placeholder of its own
    TestGame g("", 1920, 1080, empty);
    Sprite s = pictureSprite(g.e(), GetParam().bytes, "https://x.example/p");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "placeholder_game");
    EXPECT_GT(s->w, 0);
    // The other way round from a fetched picture, which keeps its encoded bytes and no pixels.
    ASSERT_TRUE(s->rgba);
    ASSERT_EQ(g.logs.size(), 1u);
    EXPECT_NE(g.logs[0].find("https://x.example/p"), std::string::npos) << g.logs[0];
    EXPECT_NE(g.logs[0].find(GetParam().why), std::string::npos) << g.logs[0];
}

// The rows fail at different stages: signature, size in the header, cap, chunk lengths, decoding.
// The cuts follow the PNG layout: the closing chunk is 12 bytes, and the signature plus the header
// chunk take 8 + 25 = 33. The chunk put after those 33 claims 0x400 = 1024 bytes where 20 follow;
// its string needs the explicit length 8 because it contains zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Picture, NotPictures,
    ::testing::Values(
        NotAPicture{"empty", "", "not a PNG or JPEG"},
        NotAPicture{"text", "<html>not found</html>", "not a PNG or JPEG"},
        NotAPicture{"gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", "not a PNG or JPEG"},
        NotAPicture{"png signature only", "\x89PNG\r\n\x1a\n", "header gives no size"},
        NotAPicture{"png cut short", pngOf(64, 64, 0x123456).substr(0, 60), "run past its end"},
        NotAPicture{"png without its end", pngOf(8, 8, 0x123456).substr(0, pngOf(8, 8, 0x123456).size() - 12),
                    "run past its end"},
        // libpng skips a bad optional chunk by reading on: without the check this never ends.
        NotAPicture{"png chunk claiming more bytes than there are",
                    pngOf(8, 8, 0).substr(0, 33) + std::string("\0\0\x04\0tRNS", 8) + std::string(20, 'x'),
                    "run past its end"},
        NotAPicture{"png claiming 5000x5000", withClaimedSize(pngOf(8, 8, 0), 5000, 5000), "claims 5000x5000"},
        NotAPicture{"png claiming 20000x20000", withClaimedSize(pngOf(8, 8, 0), 20000, 20000), "header gives no size"},
        NotAPicture{"png claiming 0x0", withClaimedSize(pngOf(8, 8, 0), 0, 0), "header gives no size"},
        NotAPicture{"png claiming another small size", withClaimedSize(pngOf(8, 8, 0), 16, 16), "does not decode"},
        NotAPicture{"jpeg claiming 30000x30000", withClaimedSize(jpegOf(8, 8, 0), 30000, 30000), "claims 30000x30000"},
        NotAPicture{"jpeg with a thousand scans",
                    jpegOf(8, 8, 0) +
                        [] {
                            // Adds 1000 start-of-scan markers behind a complete picture, so the
                            // scan count has to include what follows the picture's own data.
                            std::string scans;
                            for (int i = 0; i < 1000; ++i) scans += "\xFF\xDA";
                            return scans;
                        }(),
                    "more scans than 64"},
        NotAPicture{"jpeg cut short", jpegOf(64, 64, 0x123456).substr(0, 200), "does not decode"}),
    CaseName());

// The counterpart of the test above, which points the game at a folder without art. Here the
// result must equal the sprite the assets hand out, not merely share its name.
TEST(Picture, ThePlaceholderIsTheContentsOwnWhenItHasOne) {
    TestGame g("");  // the test content has art "placeholder_game"
    Sprite s = pictureSprite(g.e(), "nope", "p");
    EXPECT_EQ(s, g.e().assets().sprite("placeholder_game"));
}

}  // namespace
}  // namespace yt::test
