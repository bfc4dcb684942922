/*
 * Looks up libcurl's functions at run time and hands out the address of one static table holding
 * them. Curl() runs Open() a single time through its static local, so every later caller, on
 * whichever thread, gets the same pointer, or the same nullptr after a failed load.
 */
#include "engine/net/curl_library.h"

#include "engine/core/shared_library.h"

namespace engine {

namespace {

const CurlFunctions* Open() {
    static SharedLibrary library("libcurl.so.4");
    static CurlFunctions f{};
    const bool ready = library.Open([](SharedLibrary& l) {
        decltype(&curl_global_init) global_init = nullptr;
        // The chain stops at the first name not found, so libcurl is initialised only once the
        // whole table is filled, and a partly filled table is never handed out.
        return l.Find(global_init, "curl_global_init") && l.Find(f.easy_init, "curl_easy_init") &&
               l.Find(f.easy_setopt, "curl_easy_setopt") &&
               l.Find(f.easy_getinfo, "curl_easy_getinfo") &&
               l.Find(f.easy_strerror, "curl_easy_strerror") &&
               l.Find(f.easy_cleanup, "curl_easy_cleanup") &&
               l.Find(f.multi_init, "curl_multi_init") &&
               l.Find(f.multi_add_handle, "curl_multi_add_handle") &&
               l.Find(f.multi_perform, "curl_multi_perform") &&
               l.Find(f.multi_info_read, "curl_multi_info_read") &&
               l.Find(f.multi_remove_handle, "curl_multi_remove_handle") &&
               l.Find(f.multi_cleanup, "curl_multi_cleanup") &&
               l.Find(f.slist_append, "curl_slist_append") &&
               l.Find(f.slist_free_all, "curl_slist_free_all") &&
               l.Check(global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK, "it could not be initialised");
    });
    return ready ? &f : nullptr;
}

}  // namespace

const CurlFunctions* Curl() {
    // Once, whichever thread sends first.
    static const CurlFunctions* const functions = Open();
    return functions;
}

}  // namespace engine
