// Work that may run beside the caller: on a thread of its own where the
// platform has threads, at once on the caller's where it has none (the
// browser page, which has threads only when cross-origin isolated).
#pragma once

#include <functional>
#include <future>

namespace yt {

std::future<void> startAside(std::function<void()> work);

}  // namespace yt
