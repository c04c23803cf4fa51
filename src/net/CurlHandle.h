#pragma once
// What every libcurl transfer of the program shares: the library started once, and an easy
// handle that cleans itself up.
#include <curl/curl.h>

#include <memory>

namespace net {

// curl_global_init, once per process.
void InitCurlOnce();

struct EasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;

// A new easy handle, the library started first; null when curl has none to give.
Easy NewEasy();

}  // namespace net
