/*
 * Runs work on its own thread; the future rethrows its exceptions.
 */
#include "platform/threads.h"

namespace yt {

std::future<void> startAside(std::function<void()> work) { return std::async(std::launch::async, std::move(work)); }

}  // namespace yt
