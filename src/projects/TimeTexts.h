#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "frame/Result.h"

namespace projects {

// The date and time texts of the time window and how they become a registration's times.

// The date field when it is left: a day alone ("05") gets the month and year of `today`
// ("05.03.2026"); anything else stays as typed.
QString CompleteDateOnLeave(const QString& text, const QDate& today);

// The date of the field on save: a day alone is completed as above, a day and month ("05.03")
// gets `periodYear`; then "d.m.yyyy" or "d.m.yy" (20yy) is read. Anything else, or a day
// that does not exist ("31.02"), fails with the conversion error.
frame::Result<QDate> DateOfText(const QString& text, const QString& periodYear, const QDate& today);

// A time field as completed on save: "" is "00:00", "7" is "07:00", "07" is "07:00", "0730" is
// "07:30"; other texts (also "7:30") stay as typed.
QString CompleteTime(const QString& text);
// The time of the field on save: the completed text must read as hh:mm (or h:mm) of a day,
// else the conversion error ("25:00", "7:5", "abc").
frame::Result<QTime> TimeOfText(const QString& text);

// The registration's start and end from the date and the "Fra" and "Til" texts; an end that
// lies before the start is on the next day.
struct RegistrationTimes {
    QDateTime from;
    QDateTime to;
};
frame::Result<RegistrationTimes> RegistrationTimesOf(const QString& dateText,
                                                     const QString& fromText, const QString& toText,
                                                     const QString& periodYear, const QDate& today);

}  // namespace projects
