// Any bytes as a feed document: reading must end, never crash, and give
// records of exactly the asked length.
#include <cstdint>
#include <string_view>

#include "platform/online/feed_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (size_t fields : {3u, 5u}) {
        yt::FeedGames feed = yt::readFeedGames(text, fields);
        for (const auto& game : feed.games)
            if (game.size() != fields) __builtin_trap();
        if (feed.complete != feed.problem.empty()) __builtin_trap();
    }
    return 0;
}
