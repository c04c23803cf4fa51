#pragma once

#include <QString>
#include <optional>

#include "db/Decimal.h"

namespace tools {

// The calculator's numbers: reading typed and stored texts exactly, the list's entry text, the
// value an input line enters, and the input keys' rewrites (square, pi, root, sine).

// The number in a text, read as the program reads typed numbers (blanks dropped, "," or "." as
// the decimal sign and the last of both when both occur, "250,-", an exponent "E" or "e"
// between digits, other characters dropped) but exactly. A text without a number reads as 0;
// a number the decimal type cannot hold (1e400) is invalid.
db::Decimal ReadNumber(const QString& text);

// The entry text of a value: two decimals right-aligned in 14 characters, then a blank
// inserted before the 9th and before the 6th character, so that values below 10^11 show
// blank thousands separators ("    1 234 567.89"); a blank that would part the sign from
// the digits goes in front instead (16 characters in all).
QString EntryText(const db::Decimal& value);

// The value an input line enters: numbers joined by "*" and "/", worked out from the left;
// an empty first number stands for the list's sum ("*3" is three times the sum, "/4" a
// quarter of it). Nothing (refused with the system beep) for a division by zero, a number
// out of range, or a value that shows as 0.00 ("abc", "-0", "*" on an empty list).
std::optional<db::Decimal> InputValue(const QString& input, const db::Decimal& listSum);

// The square root rounded to `places` (0 to 9); invalid for a negative or invalid number.
db::Decimal SquareRoot(const db::Decimal& x, int places);

// The input keys' rewrites of the input text; nothing (the system beep, the input kept) when
// the number has no square in range or no root.
std::optional<QString> SquareText(const QString& input);  // "K": two decimals, zeros cut
QString PiText();                                         // "P": 3.14159265
std::optional<QString> RootText(const QString& input);    // "R": eight decimals
QString SineText(const QString& input);  // "S": of degrees, ten decimals, trailing zeros cut

// A result's text as it goes back into the input: blanks removed, and with a decimal point,
// trailing zeros and then a bare point removed ("1 234.50" is "1234.5").
QString ResultToInput(const QString& shown);

}  // namespace tools
