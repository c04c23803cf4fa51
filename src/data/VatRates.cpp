/*
 * Maps a VAT code, used as an index into a fixed table of five percent rates, to a Decimal.
 */
#include "data/VatRates.h"

using namespace db;

namespace data {

const std::array<int, 5> VatRateTable = {25, 15, 12, 8, 0};

Decimal VatRate(int code) {
    // Code 1 gives 15; code -1 or 5 gives a default Decimal, read as 0 %.
    if (code < 0 || code >= static_cast<int>(VatRateTable.size())) return Decimal();
    return Decimal::FromInteger(VatRateTable[static_cast<std::size_t>(code)]);
}

}  // namespace data
