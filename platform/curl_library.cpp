/*
 * Binds libcurl at run time with dlopen and dlsym, so the program starts even where the library is
 * absent. The first curlLibrary() call opens it, fills a table of function pointers and runs
 * curl's global set-up; later calls hand back the same result, success or failure. curlLoaded()
 * stands apart: it only asks whether the library is already in the process.
 */
#include "platform/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace yt {

namespace {
// Tried in this order, the name with the ABI number first.
const char* const kNames[] = {"libcurl.so.4", "libcurl.so"};

struct Loaded {
    CurlLibrary lib{};
    bool ok = false;
    std::string why;
};

template <class F>
bool find(void* handle, const char* name, F& out, std::string& why) {
    // Only one missing symbol is named in `why`; later failures still leave their pointer null.
    out = reinterpret_cast<F>(dlsym(handle, name));
    if (!out && why.empty()) why = std::string("libcurl has no ") + name;
    return out != nullptr;
}

Loaded open() {
    Loaded l;
    void* h = nullptr;
    for (const char* n : kNames)
        if ((h = dlopen(n, RTLD_NOW | RTLD_LOCAL))) break;
    if (!h) {
        const char* e = dlerror();
        l.why = std::string("libcurl could not be loaded: ") + (e ? e : "not found");
        return l;
    }
    CurlLibrary& c = l.lib;
    // The single & doesn't short-circuit, so each symbol is looked up even after one has failed.
    bool all = find(h, "curl_global_init", c.global_init, l.why) & find(h, "curl_easy_init", c.easy_init, l.why) &
               find(h, "curl_easy_setopt", c.easy_setopt, l.why) & find(h, "curl_easy_getinfo", c.easy_getinfo, l.why) &
               find(h, "curl_easy_cleanup", c.easy_cleanup, l.why) &
               find(h, "curl_easy_strerror", c.easy_strerror, l.why) & find(h, "curl_multi_init", c.multi_init, l.why) &
               find(h, "curl_multi_setopt", c.multi_setopt, l.why) &
               find(h, "curl_multi_add_handle", c.multi_add_handle, l.why) &
               find(h, "curl_multi_remove_handle", c.multi_remove_handle, l.why) &
               find(h, "curl_multi_perform", c.multi_perform, l.why) &
               find(h, "curl_multi_info_read", c.multi_info_read, l.why) &
               find(h, "curl_multi_cleanup", c.multi_cleanup, l.why) & find(h, "curl_url", c.url, l.why) &
               find(h, "curl_url_set", c.url_set, l.why) & find(h, "curl_url_get", c.url_get, l.why) &
               find(h, "curl_url_cleanup", c.url_cleanup, l.why) & find(h, "curl_free", c.free, l.why);
    if (!all) return l;  // kept open: a library that half-loaded stays out of the way
    // Must come before any other curl call, and runs once because open() does.
    c.global_init(CURL_GLOBAL_DEFAULT);
    l.ok = true;
    return l;
}
}  // namespace

const CurlLibrary* curlLibrary(std::string& why) {
    static std::once_flag once;
    static Loaded loaded;
    // Threads that arrive during the first load wait here until it is finished.
    std::call_once(once, [] { loaded = open(); });
    why = loaded.why;
    return loaded.ok ? &loaded.lib : nullptr;
}

bool curlLoaded() {
    for (const char* n : kNames)
        if (void* h = dlopen(n, RTLD_NOW | RTLD_NOLOAD)) {
            // A successful dlopen adds a reference even with RTLD_NOLOAD; this gives it back.
            dlclose(h);
            return true;
        }
    return false;
}

}  // namespace yt
