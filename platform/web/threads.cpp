#include "platform/threads.h"

namespace yt {

// Done before it returns: the page has one thread.
std::future<void> startAside(std::function<void()> work) {
    std::promise<void> done;
    try {
        work();
        done.set_value();
    } catch (...) { done.set_exception(std::current_exception()); }
    return done.get_future();
}

}  // namespace yt
