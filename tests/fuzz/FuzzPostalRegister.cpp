// Fuzz target: the postal code register file, as downloaded or copied in.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "crm/PostalRegister.h"
#include "platform/TextEncoding.h"

using namespace platform;
using namespace crm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = platform::DecodeText(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    PostalRegister reg;
    reg.Parse(text);
    // No more codes than lines of four characters or more.
    if (reg.Size() > text.count(QLatin1Char('\n')) + 1) abort();
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        (void)CountyName(line.section(QLatin1Char('\t'), 2, 2));
        (void)PostalCategoryText(line.section(QLatin1Char('\t'), 4, 4));
    }
    return 0;
}
