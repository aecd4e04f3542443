// Reading the promotion feeds: which `game` elements count, what takes a
// position inside one, and that values come back exactly as written.
#include <gtest/gtest.h>

#include "platform/online/feed_xml.h"
#include "support/case_name.h"

namespace yt::test {
namespace {

using Games = std::vector<std::vector<std::string>>;

// One feed text and what reading it must give. `complete` defaults to true, so only the rows where
// reading breaks off spell it out.
struct FeedCase {
    const char* what;
    const char* xml;
    Games games;  // with three fields a game
    bool complete = true;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `FeedCase`. A failure then shows the row's description instead of raw bytes.
void PrintTo(const FeedCase& c, std::ostream* os) { *os << c.what; }

class FeedShapes : public ::testing::TestWithParam<FeedCase> {};

TEST_P(FeedShapes, ReadAsWritten) {
    // The 3 must match the number of fields written in each expected game of the table.
    FeedGames feed = readFeedGames(GetParam().xml, 3);
    EXPECT_EQ(feed.games, GetParam().games);
    EXPECT_EQ(feed.complete, GetParam().complete) << feed.problem;
}

// Fields are filled by child position, whatever kind of node stands there. In the comment row the
// first three children are the comment, `n` and `i`, giving "", "A", "a.png", and `l` is left
// over. Two failures differ in what survives: a well-formed feed with a short game keeps the games
// before it, while one cut off in mid-element yields none, though its first game was whole. In the
// nested `data` row, game 2 lies inside two `data` elements yet is counted once.
INSTANTIATE_TEST_SUITE_P(
    Feed, FeedShapes,
    ::testing::Values(
        FeedCase{"plain", "<data><game><n>A</n><i>a.png</i><l>la</l></game></data>", {{"A", "a.png", "la"}}},
        FeedCase{"white space between elements is no node",
                 "<data>\n  <game>\n    <n>A</n>\n    <i>a.png</i>\n    <l>la</l>\n  </game>\n</data>",
                 {{"A", "a.png", "la"}}},
        FeedCase{"element names are not looked at",
                 "<data><game><x>1</x><y>2</y><z>3</z><w>4</w></game></data>",
                 {{"1", "2", "3"}}},
        FeedCase{
            "data nested deep",
            "<?xml version='1.0'?><site><a><b><c><data><game><n>A</n><i>a</i><l>l</l></game></data></c></b></a></site>",
            {{"A", "a", "l"}}},
        FeedCase{"game outside data is ignored",
                 "<root><game><n>X</n><i>x</i><l>x</l></game><data><game><n>A</n><i>a</i><l>l</l></game></data>"
                 "<list><game><n>Y</n><i>y</i><l>y</l></game></list></root>",
                 {{"A", "a", "l"}}},
        FeedCase{"games of every data, in document order",
                 "<data><game><n>1</n><i/><l/></game><data><game><n>2</n><i/><l/></game></data>"
                 "<game><n>3</n><i/><l/></game></data>",
                 {{"1", "", ""}, {"2", "", ""}, {"3", "", ""}}},
        FeedCase{"a comment takes the first position",
                 "<data><game><!-- new! --><n>A</n><i>a.png</i><l>la</l></game></data>",
                 {{"", "A", "a.png"}}},
        FeedCase{"text and processing instructions take positions",
                 "<data><game>loose<?note x?><n>A</n></game></data>",
                 {{"", "", "A"}}},
        FeedCase{"entities stay escaped",
                 "<data><game><n>Tom &amp; Jerry &quot;2&quot; &#65;</n><i>a</i>"
                 "<l>https://x.example/?id=1&amp;ref=yum</l></game></data>",
                 {{"Tom &amp; Jerry &quot;2&quot; &#65;", "a", "https://x.example/?id=1&amp;ref=yum"}}},
        FeedCase{"nested markup stays markup",
                 "<data><game><n><b>Big</b> game <a "
                 "href=\"p?a=1&amp;b=2\">go</a></n><i><![CDATA[a&b]]></i><l/></game></data>",
                 {{"<b>Big</b> game <a href=\"p?a=1&amp;b=2\">go</a>", "<![CDATA[a&b]]>", ""}}},
        FeedCase{"entities of a doctype are not expanded",
                 "<!DOCTYPE data [<!ENTITY e \"boom\">]><data><game><n>&e;</n><i>a</i><l>l</l></game></data>",
                 {{"&e;", "a", "l"}}},
        FeedCase{"no game at all", "<data></data>", {}},
        FeedCase{"a short game ends the reading; the games before it stay",
                 "<data><game><n>A</n><i>a</i><l>l</l></game><game><n>B</n><i>b</i></game>"
                 "<game><n>C</n><i>c</i><l>l</l></game></data>",
                 {{"A", "a", "l"}},
                 false},
        FeedCase{"an empty game is short", "<data><game/></data>", {}, false},
        FeedCase{"not XML", "this is not a feed", {}, false}, FeedCase{"empty", "", {}, false},
        FeedCase{"cut off", "<data><game><n>A</n><i>a</i><l>l</l></game><game><n>", {}, false}),
    CaseName());

TEST(Feed, TakesOnlyTheChildrenARecordNeeds) {
    const char* xml = "<data><game><a>1</a><b>2</b><c>3</c><d>4</d><e>5</e><f>6</f></game></data>";
    // Asking for 5 of the 6 children drops the last and is still complete. Asking for 7 makes the
    // same game too short.
    EXPECT_EQ(readFeedGames(xml, 5).games, (Games{{"1", "2", "3", "4", "5"}}));
    EXPECT_FALSE(readFeedGames(xml, 7).complete);
}

TEST(Feed, BinaryGarbageReadsAsNoGames) {
    // The length is given because the text contains zero bytes. Without it the string would end
    // after its first eight bytes, and the markup behind them would not reach the reader.
    std::string junk("\x89PNG\r\n\x1a\n\0\0\0\rIHDR<data><game>", 27);
    FeedGames feed = readFeedGames(junk, 3);
    EXPECT_TRUE(feed.games.empty());
    EXPECT_FALSE(feed.complete);
}

}  // namespace
}  // namespace yt::test
