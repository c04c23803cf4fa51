/*
 * Starts libcurl once per process and hands out easy handles that free themselves.
 */
#include "net/CurlHandle.h"

#include <mutex>

namespace net {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Easy NewEasy() {
    InitCurlOnce();
    return Easy(curl_easy_init());
}

}  // namespace net
