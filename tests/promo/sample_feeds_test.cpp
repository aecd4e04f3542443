// The local feed server's samples (tools/feed-server) stay good feeds: every
// game complete, every picture there and decodable, every link https.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/image_decode.h"
#include "platform/online/feed_xml.h"
#include "support/process.h"

namespace yt::test {
namespace {

// Fills in the {base} marks of the two sample feeds, parses them with readFeedGames and follows
// the picture addresses back to files on disk, so no server has to run. The table gives the number
// of fields in a record and the positions of picture and link.
TEST(SampleFeeds, ReadCompletelyWithPicturesThatDecode) {
    const std::string dir = std::string(YT_GAME_CONTENT_DIR) + "/../tools/feed-server";
    const std::string base = "http://127.0.0.1:8000";
    struct Feed {
        const char* file;
        size_t fields, picture, link;
    };
    for (const Feed& f : {Feed{"mobileGameAd2.xml", 3, 1, 2}, Feed{"mobileGameAd.xml", 5, 2, 3}}) {
        std::string text = readText(dir + "/feeds/" + f.file);
        for (size_t at; (at = text.find("{base}")) != std::string::npos;) text.replace(at, 6, base);
        FeedGames feed = readFeedGames(text, f.fields);
        EXPECT_TRUE(feed.complete) << f.file << ": " << feed.problem;
        ASSERT_FALSE(feed.games.empty()) << f.file;
        for (const auto& game : feed.games) {
            const std::string& url = game[f.picture];
            ASSERT_EQ(url.rfind(base + "/pictures/", 0), 0u) << f.file << ": " << url;
            // Cutting off base leaves a path such as /pictures/a.png under dir. The assertion
            // above must stay first, since it proves that the address begins with base.
            std::string bytes = readText(dir + url.substr(base.size()));
            Picture p;
            std::string why;
            EXPECT_TRUE(decodePicture(bytes, 4096, p, why)) << url << ": " << why;
            EXPECT_EQ(game[f.link].rfind("https://", 0), 0u) << game[f.link];
        }
    }
}

}  // namespace
}  // namespace yt::test
