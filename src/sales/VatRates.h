#pragma once

#include "data/VatRates.h"

namespace sales {

// The VAT rates are the data layer's: the entries of the accounts use them too.
using data::VatRate;
using data::VatRateTable;

}  // namespace sales
