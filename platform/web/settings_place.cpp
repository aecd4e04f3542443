// The kept settings in the browser: one localStorage entry, "yumtown.settings".
// A browser that refuses storage (private windows, storage turned off) reads
// as nothing kept and is reported when a save fails.
#include <emscripten.h>

#include "platform/settings_store.h"

namespace yt {

// The stored text's length in UTF-8 bytes, -1 when nothing is stored (or storage is refused).
EM_JS(int, yt_kept_length, (), {
    try {
        var v = window.localStorage.getItem("yumtown.settings");
        return v == null ? -1 : lengthBytesUTF8(v);
    } catch (e) { return -1; }
});

EM_JS(void, yt_kept_copy, (char* buffer, int size), {
    try {
        var v = window.localStorage.getItem("yumtown.settings");
        stringToUTF8(v == null ? "" : v, buffer, size);
    } catch (e) {}
});

EM_JS(int, yt_write_kept, (const char* text), {
    try {
        window.localStorage.setItem("yumtown.settings", UTF8ToString(text));
        if (Module.settingsKept) Module.settingsKept();  // the page fetches a new language's voices
        return 1;
    } catch (e) { return 0; }
});

bool readStoredSettings(const std::string&, std::string& text, std::string&) {
    int n = yt_kept_length();
    if (n < 0) return true;
    std::string buffer(static_cast<size_t>(n) + 1, '\0');
    yt_kept_copy(buffer.data(), n + 1);
    buffer.resize(static_cast<size_t>(n));
    text = buffer.empty() ? " " : buffer;  // an empty entry is a broken one, not "nothing kept"
    return true;
}

bool writeStoredSettings(const std::string&, const std::string& text, std::string& why) {
    if (yt_write_kept(text.c_str())) return true;
    why = "the browser keeps no local storage for this page";
    return false;
}

}  // namespace yt
