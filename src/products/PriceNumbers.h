#pragma once

#include <QString>
#include <QStringView>

#include "db/Decimal.h"

namespace products {

// Numbers typed into the price windows or read from vendors' lists.

// The amount in a typed or imported text, read leniently: blanks anywhere (also between
// thousands), leading zeros, an optional sign, "kr" or "NOK" before or after; the last of "."
// and "," is the decimal sign and the others separate thousands ("1.234,50", "1,234.50");
// a trailing ",-" or ".-" means no decimals ("250,-"). Anything else, an empty text and a
// lone sign are no number: the result is invalid then. "0" and "00" are 0.
db::Decimal ReadAmount(QStringView text);

// The amount as it goes into a statement: "-1234.50", "12.5", "0"; "" when the text does
// not read as a number (ReadAmount).
QString SqlNumberText(const QString& text);

}  // namespace products
