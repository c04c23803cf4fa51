/*
 * Converts between typed day.month.year text, QDate and the year.month.day text used in SQL
 * conditions; an invalid date gives an empty string.
 */
#include "frame/Dates.h"

#include <QRegularExpression>

namespace frame {

QDate ParseScreenDate(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{2}|\d{4})\s*$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return QDate();
    const int day = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    int year = match.captured(3).toInt();
    if (match.captured(3).size() == 2) {
        // Two-digit years land between the pivot and 99 years after it. With a pivot of 1974, "80"
        // becomes 1980, and "05" first becomes 1905 and then 2005.
        const int pivot = QDate::currentDate().year() - 50;
        year += pivot - pivot % 100;
        if (year < pivot) year += 100;
    }
    return QDate(year, month, day);  // invalid when the day does not exist
}

QString SqlDateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

QString ScreenDateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString ScreenDateToSql(const QString& text, bool* ok) {
    const QDate date = ParseScreenDate(text);
    // ok mirrors the date's validity, so a caller can tell an untyped date from an impossible one
    // only through the text.
    if (ok) *ok = date.isValid();
    return SqlDateText(date);
}

}  // namespace frame
