/*
 * Splits a calendar registration into ordinary, 50 % and 100 % hours according to the working day
 * in the settings. WorkTimeOf parses each time setting, and ReadWorkDay collects the start, end
 * and four pauses into a WorkDay, failing on the first time it cannot read. SplitBands lays out
 * the start date as stretches of seconds, each in one band, and counts the registration's seconds
 * in each. It then takes off the pauses and converts the seconds to hours with two decimals.
 * SplitHours runs on a save and fills the three hour columns only when none of them already holds
 * a value.
 */
#include "projects/TimeSplit.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <vector>

#include "db/Dataset.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"

using namespace frame;
using namespace db;

namespace projects {

namespace {

constexpr int kHourPlaces = 2;
// On weekdays the 100 % band starts here, unless the work end is later.
const QTime kNightStart(21, 0);

// Seconds of [a, b] that lie inside [from, to] (each given as seconds from one origin).
qint64 Overlap(qint64 a, qint64 b, qint64 from, qint64 to) {
    // For example, Overlap(0, 100, 50, 200) is 50; disjoint spans give 0, never a negative value.
    return std::max<qint64>(0, std::min(b, to) - std::max(a, from));
}

// Seconds below zero count as none, which keeps every band at or above 0; for example, 5400
// seconds gives 1.50.
Decimal HoursOf(qint64 seconds) {
    return Decimal::Divide(Decimal::FromInteger(std::max<qint64>(0, seconds)),
                           Decimal::FromInteger(3600), kHourPlaces);
}

const char* const kHourColumns[] = {"hours", "hours_50", "hours_100"};

}  // namespace

QTime WorkTimeOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QTime(0, 0);
    // Only the form is checked here; QTime itself rejects out-of-range values, so "25:00" matches
    // but gives an invalid time.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch()) return QTime();
    return QTime(m.captured(1).toInt(), m.captured(2).toInt(),
                 m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
}

Result<WorkDay> ReadWorkDay() {
    ConfigStore& config = Ctx().config();
    auto timeOf = [&config](const QString& key, QTime& into) -> Status {
        const QString text = config.ReadIniString(key);
        into = WorkTimeOf(text);
        if (into.isValid()) return {};
        return Error{
            QStringLiteral("'%1' er ikke et gyldig klokkeslett (%2)").arg(text, key), 0, {}};
    };
    WorkDay day;
    if (Status s = timeOf(QStringLiteral("Arbeid_ArbeidstidStart"), day.start); !s)
        return s.error();
    if (Status s = timeOf(QStringLiteral("Arbeid_ArbeidstidSlutt"), day.end); !s) return s.error();
    // The keys are numbered 1 to 4 for pauses[0] to pauses[3]; a pause length is read as an
    // integer without any check.
    for (int k = 0; k < 4; ++k) {
        const QString n = QString::number(k + 1);
        if (Status s = timeOf(QStringLiteral("Arbeid_PauseTid") + n, day.pauses[k].at); !s)
            return s.error();
        day.pauses[k].minutes = config.ReadIniInteger(QStringLiteral("Arbeid_PauseLengd") + n);
    }
    return day;
}

HourBands SplitBands(const QDateTime& from, const QDateTime& to, const WorkDay& day,
                     const QTimeZone& zone) {
    HourBands bands;
    const QDate date = from.date();
    // The start's date and clock time are taken again in `zone`, so secsTo counts the seconds that
    // really passed across a summer-time change.
    const QDateTime f(date, from.time(), zone);
    // Seconds from the registration's start; the bands are instants of the start date.
    auto at = [&](const QTime& time) { return f.secsTo(QDateTime(date, time, zone)); };
    // The registration spans [0, end] in seconds from its start.
    const qint64 end = f.secsTo(QDateTime(to.date(), to.time(), zone));
    if (end < 0) bands.warning = QStringLiteral("registreringen slutter før den begynner");
    if (end <= 0) return bands;

    // The bands as stretches of time; a pause takes nothing from a stretch not `pausable`.
    enum Band { Ordinary, At50, At100 };
    struct Stretch {
        qint64 from, to;
        Band band;
        bool pausable;
    };
    // Stands for an open end of a stretch; half the range keeps both it and its negative clear of
    // overflow.
    constexpr qint64 kEver = std::numeric_limits<qint64>::max() / 2;
    std::vector<Stretch> stretches;
    const int weekday = date.dayOfWeek();
    if (weekday == Qt::Sunday) {
        stretches = {{-kEver, kEver, At100, true}};
    } else if (weekday == Qt::Saturday) {
        stretches = {{-kEver, kEver, At50, true}};
    } else {
        const qint64 s = at(day.start);
        const qint64 e = at(day.end);
        // When the work end falls after 21:00, night begins at the work end and the 50 % stretch
        // after work is empty.
        const qint64 night = std::max(at(kNightStart), e);
        if (s >= e) {
            bands.warning = QStringLiteral("arbeidstiden begynner ikke før den slutter (%1-%2)")
                                .arg(day.start.toString(QStringLiteral("HH:mm")),
                                     day.end.toString(QStringLiteral("HH:mm")));
            // With no valid ordinary stretch, the day is 50 % until night and 100 % after that.
            stretches = {{-kEver, night, At50, true}, {night, kEver, At100, true}};
        } else {
            // With work from 07:00 to 15:00, a registration from 06:00 to 23:00 gives 1 h before
            // work and 6 h from 15:00 to 21:00 at 50 %, 8 h ordinary and 2 h at 100 %.
            stretches = {{-kEver, s, At50, false},
                         {s, e, Ordinary, true},
                         {e, night, At50, true},
                         {night, kEver, At100, true}};
        }
    }
    std::array<qint64, 3> seconds{};
    // The stretches do not overlap and are clipped to [0, end], so each second of the registration
    // is counted in exactly one band.
    for (const Stretch& st : stretches) seconds[st.band] += Overlap(st.from, st.to, 0, end);
    for (const WorkDay::Pause& pause : day.pauses) {
        if (pause.minutes <= 0) continue;
        const qint64 p = at(pause.at);
        const qint64 pEnd = p + qint64{pause.minutes} * 60;
        for (const Stretch& st : stretches)
            if (st.pausable)
                seconds[st.band] -= Overlap(std::max(p, st.from), std::min(pEnd, st.to), 0, end);
    }
    bands.ordinary = HoursOf(seconds[Ordinary]);
    bands.overtime50 = HoursOf(seconds[At50]);
    bands.overtime100 = HoursOf(seconds[At100]);
    return bands;
}

void SplitHours(Dataset& calendar, Veto& veto) {
    // Returns at the first column that holds a nonzero, non-null value, so hours already entered
    // are kept.
    for (const char* column : kHourColumns)
        if (!calendar.AsDecimal(QLatin1String(column), kHourPlaces).IsZero() &&
            !calendar.IsNull(QLatin1String(column)))
            return;
    const Result<WorkDay> day = ReadWorkDay();
    // An unreadable setting refuses the save through the veto, and the hours stay untouched.
    if (!day) {
        Ctx().log().WriteLog(QStringLiteral("FEIL: ") + day.error().Message());
        veto.Refuse(day.error().Message());
        return;
    }
    const HourBands bands = SplitBands(calendar.AsDateTime(QStringLiteral("time_from")),
                                       calendar.AsDateTime(QStringLiteral("time_to")), *day,
                                       QTimeZone::systemTimeZone());
    // A warning is only logged; the hours are still written, and they are all 0 when the
    // registration ends before it starts.
    if (!bands.warning.isEmpty())
        Ctx().log().WriteLog(QStringLiteral("ADVARSEL: timefordeling: ") + bands.warning);
    calendar.SetDecimal(QStringLiteral("hours"), bands.ordinary);
    calendar.SetDecimal(QStringLiteral("hours_50"), bands.overtime50);
    calendar.SetDecimal(QStringLiteral("hours_100"), bands.overtime100);
}

void SplitHours(Dataset& calendar) {
    // A local veto lets the refusing version run where nothing can stop the save; its message is
    // then shown.
    Veto veto;
    SplitHours(calendar, veto);
    if (veto.Refused()) ShowError(veto.Message());
}

}  // namespace projects
