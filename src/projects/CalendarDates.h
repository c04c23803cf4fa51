#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

namespace projects {

// Dates and times as they are typed into the calendar's fields and handed to the date picker.

// "d.m.yyyy", "d.m.yy" and "d.m" (this year); an empty text and the zero date
// ("00.00.0000", "0") give today. Nothing for any other text or a day that does not exist
// ("31.02").
std::optional<QDate> ReadDateText(const QString& text);
// "hh:mm" or "h:mm" (also with "." between), "hh" alone; nothing for other texts.
std::optional<QTime> ReadTimeText(const QString& text);
// The message of a text that is no date or no time: "'<text>' er ikke en gyldig dato" / "tid".
QString NotADateMessage(const QString& text);
QString NotATimeMessage(const QString& text);

// "hh:mm": how a time field shows a time.
QString TimeFieldText(const QDateTime& time);

// The date picker's calendar: opened at a date, it gives the date taken, nothing when it was
// closed otherwise.
using DateChooser = std::function<std::optional<QDate>(const QDate& start)>;

// PickDate(text): the text read as a date (ReadDateText); a text that is no date is reported
// ("FEIL") before the calendar opens, and gives nothing. Otherwise the date taken in the
// calendar, or the starting date when the calendar was closed without one.
std::optional<QDate> PickDate(const QString& text, const DateChooser& choose);

}  // namespace projects
