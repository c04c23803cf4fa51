/*
 * Builds a TFM code from the window's fields, takes a code apart into those fields, counts running
 * numbers up and finds entries in the code lists. A taken-apart code has no uniqueId or
 * typeUnique: whatever follows the product stays in typeNumber.
 */
#include "assets/TfmCode.h"

using namespace frame;

namespace assets {

QString ComposeTfmCode(const TfmCodeParts& parts) {
    const qsizetype blank = parts.location.indexOf(QLatin1Char(' '));
    // "B1 BYGG 1" gives "B1"; a text without a blank is used whole.
    const QString location = blank < 0 ? parts.location : parts.location.left(blank);
    QString product = parts.product.left(2);
    // "J Vifte" gives "J " from left(2), and the trailing blank is cut to "J".
    if (product.size() == 2 && product.at(1) == QLatin1Char(' ')) product.chop(1);
    return QLatin1Char('+') + location + QLatin1Char('=') + parts.system.left(3) +
           QLatin1Char('.') + parts.runningNumber + QLatin1Char('-') + product + parts.typeNumber +
           (parts.typeUnique ? QStringLiteral("T") : parts.uniqueId);
}

namespace {
// The text before `separator`, taking it and the separator off `rest`; "" when it is missing.
QString TakeUpTo(QString& rest, QChar separator) {
    const qsizetype at = rest.indexOf(separator);
    if (at < 0) return QString();
    const QString part = rest.left(at);
    rest.remove(0, at + 1);
    return part;
}
}  // namespace

TfmCodeParts TakeApartTfmCode(const QString& code) {
    TfmCodeParts parts;
    // The first character is dropped unread, expected to be the leading "+".
    QString rest = code.mid(1);
    parts.location = TakeUpTo(rest, QLatin1Char('='));
    parts.system = TakeUpTo(rest, QLatin1Char('.'));
    parts.runningNumber = TakeUpTo(rest, QLatin1Char('-'));
    // "JV01" gives product "JV" and type number "01"; "J01" has a digit second, giving "J" and
    // "01"; a single character left over is taken as the product.
    const int productLength = rest.size() >= 2 && !rest.at(1).isDigit() ? 2 : 1;
    parts.product = rest.left(productLength);
    parts.typeNumber = rest.mid(productLength);
    return parts;
}

Result<QString> NextRunningNumber(const QString& text) {
    if (text.isEmpty()) return text;
    // Only the ASCII digits pass, so " 1" or "+1" is refused.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Error{QStringLiteral("\"%1\" er ikke et helt tall.").arg(text), 0, QString()};
    // Counted on the digits themselves, so a number of any length goes up by one.
    QString next = text;
    qsizetype i = next.size() - 1;
    while (i >= 0 && next.at(i) == QLatin1Char('9')) next[i--] = QLatin1Char('0');
    if (i < 0)
        next.prepend(QLatin1Char('1'));
    else
        next[i] = QChar(next.at(i).unicode() + 1);
    return next;
}

int FirstEntryStartingAs(const QStringList& entries, const QString& key, int length) {
    // With the key shorter than length, no entry can match its head.
    if (key.size() < length) return -1;
    const QStringView head = QStringView(key).left(length);
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).size() >= length && QStringView(entries.at(i)).left(length) == head)
            return i;
    return -1;
}

int FindTfmEntry(const QStringList& entries, const QString& text, int from) {
    // A start outside the list falls back to the top instead of failing.
    if (from < 0 || from >= entries.size()) from = 0;
    const QString wanted = text.toUpper();
    for (int i = from; i < entries.size(); ++i)
        if (entries.at(i).toUpper().contains(wanted)) return i;
    return -1;
}

TfmGroupChoice MatchTfmGroups(const QStringList& mainGroups, const QStringList& subGroups,
                              const QStringList& classes, const QString& system,
                              const QString& product) {
    TfmGroupChoice choice;
    // The main group matches the first character of the system, the subgroup its first two, and
    // the component class the first character of the product, but the class only when the product
    // has at least two characters.
    if (!mainGroups.isEmpty() && !system.isEmpty())
        choice.mainGroup = FirstEntryStartingAs(mainGroups, system, 1);
    if (!subGroups.isEmpty() && system.size() >= 2)
        choice.subGroup = FirstEntryStartingAs(subGroups, system, 2);
    if (product.size() >= 2) choice.componentClass = FirstEntryStartingAs(classes, product, 1);
    return choice;
}

}  // namespace assets
