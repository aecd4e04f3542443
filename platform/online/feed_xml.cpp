/*
 * Turns a feed into rows of strings: it parses the text, selects the game elements, then copies
 * the inner markup of each one's leading children. The result fills up along the way, so a short
 * record leaves the games before it in place, with complete still false and problem set. The
 * values are copies and outlive the parsed document.
 */
#include "platform/online/feed_xml.h"

#include <sstream>

#include <pugixml.hpp>

namespace yt {

namespace {
// Without parse_escapes and printed without escaping, text comes back exactly as written.
constexpr unsigned kParse = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_comments | pugi::parse_pi;
constexpr unsigned kPrint = pugi::format_raw | pugi::format_no_escapes;

std::string innerMarkup(pugi::xml_node n) {
    std::ostringstream out;
    for (pugi::xml_node c : n.children()) c.print(out, "", kPrint);
    return out.str();
}
}  // namespace

FeedGames readFeedGames(std::string_view text, size_t fields) {
    FeedGames feed;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), kParse);
    if (!parsed) {
        feed.problem = std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
        return feed;
    }
    pugi::xpath_node_set found = doc.select_nodes("//data/game");
    found.sort();  // a node set comes in no promised order; records are in document order
    for (const pugi::xpath_node& x : found) {
        std::vector<std::string> values;
        for (pugi::xml_node c = x.node().first_child(); c && values.size() < fields; c = c.next_sibling())
            values.push_back(innerMarkup(c));
        // The number in the message counts from one: with 3 fields wanted and a fifth game holding
        // 2 children, it reads "game 5 has 2 of the 3", and four games are kept.
        if (values.size() < fields) {
            feed.problem = "game " + std::to_string(feed.games.size() + 1) + " has " + std::to_string(values.size()) +
                           " of the " + std::to_string(fields) + " children a record needs";
            return feed;
        }
        feed.games.push_back(std::move(values));
    }
    feed.complete = true;
    return feed;
}

}  // namespace yt
