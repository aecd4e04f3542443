/*
 * Decides from its scheme and characters whether a link may open; admitLink asks linkOpens, and
 * traces and logs a link it refuses.
 */
#include "platform/url_opener.h"

#include <cctype>
#include <cstdio>

namespace yt {

bool linkOpens(const std::string& url) {
    // The scheme: letters first, then letters, digits, '+', '-' or '.', up to ':'.
    size_t colon = url.find(':');
    std::string scheme;
    bool wellFormed = colon != std::string::npos && colon > 0;
    for (size_t i = 0; wellFormed && i < colon; ++i) {
        char c = url[i];
        bool ok = std::isalpha(static_cast<unsigned char>(c)) ||
                  (i > 0 && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'));
        wellFormed = ok;
        // Lowercasing makes "HTTPS:" match as "https:" does.
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The cast matters where char is signed: bytes from 0x80 up would be negative and fail the
    // test.
    for (char c : url) wellFormed = wellFormed && static_cast<unsigned char>(c) > 0x20 && c != 0x7f;
    return wellFormed && (scheme == "http" || scheme == "https" || scheme == "market");
}

std::string printable(const std::string& text) {
    std::string shown;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        // A newline becomes \x0a, while bytes from 0x80 up pass unchanged, which keeps UTF-8 text
        // readable.
        if (u < 0x20 || u == 0x7f) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", u);
            shown += esc;
        } else {
            shown += c;
        }
    }
    return shown;
}

bool admitLink(Engine& e, const std::string& url) {
    if (linkOpens(url)) return true;
    Trace::Fields f;
    // The trace takes the link as it came; only the log line gets the escaped form.
    f["url"] = url;
    f["opened"] = false;
    e.traceEvent("url", f);
    // The link came from outside: show its control characters, do not send them to a terminal.
    e.log("refused to open a link that is not http, https or market: " + printable(url));
    return false;
}

}  // namespace yt
