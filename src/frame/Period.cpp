/*
 * Period keeps a chosen entry, two editable screen-date fields, and the committed state: from_ and
 * to_ as SQL date text, filter_, week_ and caption_. ChooseEntry and Shift compute a range and put
 * it only into the fields. WriteState parses the fields and commits them into from_, to_ and
 * filter_. SelectPeriod first reloads the fields from the committed state, so unwritten edits to
 * the fields are dropped. year_ is shared by the year-based entries and changes with ThisYear and
 * LastYear.
 */
#include "frame/Period.h"

#include <array>

#include "frame/AppContext.h"
#include "frame/Dates.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"

namespace frame {

namespace {

// The position of each text is the entry index that EntryText returns it for. fromUtf8 is needed
// because of texts such as "Denne måned".
const std::array<const char*, Period::EntryCount> entryTexts = {
    "Valgt dato",         "I dag",       "Denne uken", "Forrige uke",   "Denne måned",
    "Forrige måned",      "Dette år",    "Forrige år", "Siste to år",   "1. kvartal",
    "2. kvartal",         "3. kvartal",  "4. kvartal", "Første halvår", "Andre halvår",
    "Januar - Februar",   "Mars -April", "Mai - Juni", "Jui - August",  "September - Oktober",
    "November - Desember"};

QDate LastOfMonth(const QDate& date) {
    return QDate(date.year(), date.month(), date.daysInMonth());
}

}  // namespace

Period::Period() : Period(QDate()) {}

// The initial from_ and to_ are built from PeriodYear() and read back by LoadFields with the
// "yyyy.MM.dd" format.
Period::Period(const QDate& today) : today_(today) {
    year_ = TodayDate().year();
    const QString y = PeriodYear();
    from_ = y + QStringLiteral(".01.01");
    to_ = y + QStringLiteral(".12.31");
    filter_ = QStringLiteral("entrydate<='%1' AND entrydate>='%2'").arg(to_, from_);
    LoadFields();
    UpdateCaption();
}

QString Period::EntryText(int index) {
    if (index < 0 || index >= EntryCount) return {};
    return QString::fromUtf8(entryTexts[static_cast<size_t>(index)]);
}

QDate Period::TodayDate() const { return today_.isValid() ? today_ : QDate::currentDate(); }

void Period::SetFields(const QString& from, const QString& to) {
    fromField_ = from;
    toField_ = to;
}

void Period::LoadFields() {
    const QDate from = QDate::fromString(from_, QStringLiteral("yyyy.MM.dd"));
    const QDate to = QDate::fromString(to_, QStringLiteral("yyyy.MM.dd"));
    fromField_ = ScreenDateText(from);
    toField_ = ScreenDateText(to);
}

// When both fields are invalid, the from field is the one reported.
bool Period::ParseFields(QDate& from, QDate& to, bool report) const {
    from = ParseScreenDate(fromField_);
    to = ParseScreenDate(toField_);
    const QString* refused = !from.isValid() ? &fromField_ : !to.isValid() ? &toField_ : nullptr;
    if (!refused) return true;
    if (report) {
        ReportError(
            QStringLiteral("Ugyldig dato: \"%1\". Skriv datoen som dd.mm.åååå.").arg(*refused));
    }
    return false;
}

void Period::SetFieldDates(const QDate& from, const QDate& to) {
    fromField_ = ScreenDateText(from);
    toField_ = ScreenDateText(to);
}

void Period::UpdateCaption() {
    caption_ = EntryText(selected_) + QStringLiteral(" (") + fromField_ + u'-' + toField_ + u')';
}

bool Period::ChooseEntry(int index) {
    if (index < 0 || index >= EntryCount) return false;
    const QDate d = TodayDate();
    QDate f, t;
    // The year-based entries use year_, not today's year.
    const auto year = [&](int month, int day) { return QDate(year_, month, day); };
    switch (index) {
        case ChosenDates:
            if (!ParseFields(f, t, true)) return false;
            // A to date before the from date is raised to the from date, giving a single day.
            if (t < f) t = f;
            break;
        case Today:
            f = t = d;
            break;
        case ThisWeek:
            // dayOfWeek is 1 for Monday to 7 for Sunday. For a Wednesday (3), f is two days back,
            // the Monday, and t is the Sunday.
            f = d.addDays(1 - d.dayOfWeek());
            t = f.addDays(6);
            break;
        case LastWeek:
            f = d.addDays(1 - d.dayOfWeek() - 7);
            t = f.addDays(6);
            break;
        case ThisMonth:
            // The month is today's, but the year is year_, which may differ from today's year
            // after LastYear was chosen.
            f = QDate(year_, d.month(), 1);
            t = LastOfMonth(f);
            break;
        case LastMonth: {
            // In January this gives December of the previous year.
            const QDate prior = d.addMonths(-1);
            f = QDate(prior.year(), prior.month(), 1);
            t = LastOfMonth(f);
            break;
        }
        case ThisYear:
            year_ = d.year();
            f = year(1, 1);
            t = year(12, 31);
            break;
        case LastYear:
            // Each choice steps one year further back: from year Y to Y−1, and again to Y−2.
            --year_;
            f = year(1, 1);
            t = year(12, 31);
            break;
        case LastTwoYears:
            // The range covers year_ − 1 and year_ in full.
            f = QDate(year_ - 1, 1, 1);
            t = year(12, 31);
            break;
        case FirstQuarter:
            f = year(1, 1);
            t = year(3, 31);
            break;
        case SecondQuarter:
            f = year(4, 1);
            t = year(6, 30);
            break;
        case ThirdQuarter:
            f = year(7, 1);
            t = year(9, 30);
            break;
        case FourthQuarter:
            f = year(10, 1);
            t = year(12, 31);
            break;
        case FirstHalf:
            f = year(1, 1);
            t = year(6, 30);
            break;
        case SecondHalf:
            f = year(7, 1);
            t = year(12, 31);
            break;
        case JanuaryFebruary:
            f = year(1, 1);
            // February's last day is 28 or 29, depending on year_.
            t = LastOfMonth(year(2, 1));
            break;
        case MarchApril:
            f = year(3, 1);
            t = year(4, 30);
            break;
        case MayJune:
            f = year(5, 1);
            t = year(6, 30);
            break;
        case JulyAugust:
            f = year(7, 1);
            t = year(8, 31);
            break;
        case SeptemberOctober:
            f = year(9, 1);
            t = year(10, 31);
            break;
        case NovemberDecember:
            f = year(11, 1);
            t = year(12, 31);
            break;
        default:
            return false;
    }
    // The entry changes only when its range was computed; a refused ChosenDates keeps the previous
    // entry.
    selected_ = index;
    SetFieldDates(f, t);
    UpdateCaption();
    return true;
}

bool Period::Shift(int direction) {
    QDate f, t;
    switch (selected_) {
        case Today:
        case ThisWeek:
        case LastWeek: {
            if (!ParseFields(f, t, true)) return false;
            // Day and week entries move by direction times 1 or 7 days.
            const int days = selected_ == Today ? 1 : 7;
            f = f.addDays(direction * days);
            t = t.addDays(direction * days);
            break;
        }
        case ThisMonth:
        case LastMonth:
            if (!ParseFields(f, t, true)) return false;
            // Month entries use only the sign: a negative direction moves to the month before f,
            // any other value to the month after t.
            if (direction < 0) {
                t = f.addDays(-1);
                f = QDate(t.year(), t.month(), 1);
            } else {
                f = t.addDays(1);
                t = LastOfMonth(f);
            }
            break;
        case ThisYear:
        case LastYear:
        case LastTwoYears: {
            if (!ParseFields(f, t, true)) return false;
            // Year entries become one whole year: a two-year range shifts to the single year
            // f.year() + direction.
            const int y = f.year() + direction;
            f = QDate(y, 1, 1);
            t = QDate(y, 12, 31);
            break;
        }
        default:
            return true;  // the other entries are not shifted
    }
    SetFieldDates(f, t);
    UpdateCaption();
    return true;
}

bool Period::WriteState(bool report) {
    QDate f, t;
    if (!ParseFields(f, t, report)) return false;
    SetFieldDates(f, t);
    from_ = SqlDateText(f);
    to_ = SqlDateText(t);
    filter_ = QStringLiteral("entrydate>='%1' AND entrydate<='%2'").arg(from_, to_);
    // week_ is the week number of the from date, and only for the two week entries; every other
    // entry gives 0.
    week_ = (selected_ == ThisWeek || selected_ == LastWeek) ? f.weekNumber() : 0;
    UpdateCaption();
    return true;
}

bool Period::SelectPeriod(int index) {
    LoadFields();
    // WriteState runs only when ChooseEntry succeeded, so a refused entry commits nothing.
    return ChooseEntry(index) && WriteState();
}

// Acts on the period of the current context.
bool SelectPeriod(int index) { return Ctx().period().SelectPeriod(index); }

}  // namespace frame
