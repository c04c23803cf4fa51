#pragma once

#include <array>

#include "db/Decimal.h"

namespace data {

// The VAT rates in percent by VAT code: lines, documents, products and entries share the codes.
extern const std::array<int, 5> VatRateTable;

// The rate of a VAT code; a code outside the table counts as 0 %.
db::Decimal VatRate(int code);

}  // namespace data
