#pragma once

#include <QDate>
#include <QString>

#include "db/Decimal.h"

namespace layouts {

// The configuration values the sales layouts read (section "STANDARD"), and the number
// forms they print.

QString Setting(const QString& key);
int SettingInteger(const QString& key);
bool SettingOn(const QString& key);

// "Skriver_Font": the body font's name.
QString BodyFontName();
// "Skriver_StorFont", the address and information block's size: 9 (written back) when 0.
int BlockFontSize();
// "Salgutskrift_Or_FontSize", the line table's size: 8 when not set.
int LineFontSize();
// The body font at size 8.
void SetBodyFont();

// An amount as printed: two decimals, a blank between thousands ("12 345.50").
QString Money(const db::Decimal& amount);
// Two decimals without thousands blanks ("1234.50").
QString PlainMoney(const db::Decimal& amount);
// A quantity or a discount in its plain number form ("2", "2.5").
QString PlainQuantity(const db::Decimal& value);
// A date as shown ("dd.MM.yyyy"); empty for no date.
QString DateText(const QDate& date);

}  // namespace layouts
