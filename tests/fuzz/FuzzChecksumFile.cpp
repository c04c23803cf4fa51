// Fuzz target: the checksum file published beside the updater, as the download server sends it.
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "net/Download.h"

using namespace net;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray sum = PublishedSha256(text);
    // Nothing, or 64 lower-case hex digits that stand at the start of the text.
    if (sum.isEmpty()) return 0;
    if (sum.size() != 64) abort();
    for (char c : sum)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) abort();
    if (!text.trimmed().toLower().startsWith(sum)) abort();
    return 0;
}
