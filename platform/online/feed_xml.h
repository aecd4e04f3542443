// Reading the promotion feeds: XML documents whose records are the elements
// "//data/game" (every `game` whose parent is a `data`, anywhere, in document
// order). Inside a `game` the children are taken by position, names unlooked
// at: comments, processing instructions, CDATA and text directly inside
// `game` take a position; white space between elements does not. A child's
// value is its inner markup exactly as written ("&amp;" stays "&amp;", nested
// elements stay markup); a comment, text or CDATA child has no inner markup
// and reads as "".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yt {

struct FeedGames {
    std::vector<std::vector<std::string>> games;  // the first `fields` child values of each game
    bool complete = false;                        // parsed, and no game was short of children
    std::string problem;                          // why not complete, for a log line
};

// Reads games up to the first one with fewer than `fields` children; a
// document that does not parse gives no games.
FeedGames readFeedGames(std::string_view text, size_t fields);

}  // namespace yt
