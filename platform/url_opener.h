// Links: which ones open (url_opener.cpp, on every device), and opening them
// on a desktop (desktop_url_opener.cpp): xdg-open, started without a shell
// (the link is one argument, never part of a command line).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/engine.h"

namespace yt {

// Whether Engine::openUrl would open a link: an http, https or market link
// with no blank or control character in it.
bool linkOpens(const std::string& url);
// Text from outside with its control characters written as \xNN, for a terminal.
std::string printable(const std::string& text);
// Whether Engine::openUrl may go on with a link; one that would not open is
// traced as "url" (not opened) and logged.
bool admitLink(Engine& e, const std::string& url);

class DesktopUrlOpener : public UrlOpener {
public:
    ~DesktopUrlOpener() override;
    bool open(const std::string& url) override;

private:
    void reap();
    std::vector<pid_t> children_;
};

}  // namespace yt
