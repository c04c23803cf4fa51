// The time list.
#include "projects/ui/CalendarRegListForm.h"

#include <QAction>
#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "data/Rights.h"
#include "frame/AppContext.h"
#include "frame/WindowRegistry.h"
#include "projects/CalendarFilters.h"
#include "projects/CalendarRules.h"
#include "projects/ui/CalendarListMenu.h"
#include "ui/PeriodDialog.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace projects;

namespace projects_ui {

namespace {

// Passed to ListWindowBase as the name this list window is known by.
const QString kWindowName = QStringLiteral("CalendarRegListForm");
// Display format for the three hour columns: at least one digit before the point and one after it.
const QString kHours = QStringLiteral("#0.0");
// The state buttons in their order.
constexpr std::size_t kAllUsers = 2;
// Indexes into toggles_ for "Alle" and "Mine", the pair that UpdateButtons enables only with the
// calendar right "A".
constexpr std::size_t kMine = 3;

// Turns the context's period text from "yyyy.MM.dd" into "dd.MM.yyyy"; text in any other form
// gives an invalid QDate, and so an empty string.
QString ScreenDate(const QString& sqlDate) {
    return QDate::fromString(sqlDate, QStringLiteral("yyyy.MM.dd"))
        .toString(QStringLiteral("dd.MM.yyyy"));
}

// The colour of a row's marker: "T" by the time group (work green when done, red when open;
// "Fri" blue, absence black), "S" green when done and yellow when open, the outdoor "." grey,
// and the transferred "." of rows that are billed (with an order, or project work) green once
// taken into an order and red before.
QColor Marker(int row, const QString& field) {
    const Table& c = DM().CalendarTable();
    // Reads a column of the row as a number; empty or non-numeric text counts as 0.
    const auto value = [&](const char* column) {
        return c.TextAt(row, QLatin1String(column)).toLongLong();
    };
    // A status of 20 or more counts as done for both the "T" and the "S" markers.
    const bool done = value("status") >= 20;
    const qint64 group = value("timetype");
    if (field == u"timetype") {
        if (group == 1 || group == 3) return done ? QColor(Qt::green) : QColor(Qt::red);
        if (group == 2) return QColor(Qt::blue);
        if (group == 16) return QColor(Qt::black);
        // Any other time group gets a white marker.
        return QColor(Qt::white);
    }
    if (field == u"status") return done ? QColor(Qt::green) : QColor(Qt::yellow);
    // An invalid QColor means no marker colour.
    if (field == u"outdoor") return value("outdoor") > 0 ? QColor(Qt::gray) : QColor();
    // Example: a row without an order but with a project and time group 3 is billed, so its "."
    // turns green or red.
    const bool billed =
        value("orderid") > 0 || (value("projectid") > 0 && (group == 1 || group == 3));
    if (!billed) return {};
    // Only a read_order of exactly 1 counts as taken into an order.
    return value("read_order") == 1 ? QColor(Qt::green) : QColor(Qt::red);
}

}  // namespace

// Each column entry gives the field, its header and, for the hour columns, the display format.
CalendarRegListForm::CalendarRegListForm(QWidget* parent)
    : ListWindowBase(kWindowName, DM().CalendarTable(),
                     {{"timetype", "T"},
                      {"status", "S"},
                      {"calendar_initials", "Initialer"},
                      {"time_from", "Fra"},
                      {"time_to", "Til"},
                      {"outdoor", "."},
                      {"subject", "Tekst"},
                      {"hours", "Timer", kHours},
                      {"hours_50", "50%", kHours},
                      {"hours_100", "100%", kHours},
                      {"read_order", "."},
                      {"ordernumber", "Ordre"},
                      {"projectnumber", "Prosjekt"},
                      {"systemnumber", "System"},
                      {"assetnumber", "Utstyr"},
                      {"subassetid", "Utstyrdel"},
                      {"job", "Jobbnr."}},
                     parent) {
    setWindowTitle(QStringLiteral("Timeregistrering"));
    resize(980, 520);
    SetSearchColumn(QStringLiteral("subject"));
    // Opens the time window with no argument, so it shows the current row rather than a new one.
    SetRecordOpener([] { ShowWindow(QStringLiteral("CalendarRegDataForm")); });
    SetMarkerRule({QStringLiteral("timetype"), QStringLiteral("status"), QStringLiteral("outdoor"),
                   QStringLiteral("read_order")},
                  [](int row, const QString& field) { return Marker(row, field); });
    // The looked-up columns sort by their key.
    model()->SetSortHandler([](const QString& field) {
        // Example: a click on the "Ordre" header sorts by orderid. Fields not listed here sort by
        // themselves.
        const QString key = field == u"ordernumber"     ? QStringLiteral("orderid")
                            : field == u"projectnumber" ? QStringLiteral("projectid")
                            : field == u"systemnumber"  ? QStringLiteral("systemid")
                            : field == u"assetnumber"   ? QStringLiteral("assetid")
                                                        : field;
        SortCalendar(key);
    });

    // The period, above the grid; a click in either field chooses another.
    auto* period = new QWidget(this);
    auto* row = new QHBoxLayout(period);
    row->setContentsMargins(0, 0, 0, 0);
    periodFrom_ = new QLineEdit(period);
    periodFrom_->setObjectName(QStringLiteral("periodFrom"));
    periodTo_ = new QLineEdit(period);
    periodTo_->setObjectName(QStringLiteral("periodTo"));
    // The fields are read-only, so only the click that eventFilter catches changes them.
    for (QLineEdit* e : {periodFrom_, periodTo_}) {
        e->setReadOnly(true);
        e->setMaximumWidth(100);
        e->installEventFilter(this);
    }
    row->addWidget(new QLabel(QStringLiteral("Fra:"), period));
    row->addWidget(periodFrom_);
    row->addWidget(new QLabel(QStringLiteral("Til:"), period));
    row->addWidget(periodTo_);
    row->addStretch();
    // The period row goes to the top only when the base layout is a QVBoxLayout; otherwise it is
    // added to no layout.
    if (auto* column = qobject_cast<QVBoxLayout*>(layout())) column->insertWidget(0, period);

    // The context menu is the calendar list's; "Ny" and "Rediger" show the time window.
    menu_ = new CalendarListMenu(
        *this,
        {[] { ShowWindow(QStringLiteral("CalendarRegDataForm"), QStringLiteral("new")); },
         [] { ShowWindow(QStringLiteral("CalendarRegDataForm")); }, [this] { UpdateButtons(); }},
        false);
    // The state buttons, which may also be released, leaving neither of a pair down.
    toggles_ = {
        Toggle(QStringLiteral("Ikke utført"),
               [](bool down) {
                   // Released, "Ikke utført" turns the status filter off; pressed, it shows only
                   // rows that are not done.
                   CalendarState().statusFilterOn = down;
                   CalendarState().showDone = false;
               }),
        Toggle(QStringLiteral("Ferdig"),
               [](bool down) {
                   // Releasing "Ferdig" also turns the status filter off, leaving both buttons up.
                   CalendarState().statusFilterOn = down;
                   CalendarState().showDone = down;
               }),
        Toggle(QStringLiteral("Alle"), [](bool) { CalendarState().mineOnly = false; }),
        Toggle(QStringLiteral("Mine"),
               [](bool) {
                   // "Mine" ignores `down`: a click that releases it still sets the state, and
                   // UpdateButtons then checks it again. "Alle" clears mineOnly but does not set
                   // userLimitOn, so it only stays down once the limit is already on.
                   CalendarState().mineOnly = true;
                   CalendarState().userLimitOn = true;
               }),
        Toggle(QStringLiteral("Ikke anført"),
               [](bool down) {
                   CalendarState().readFilterOn = down;
                   CalendarState().showRead = false;
               }),
        Toggle(QStringLiteral("Anført"),
               [](bool down) {
                   CalendarState().readFilterOn = down;
                   CalendarState().showRead = down;
               }),
    };
    // Buttons only; their windows come with a later version.
    const struct {
        const char* text;
        const char* window;
    } later[] = {{"Jobbliste", "JobListForm"},
                 {"Sum", "CalendarRegSumForm"},
                 {"Utskrift", "CalendarRegPrintForm"}};
    for (const auto& b : later) {
        const QString window = QString::fromLatin1(b.window);
        // The command is taken off the grid right after it is added, as the toggles are.
        grid()->removeAction(AddCommand(QString::fromUtf8(b.text), QString::fromUtf8(b.text),
                                        QKeySequence(), [window] { ShowWindow(window); }));
    }
    AddRowCountField();
    // ShowList handles the by-name opening of this window with its argument.
    RegisterByName([this](const QString& argument) { ShowList(argument); });
    // Registered under a second name for related lists; the destructor unregisters it.
    RegisterWindow(QStringLiteral("CalendarRegListForm.related"), this,
                   [this](const QString& condition) { ShowRelated(condition); });
}

CalendarRegListForm::~CalendarRegListForm() {
    UnregisterWindow(QStringLiteral("CalendarRegListForm.related"), this);
}

QAction* CalendarRegListForm::Toggle(const QString& text, std::function<void(bool)> pressed) {
    // What the button does depends on whether it went down: told by `triggered` below.
    QAction* action = AddCommand(text, text, QKeySequence(), [] {});
    // Taken off the grid, so the toggle is offered only as a button.
    grid()->removeAction(action);
    action->setCheckable(true);
    // `triggered` carries the checked state after Qt has flipped it. The state is set first, then
    // the filter is reapplied and every button is resynced from the state.
    connect(action, &QAction::triggered, this, [this, pressed](bool down) {
        pressed(down);
        ApplyFilter();
    });
    return action;
}

void CalendarRegListForm::ApplyFilter() {
    // Rebuilds the calendar filter from the list state and the remembered condition.
    SetCalendarFilter(CalendarState().lastCalendarCondition);
    UpdateButtons();
}

void CalendarRegListForm::UpdateButtons() {
    const CalendarListState& st = CalendarState();
    // The order must match toggles_. Each pair is down only while its filter or limit is on, so
    // both buttons of a pair are up while it is off.
    const bool down[] = {st.statusFilterOn && !st.showDone, st.statusFilterOn && st.showDone,
                         st.userLimitOn && !st.mineOnly,    st.userLimitOn && st.mineOnly,
                         st.readFilterOn && !st.showRead,   st.readFilterOn && st.showRead};
    // Assumes all six toggles exist, one per entry of `down`.
    for (std::size_t i = 0; i < toggles_.size(); ++i) toggles_[i]->setChecked(down[i]);
    // Without the calendar right "A", "Alle" and "Mine" are disabled.
    const bool all = HasRight(QStringLiteral("calendar"), QLatin1Char('A'));
    for (QAction* a : {toggles_[kAllUsers], toggles_[kMine]}) a->setEnabled(all);
}

void CalendarRegListForm::ShowPeriod() {
    periodFrom_->setText(ScreenDate(Ctx().period().PeriodFrom()));
    periodTo_->setText(ScreenDate(Ctx().period().PeriodTo()));
}

void CalendarRegListForm::ShowList(const QString& argument) {
    // An empty argument resets the modes, the filters and the condition, and sets the period to
    // this week. "new" and "keep" leave the state as it stands.
    if (argument.isEmpty()) {
        CalendarListState& st = CalendarState();
        st.todoMode = false;
        st.timeMode = true;
        st.statusFilterOn = false;
        st.readFilterOn = false;
        st.lastCalendarCondition.clear();
        // The result of choosing the period is discarded.
        static_cast<void>(Ctx().period().SelectPeriod(Period::ThisWeek));
    }
    // A first show filters through showEvent. An already visible list is refiltered here instead.
    if (!isVisible())
        show();
    else
        ApplyFilter();
    raise();
    activateWindow();
    // The new registration opens only after the list has been raised, so the time window ends up
    // on top.
    if (argument == u"new") ShowWindow(QStringLiteral("CalendarRegDataForm"), argument);
}

void CalendarRegListForm::ShowRelated(const QString& condition) {
    CalendarListState& st = CalendarState();
    st.todoMode = false;
    st.timeMode = true;
    // The list's show applies the remembered condition: this one, in the list's period.
    st.lastCalendarCondition = condition;
    if (!isVisible())
        show();
    else
        ApplyFilter();
    raise();
    activateWindow();
}

void CalendarRegListForm::showEvent(QShowEvent* event) {
    ListWindowBase::showEvent(event);
    // Shows from the window system, such as a restore, skip the reload below.
    if (event->spontaneous()) return;
    // Clears the order table's filter; the result is discarded.
    static_cast<void>(DM().OrderTable().SetFilterSql(QString()));
    CalendarState().todoMode = false;
    SetCalendarFilter(CalendarState().lastCalendarCondition);
    ShowPeriod();
    Table& calendar = DM().CalendarTable();
    // The table is reopened only when it is not being edited; a row being edited is left as it is.
    if (!calendar.IsEditing()) DM().OpenTableWithRights(calendar, true, false);
    UpdateButtons();
    UpdateStatus();
    menu_->UpdateTransfer();
}

// A click in a period field chooses the period.
bool CalendarRegListForm::eventFilter(QObject* watched, QEvent* event) {
    // A press in either period field is consumed whether or not the dialog is accepted. Only an
    // accepted period refilters and redraws the fields.
    if ((watched == periodFrom_ || watched == periodTo_) &&
        event->type() == QEvent::MouseButtonPress) {
        if (ShowPeriodDialog(this)) {
            SetCalendarFilter(CalendarState().lastCalendarCondition);
            ShowPeriod();
        }
        return true;
    }
    return ListWindowBase::eventFilter(watched, event);
}

}  // namespace projects_ui
