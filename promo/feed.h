// What the two feed loaders share: where the feeds are and how much a fetch may bring.
// Settings:
//   feedHost         the maker's web server: a host (reached by https) or a base
//                    address with scheme and port; --feed-host sets it
//   feedMaxBytes     the largest feed document taken (256 KB)
//   pictureMaxBytes  the largest picture file taken (4 MB)
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/online/feed_xml.h"
#include "platform/online/http.h"

namespace yt {

// "https://" + host + path, or the base address + path; "" (and a log line)
// without a host, and then the loader fetches nothing.
std::string feedAddress(Engine& e, const std::string& path);
std::shared_ptr<const HttpRequest> fetchFeed(Component& owner, const std::string& url);
std::shared_ptr<const HttpRequest> fetchPicture(Component& owner, const std::string& url);

// Awaitable: resumes once the fetch has ended, with true when it brought a
// body; a failed fetch writes the log line "Error" and gives false:
//     if (!co_await arrived(*req)) co_return;
// It holds a plain pointer (the sequence's own `req` keeps the fetch alive):
// g++ 12 destroys the temporaries of a co_await expression twice.
struct Arrival {
    const HttpRequest* req;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    bool await_resume() const;
};
inline Arrival arrived(const HttpRequest& req) { return Arrival{&req}; }

// A feed's games into `into`, one Record each, made of the children at the
// positions `columns` names (of the first `fields` a game has). Records come
// up to the first short game; a feed that is not whole is logged, and then
// false says its pictures are not fetched.
template <class Record, size_t N>
bool takeGames(Engine& e, const std::string& url, const HttpRequest& req, size_t fields,
               const std::array<size_t, N>& columns, std::vector<Record>& into) {
    FeedGames feed = readFeedGames(req.body(), fields);
    for (const auto& g : feed.games) [&]<size_t... I>(std::index_sequence<I...>) {
            into.emplace_back(g[columns[I]]...);
        }
    (std::make_index_sequence<N>{});
    if (!feed.complete) e.log("feed " + url + ": " + feed.problem + "; no picture fetched");
    return feed.complete;
}

}  // namespace yt
