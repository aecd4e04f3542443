// Opening links on a desktop: xdg-open, started without a shell (the link is
// one argument, never part of a command line).
#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/engine.h"

namespace yt {

class DesktopUrlOpener : public UrlOpener {
public:
    ~DesktopUrlOpener() override;
    bool open(const std::string& url) override;

private:
    void reap();
    std::vector<pid_t> children_;
};

}  // namespace yt
