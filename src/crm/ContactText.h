#pragma once

#include <QByteArray>
#include <QString>

namespace crm {

// The text helpers of the contact exchange files and the address formatting.

// A value as a vCard line carries it: "\" becomes "\\", "," "\,", ";" "\;" and every line
// break (CR LF, LF or CR) the two characters "\n".
QString EscapeVCardValue(const QString& text);

// The value of a vCard line as read: the text after the first ":" outside double quotes.
// When it holds a ";" and no "\;", only the part before its first ";" remains. Then each
// backslash escape is read: "\\" gives "\", "\n" and "\N" a line break (CR LF), and any
// other escaped character stands for itself.
QString VCardValue(const QString& line);
// The backslash escapes of a vCard value read as VCardValue reads them.
QString UnescapeVCardText(const QString& value);

// The exchange files' bytes: every character as UTF-8 (æ ø å Æ Ø Å as C3 A6, C3 B8, C3 A5,
// C3 86, C3 98, C3 85, the same as older workstations wrote them).
QByteArray EncodeNorwegianLetters(const QString& text);
// The text of exchange-file bytes: valid UTF-8 sequences are decoded and any other byte is
// read as Windows-1252, so files from older workstations (æøå as UTF-8, é as the byte E9)
// read as well as those of other programs. A byte-order mark at the start is dropped.
QString DecodeNorwegianLetters(const QByteArray& bytes);

// Lower case, with the first character and every character after a separator (blank " ' ( )
// * + , - . / : ; = [ \ ] ^ _ { }) in upper case: "OLA-PER o'NEIL" gives "Ola-Per O'Neil".
QString CapitalizeWords(const QString& text);

// A Norwegian telephone number in groups: a number that is empty or begins with "0" is left
// alone; otherwise "-" and blanks are removed, a leading "+" and the two characters after it
// are kept aside as the country prefix, and blanks are put before the 6th and 4th character
// (mobile: 123 45 678) or the 7th, 5th and 3rd (landline: 12 34 56 78). With a prefix the
// result is the prefix, a blank and the groups ("+47 12 34 56 78").
QString FormatPhoneNumber(const QString& number, bool mobile);

// "+47 " before a number that is not empty and begins with neither "+" nor "0".
QString AddCountryPrefix(const QString& number);
// A leading "+47" removed, and then a leading blank.
QString RemoveCountryPrefix(const QString& number);

// A company's name after "Formater navn": CapitalizeWords, except that a name ending in " AS"
// (any case) keeps its own letters with "AS" in upper case at the end.
QString FormatCompanyName(const QString& name);

}  // namespace crm
