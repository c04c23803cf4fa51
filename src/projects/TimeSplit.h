#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <array>

#include "db/Decimal.h"
#include "frame/Result.h"

namespace db {
class Dataset;
class Veto;
}  // namespace db

namespace projects {

// The company's working day: ordinary hours from start to end, up to four pauses.
struct WorkDay {
    struct Pause {
        QTime at;         // start of the pause
        int minutes = 0;  // length; 0 or less = no pause
    };
    QTime start;
    QTime end;
    std::array<Pause, 4> pauses;
};

// The hours of one registration in its three bands, each rounded to two decimals.
struct HourBands {
    db::Decimal ordinary = db::Decimal::FromUnits(0, 2);
    db::Decimal overtime50 = db::Decimal::FromUnits(0, 2);
    db::Decimal overtime100 = db::Decimal::FromUnits(0, 2);
    // Why the result may surprise ("" when it does not): a registration ending before it
    // starts, a working day whose start is not before its end.
    QString warning;
};

// The working day from the settings "Arbeid_ArbeidstidStart", "Arbeid_ArbeidstidSlutt",
// "Arbeid_PauseTid1..4" (hh:mm, empty = 00:00) and "Arbeid_PauseLengd1..4" (minutes) of the
// configuration store; a time that cannot be read fails, naming the key and the text.
frame::Result<WorkDay> ReadWorkDay();

// A time text as the settings hold it: "hh:mm" (also "h:mm", "hh:mm:ss"); empty is 00:00.
// Anything else is no time (an invalid QTime).
QTime WorkTimeOf(const QString& text);

// Splits the registration [from, to] by the bands of its start date in `zone` (so a
// registration over a change to or from summer time counts the hours that really passed):
//   Sunday: all 100 %; Saturday: all 50 %;
//   Monday to Friday: ordinary from work start to work end, 50 % before the start and from
//   the end until 21:00, 100 % from 21:00 (or from the work end, when that is later) on,
//   past midnight too. A working day whose start is not before its end has no ordinary band.
// Of each pause (on the start date) only the part inside the registration is taken off the
// band it lies in; on a weekday a pause before the work start takes nothing. No band is
// negative; a registration of no length, or ending before it starts, has no hours.
HourBands SplitBands(const QDateTime& from, const QDateTime& to, const WorkDay& day,
                     const QTimeZone& zone);

// The hour split of every save of a calendar row: when `hours`, `hours_50` and `hours_100`
// are all 0 (or empty), they are set from `time_from` and `time_to` by the working day of
// the settings, in the system's time zone. A setting that is no time refuses the save (the
// row stays in edit state) with the conversion error, which is logged; a warning is logged
// ("ADVARSEL: ...").
void SplitHours(db::Dataset& calendar, db::Veto& veto);
// The same where no save can be refused: a failure is logged and shown, the hours stay 0.
void SplitHours(db::Dataset& calendar);

}  // namespace projects
