/*
 * Turns what the user types in the calendar's date and time fields into QDate and QTime values and
 * builds the error messages for texts that are neither. PickDate combines reading, error reporting
 * and the picker callback.
 */
#include "projects/CalendarDates.h"

#include <QRegularExpression>

#include "frame/Dates.h"
#include "frame/ErrorReport.h"

using namespace frame;

namespace projects {

std::optional<QDate> ReadDateText(const QString& text) {
    const QString t = text.trimmed();
    // Matches "0", "00.00" and "0.0.0000"; these and blank text all mean today.
    static const QRegularExpression zero(QStringLiteral(R"(^0+([.]0+([.]0+)?)?$)"));
    if (t.isEmpty() || zero.match(t).hasMatch()) return QDate::currentDate();
    static const QRegularExpression dayMonth(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.?$)"));
    QDate date;
    // "5.3" or "5.3." becomes 5 March of the current year; "31.2" gives an invalid date and so
    // nothing. Other texts go to ParseScreenDate.
    if (const QRegularExpressionMatch m = dayMonth.match(t); m.hasMatch())
        date = QDate(QDate::currentDate().year(), m.captured(2).toInt(), m.captured(1).toInt());
    else
        date = ParseScreenDate(t);
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<QTime> ReadTimeText(const QString& text) {
    // Minutes need two digits: "7" gives 07:00 and "7.30" gives 07:30, while "7:5" does not match
    // and "25" fails the validity check.
    static const QRegularExpression form(QStringLiteral(R"(^(\d{1,2})(?:[:.](\d{2}))?$)"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QTime time(m.captured(1).toInt(), m.captured(2).isEmpty() ? 0 : m.captured(2).toInt());
    if (!time.isValid()) return std::nullopt;
    return time;
}

QString NotADateMessage(const QString& text) {
    return QLatin1Char('\'') + text + QStringLiteral("' er ikke en gyldig dato");
}

QString NotATimeMessage(const QString& text) {
    return QLatin1Char('\'') + text + QStringLiteral("' er ikke en gyldig tid");
}

QString TimeFieldText(const QDateTime& time) {
    // An invalid time shows as an empty field.
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

std::optional<QDate> PickDate(const QString& text, const DateChooser& choose) {
    const std::optional<QDate> start = ReadDateText(text);
    if (!start) {
        ReportError(NotADateMessage(text));
        return std::nullopt;
    }
    // An empty chooser function counts as closing the calendar, so the starting date is returned.
    const std::optional<QDate> taken = choose ? choose(*start) : std::nullopt;
    return taken ? *taken : *start;
}

}  // namespace projects
