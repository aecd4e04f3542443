// What the two feed loaders share: where the feeds are and how much a fetch may bring.
// Settings:
//   feedHost         the maker's web server: a host (reached by https) or a base
//                    address with scheme and port; --feed-host sets it
//   feedMaxBytes     the largest feed document taken (256 KB)
//   pictureMaxBytes  the largest picture file taken (4 MB)
#pragma once

#include <memory>
#include <string>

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

}  // namespace yt
