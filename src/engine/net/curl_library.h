#pragma once
// libcurl's functions the HTTP client transfers with, from the library opened (and initialised)
// at the first request: a run that sends none, headless with the services off for one, never
// maps libcurl nor its TLS, SSH, LDAP and compression libraries. The types and constants still
// come from the header.
#include <curl/curl.h>

namespace engine {

struct CurlFunctions {
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

// libcurl's functions, or nullptr (said once in the log) when it cannot be opened or initialised.
const CurlFunctions* Curl();

}  // namespace engine
