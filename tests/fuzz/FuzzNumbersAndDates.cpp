// Fuzz target: the lenient readers of typed and imported numbers and dates.
#include <QByteArray>
#include <QDate>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "db/Decimal.h"
#include "frame/Dates.h"
#include "frame/TextHelpers.h"

using namespace frame;
using namespace db;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // Any input, including overlong digit runs, has to read as a finite number.
    const double number = ParseNumber(text);
    if (!std::isfinite(number)) abort();  // a text never reads as infinity or NaN
    const Decimal amount = Decimal::FromDouble(number, 2);
    // The amount rounded to two places is shown with thousands separators and read back; it must
    // come within 0.005 of the amount, and this is checked only below 1e12, where a double still
    // holds whole cents.
    const QString shown = FormatThousands(0, 2, amount);
    if (std::fabs(number) < 1e12 && std::fabs(ParseNumber(shown) - amount.ToDouble()) > 0.005)
        abort();

    const QDate date = ParseScreenDate(text);
    if (date.isValid()) {
        // A date that reads back from its screen text must also give, through ScreenDateToSql, the
        // same SQL text that SqlDateText gives, with ok set.
        if (ParseScreenDate(ScreenDateText(date)) != date) abort();
        bool ok = false;
        if (ScreenDateToSql(text, &ok) != SqlDateText(date) || !ok) abort();
    }
    (void)SwapDateOrder(text);
    (void)OemToNorwegian(text);
    // Scrambling has to undo for any text the fuzzer builds, including empty text and invalid
    // UTF-8 turned into replacement characters.
    if (UnscramblePassword(ScramblePassword(text)) != text) abort();
    return 0;
}
