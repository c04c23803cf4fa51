/*
 * Turns the date and time texts typed in a time registration into a QDate, QTime or a from–to
 * pair, and completes short forms first. A failure is returned as a frame::Error that quotes the
 * text as the user typed it. RegistrationTimesOf combines the three parsers and moves an end time
 * earlier than the start to the next day.
 */
#include "projects/TimeTexts.h"

#include <QRegularExpression>

using namespace frame;

namespace projects {

namespace {

Error NoDate(const QString& text) {
    return Error{QStringLiteral("'%1' er ikke en gyldig dato").arg(text), 0, {}};
}
Error NoTime(const QString& text) {
    return Error{QStringLiteral("'%1' er ikke et gyldig klokkeslett").arg(text), 0, {}};
}

}  // namespace

QString CompleteDateOnLeave(const QString& text, const QDate& today) {
    // A two-character text is taken as a day: "05" becomes "05.MM.yyyy" with today's month and
    // year.
    if (text.size() != 2) return text;
    return text + today.toString(QStringLiteral(".MM.yyyy"));
}

Result<QDate> DateOfText(const QString& text, const QString& periodYear, const QDate& today) {
    QString t = CompleteDateOnLeave(text.trimmed(), today);
    // A five-character "dd.mm" text gets the period year, so "05.03" becomes "05.03.<periodYear>";
    // a period year that is not 2 or 4 digits then fails the match.
    if (t.size() == 5) t += QLatin1Char('.') + periodYear;
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch m = form.match(t);
    // The error quotes the original text, not the completed one.
    if (!m.hasMatch()) return NoDate(text);
    int year = m.captured(3).toInt();
    // A two-digit year always falls in the 2000s, so "07" means 2007.
    if (m.captured(3).size() == 2) year += 2000;
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    // The pattern accepts a day and month of up to two digits each, and QDate rejects impossible
    // dates such as 31.02.
    if (!date.isValid()) return NoDate(text);
    return date;
}

QString CompleteTime(const QString& text) {
    // For example, "" becomes "00:00", "7" becomes "07:00", "14" becomes "14:00" and "0730"
    // becomes "07:30"; "730" stays as typed and then fails the match.
    switch (text.size()) {
        case 0:
            return QStringLiteral("00:00");
        case 1:
            return QLatin1Char('0') + text + QStringLiteral(":00");
        case 2:
            return text + QStringLiteral(":00");
        default:
            // "0730"; a text with its colon ("7:30") stays.
            if (text.size() == 4 && !text.contains(QLatin1Char(':')))
                return text.left(2) + QLatin1Char(':') + text.mid(2);
            return text;
    }
}

Result<QTime> TimeOfText(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch m = form.match(CompleteTime(text.trimmed()));
    if (!m.hasMatch()) return NoTime(text);
    // The pattern accepts "25:00" or "12:75", and QTime then rejects them.
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt());
    if (!time.isValid()) return NoTime(text);
    return time;
}

Result<RegistrationTimes> RegistrationTimesOf(const QString& dateText, const QString& fromText,
                                              const QString& toText, const QString& periodYear,
                                              const QDate& today) {
    // The texts are checked in order: date, then from, then to; the first failure is returned.
    const Result<QDate> date = DateOfText(dateText, periodYear, today);
    if (!date) return date.error();
    const Result<QTime> from = TimeOfText(fromText);
    if (!from) return from.error();
    const Result<QTime> to = TimeOfText(toText);
    if (!to) return to.error();
    // An end earlier than the start moves to the next day, so 22:00 to 02:00 spans four hours;
    // equal times give a registration of no length.
    return RegistrationTimes{QDateTime(*date, *from),
                             QDateTime(*to < *from ? date->addDays(1) : *date, *to)};
}

}  // namespace projects
