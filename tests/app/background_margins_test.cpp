// The full-screen backgrounds reach past a 16:9 screen (21:9 and 4:3 show
// their margins): the margins repeat only the picture's walls, floors and
// counters (its group "margin"), so no thing in the picture shows twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace yt::test {
namespace {

namespace fs = std::filesystem;

TEST(BackgroundMargins, ShowTheWallsAndFloorsOnlyNeverASecondCopyOfTheirThings) {
    int backgrounds = 0;
    const std::regex use(R"re(<use [^>]*\bhref="#(\w+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(YT_GAME_CONTENT_DIR) / "art")) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string svg = text.str();
        // A full-screen background, one that reaches past the screen (a counter or a table with
        // ends of its own is one thing, not a background).
        std::string name = entry.path().stem().string();
        bool background = name.size() > 3 && name.compare(name.size() - 3, 3, "_bg") == 0;
        if (!background || svg.find("<g id=\"art\">") == std::string::npos) continue;
        ++backgrounds;
        int art = 0, margin = 0;
        for (auto m = std::sregex_iterator(svg.begin(), svg.end(), use); m != std::sregex_iterator(); ++m) {
            art += (*m)[1] == "art";
            margin += (*m)[1] == "margin";
        }
        EXPECT_EQ(art, 1) << entry.path() << ": the picture itself is drawn once";
        EXPECT_GT(margin, 0) << entry.path() << ": its margins come from its own group";
    }
    EXPECT_GE(backgrounds, 9);
}

}  // namespace
}  // namespace yt::test
