/*
 * Fills the table of libcurl functions from the shared library and starts libcurl up when the
 * lookups are done. They all report into one reason string, and its being empty at the end counts
 * as success.
 */
#include "platform/online/curl_library.h"

#include "platform/shared_library.h"

namespace yt {

const CurlLibrary* curlLibrary(std::string& why) {
    static SharedLibrary so{"libcurl.so.4", "libcurl.so"};
    return so.functions<CurlLibrary>(why, [](SharedLibrary& so, CurlLibrary& c, std::string& w) {
        // A symbol name carries no type, so each string must name the function its field was
        // declared from; the compiler would not notice a swapped pair.
        so.find("curl_global_init", c.global_init, w);
        so.find("curl_easy_init", c.easy_init, w);
        so.find("curl_easy_setopt", c.easy_setopt, w);
        so.find("curl_easy_getinfo", c.easy_getinfo, w);
        so.find("curl_easy_cleanup", c.easy_cleanup, w);
        so.find("curl_easy_strerror", c.easy_strerror, w);
        so.find("curl_multi_init", c.multi_init, w);
        so.find("curl_multi_setopt", c.multi_setopt, w);
        so.find("curl_multi_add_handle", c.multi_add_handle, w);
        so.find("curl_multi_remove_handle", c.multi_remove_handle, w);
        so.find("curl_multi_perform", c.multi_perform, w);
        so.find("curl_multi_info_read", c.multi_info_read, w);
        so.find("curl_multi_cleanup", c.multi_cleanup, w);
        so.find("curl_url", c.url, w);
        so.find("curl_url_set", c.url_set, w);
        so.find("curl_url_get", c.url_get, w);
        so.find("curl_url_cleanup", c.url_cleanup, w);
        so.find("curl_free", c.free, w);
        // Skipped after a failed lookup, since global_init itself may be the one not found.
        if (w.empty()) c.global_init(CURL_GLOBAL_DEFAULT);  // once, before the first handle
    });
}

}  // namespace yt
