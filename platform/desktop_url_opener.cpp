/*
 * Opens links by starting xdg-open as a child process without waiting for it, and collects
 * finished children at the next open() or on destruction.
 */
#include "platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace yt {

DesktopUrlOpener::~DesktopUrlOpener() { reap(); }

void DesktopUrlOpener::reap() {
    for (size_t i = 0; i < children_.size();) {
        int status;
        // Zero means still running; an exit or an error drops the entry.
        if (waitpid(children_[i], &status, WNOHANG) != 0) children_.erase(children_.begin() + static_cast<long>(i));
        else ++i;
    }
}

bool DesktopUrlOpener::open(const std::string& url) {
    reap();
    // argv needs writable strings, hence the local copies.
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        if (Engine* e = Engine::current()) e->log("could not start xdg-open to open " + url);
        return false;
    }
    children_.push_back(pid);
    return true;
}

}  // namespace yt
