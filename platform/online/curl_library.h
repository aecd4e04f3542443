// libcurl, opened when the game first fetches something. A game with no feed
// host set never fetches, so it never loads libcurl nor the libraries that
// come with it (TLS, Kerberos, LDAP, SSH, about forty): it starts sooner and
// holds less. Only the functions platform/online/http.cpp calls are looked up.
#pragma once

#include <curl/curl.h>

#include <string>

namespace yt {

struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_setopt) multi_setopt;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_url) url;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_get) url_get;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_free) free;
};

// The library, opened (and initialised) on the first call; null when it
// cannot be opened, with the reason in `why`.
const CurlLibrary* curlLibrary(std::string& why);

}  // namespace yt
