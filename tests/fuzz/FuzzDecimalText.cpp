// Fuzz target: the texts the decimal amount type reads, and its arithmetic on what it read.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "db/Decimal.h"

using namespace db;

namespace {

// A valid value reads back from each text it writes as the same value.
void CheckTexts(const Decimal& d) {
    if (!d.IsValid()) return;
    const QString plain = d.ToString();
    const Decimal again = Decimal::FromText(plain);
    if (again != d || again.ToString() != plain) abort();
    const QByteArray bytes = plain.toLatin1();
    if (Decimal::FromServerText(bytes.constData(), static_cast<std::size_t>(bytes.size())) != d)
        abort();
    if (Decimal::FromText(d.NorwegianText()) != d) abort();
    if (Decimal::FromText(FormatThousands(20, d.Scale(), d)) != d) abort();
}

// Sums undo each other where they fit, rounding moves by at most half a unit, order is
// antisymmetric.
void CheckArithmetic(const Decimal& a, const Decimal& b, int places) {
    if (!a.IsValid() || !b.IsValid()) return;
    // Undoing a sum may not fit where the sum did: its scale is the larger one.
    const Decimal sum = a + b;
    const Decimal backA = sum - b, backB = sum - a;
    if ((backA.IsValid() && backA != a) || (backB.IsValid() && backB != b)) abort();
    if ((a < b) != (b > a) || (a == b) != (b == a)) abort();
    const Decimal rounded = a.Round(places);
    if (rounded.IsValid()) {
        const Decimal off = rounded - a;
        const Decimal half = Decimal::FromUnits(5, places + 1);
        if (off.IsValid() && (off > half || off < -half)) abort();
    }
    const Decimal product = Decimal::Multiply(a, b, places);
    const Decimal quotient = Decimal::Divide(a, b, places);
    if (b.IsZero() != (quotient.status() == Decimal::Status::DivisionByZero)) abort();
    CheckTexts(product);
    CheckTexts(quotient);
    CheckTexts(Decimal::Percent(a, b, places));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const Decimal server = Decimal::FromServerText(text, size);
    CheckTexts(server);
    const QString typed = QString::fromUtf8(text, static_cast<qsizetype>(size));
    const Decimal person = Decimal::FromText(typed);
    CheckTexts(person);
    const int places = size ? data[0] % 20 : 2;
    CheckTexts(Decimal::FromText(typed, places));
    CheckTexts(Decimal::FromServerText(text, size, places));

    // Two numbers on either side of the first ";".
    const qsizetype split = typed.indexOf(u';');
    if (split >= 0) {
        const Decimal a = Decimal::FromText(QStringView(typed).left(split));
        const Decimal b = Decimal::FromText(QStringView(typed).mid(split + 1));
        CheckArithmetic(a, b, places % 19);
    }
    return 0;
}
