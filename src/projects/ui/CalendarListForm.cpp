// The calendar list and its commands, on the calendar's rules and filters.
#include "projects/ui/CalendarListForm.h"

#include <QActionGroup>
#include <QMenu>
#include <QShowEvent>
#include <QTableView>

#include "crm/RelatedLists.h"
#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "frame/WindowRegistry.h"
#include "projects/CalendarFilters.h"
#include "projects/CalendarRules.h"
#include "projects/ui/HourLists.h"
#include "sales/WorkLines.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace projects;
using namespace sales;

namespace projects_ui {

namespace {
const QString kFromColumn = QStringLiteral("time_from");

// The to-do window in to-do mode, else the appointment window.
void ShowEntryWindow() {
    ShowWindow(CalendarState().todoMode ? QStringLiteral("CalendarTodoDataForm")
                                        : QStringLiteral("CalendarDataForm"));
}

int CurrentOrderId() {
    Table& calendar = DM().CalendarTable();
    if (!calendar.IsActive() || calendar.IsEmpty()) return 0;
    return static_cast<int>(calendar.AsInteger(QStringLiteral("orderid")));
}
}  // namespace

CalendarListForm::CalendarListForm(QWidget* parent)
    : ListWindowBase(QStringLiteral("CalendarListForm"), DM().CalendarTable(),
                     {{kFromColumn, "Fra"},
                      {"calendar_initials", "Eier"},
                      {"subject", "Emne"},
                      {"location", "Sted"}},
                     parent) {
    setWindowTitle(QStringLiteral("Kalender"));
    resize(720, 460);
    SetSearchColumn(QStringLiteral("subject"));
    model()->SetSortHandler([](const QString& field) { SortCalendar(field); });
    SetRecordOpener([] { ShowEntryWindow(); });

    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    AddCommand("Ny", "Ny oppføring", QKeySequence(ctrl | Qt::Key_N), [this] { NewEntry(); });
    QAction* edit = AddCommand(
        "Rediger", "Rediger", QKeySequence(ctrl | Qt::Key_Return), [this] { EditEntry(); }, false);
    edit->setShortcuts({QKeySequence(ctrl | Qt::Key_Return), QKeySequence(ctrl | Qt::Key_Enter)});
    AddCommand(
        "Rediger som timeregistrering", "Rediger som timeregistrering", QKeySequence(),
        [] { ShowWindow(QStringLiteral("CalendarRegDataForm")); }, false);
    AddCommand(
        "Slett", "Slett", QKeySequence(ctrl | Qt::Key_Delete), [this] { DeleteRecord(); }, false);
    AddCommand("Oppdater", "Oppdater", QKeySequence(Qt::Key_F5), [this] { RefreshEntries(); });

    QMenu* filter = AddSubMenu(QStringLiteral("Filter"));
    AddFilter(
        filter, "Filtrer etter ..", "Filter", QKeySequence(ctrl | Qt::Key_F),
        [] { AskAndSearchCalendar(); }, true);
    open_ = AddFilter(
        filter, "Ikke utført", "Ikke utført", QKeySequence(),
        [] { FilterCalendar(CalendarFilter::Open); }, true);
    done_ = AddFilter(
        filter, "Utført", "Utført", QKeySequence(), [] { FilterCalendar(CalendarFilter::Done); },
        true);
    const struct {
        const char* text;
        CalendarFilter filter;
    } fixed[] = {
        {"Mine ikke utført", CalendarFilter::MineOpen},
        {"Ikke anført", CalendarFilter::NotTransferred},
        {"Anført", CalendarFilter::Transferred},
        {"Timearbeid og tillegg", CalendarFilter::Billable},
        {"Vedlikeholdsjobber", CalendarFilter::Maintenance},
    };
    for (const auto& f : fixed)
        AddFilter(
            filter, QString::fromUtf8(f.text), QString::fromUtf8(f.text), QKeySequence(),
            [which = f.filter] { FilterCalendar(which); }, false);
    mine_ = AddFilter(
        filter, "Alle mine", "Mine", QKeySequence(),
        [] { FilterCalendar(CalendarFilter::AllMine); }, true);
    AddFilter(
        filter, "Publisert", "Publisert", QKeySequence(),
        [] { FilterCalendar(CalendarFilter::Published); }, false);
    AddFilter(
        filter, "Fravær", "Fravær", QKeySequence(), [] { FilterCalendar(CalendarFilter::Absence); },
        false);
    AddFilter(
        filter, "Vis alle", "Vis alle", QKeySequence(ctrl | Qt::Key_A),
        [] { FilterCalendar(CalendarFilter::ShowAll); }, true);
    // "Alle" is a button only.
    all_ = AddCommand("Alle", "Alle", QKeySequence(), [this] {
        FilterCalendar(CalendarFilter::AllUsers);
        UpdateStateButtons();
    });
    grid()->removeAction(all_);
    auto* people = new QActionGroup(this);
    people->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    auto* status = new QActionGroup(this);
    status->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* a : {mine_, all_}) {
        a->setCheckable(true);
        people->addAction(a);
    }
    for (QAction* a : {open_, done_}) {
        a->setCheckable(true);
        status->addAction(a);
    }

    AddMenuSeparator();
    transfer_ = AddCommand(
        "Hent til ordre", "Hent til ordre", QKeySequence(), [this] { TransferToOrder(); }, false);
    AddLaterVersionCommand(QStringLiteral("Timeoversikt"));
    AddCommand(
        "Filtrer på ordrenummer", "Filtrer på ordrenummer", QKeySequence(),
        [] { ShowOrderHours(CurrentOrderId()); }, false);
    AddCommand(
        "Timer fordelt på prosjekt", "Timer fordelt på prosjekt", QKeySequence(),
        [] { ShowHoursPerProject(); }, false);
    AddCommand(
        "Timer fordelt på  ordre", "Timer fordelt på  ordre", QKeySequence(),
        [] { ShowHoursPerOrder(); }, false);
    AddMenuSeparator();
    AddCommand(
        "Hovedmeny", "Hovedmeny", QKeySequence(Qt::Key_F10),
        [] { ShowWindow(QStringLiteral("MainWindow")); }, false);

    RegisterByName([this](const QString& argument) { ShowList(argument); });
    crm::RegisterRelatedList(crm::RelatedList::Calendar,
                             [this](const QString& condition) { ShowWithCondition(condition); });
}

CalendarListForm::~CalendarListForm() { crm::RegisterRelatedList(crm::RelatedList::Calendar, {}); }

QAction* CalendarListForm::AddFilter(QMenu* menu, const QString& menuText,
                                     const QString& buttonText, const QKeySequence& key,
                                     std::function<void()> run, bool button) {
    QAction* action = AddCommand(
        menuText, buttonText, key,
        [this, run = std::move(run)] {
            run();
            UpdateStateButtons();
        },
        button);
    grid()->removeAction(action);
    menu->addAction(action);
    return action;
}

void CalendarListForm::ShowList(const QString& argument) {
    CalendarListState& s = CalendarState();
    s.todoMode = argument == QLatin1String("todo");
    s.timeMode = false;
    s.statusFilterOn = !s.todoMode;
    s.readFilterOn = false;
    if (isVisible())
        Apply();
    else
        show();  // applies the filter
    raise();
    activateWindow();
}

void CalendarListForm::ShowWithCondition(const QString& condition) {
    if (!isVisible()) show();
    SetCalendarFilter(condition);
    UpdateStateButtons();
    raise();
    activateWindow();
}

void CalendarListForm::Apply() {
    const bool todo = CalendarState().todoMode;
    setWindowTitle(todo ? QStringLiteral("TODO") : QStringLiteral("Kalender"));
    grid()->setColumnHidden(model()->ColumnOf(kFromColumn), todo);
    SetCalendarFilter(QString());
    Table& calendar = DM().CalendarTable();
    DM().OpenTableWithRights(calendar, false, false);
    Query& users = DM().LookupQuery(Lookup::Users);
    if (!users.IsActive()) OkOrReport(users.Open());
    UpdateStateButtons();
    UpdateTransfer();
}

void CalendarListForm::UpdateTransfer() {
    const QString caption = TransferHoursCaption();
    transfer_->setVisible(!caption.isEmpty());
    if (!caption.isEmpty()) transfer_->setText(caption);
}

int CalendarListForm::TransferToOrder() {
    const Result<int> taken = TransferHoursToOrder();
    if (!taken) {
        ReportError(taken.error());
        return 0;
    }
    UpdateStateButtons();
    return *taken;
}

void CalendarListForm::changeEvent(QEvent* event) {
    ListWindowBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) UpdateTransfer();
}

void CalendarListForm::showEvent(QShowEvent* event) {
    ListWindowBase::showEvent(event);
    if (event->spontaneous()) return;
    Apply();
}

void CalendarListForm::UpdateStateButtons() {
    const CalendarListState& s = CalendarState();
    mine_->setChecked(s.userLimitOn && s.mineOnly);
    all_->setChecked(s.userLimitOn && !s.mineOnly);
    done_->setChecked(s.statusFilterOn && s.showDone);
    open_->setChecked(s.statusFilterOn && !s.showDone);
}

bool CalendarListForm::NewEntry() { return NewRecord(); }

bool CalendarListForm::OpenForNew() {
    Table& calendar = DM().CalendarTable();
    return calendar.IsActive() || DM().OpenTableWithRights(calendar, false, false);
}

void CalendarListForm::ShowNewRecord() { ShowEntryWindow(); }

void CalendarListForm::EditEntry() { ShowWindow(QStringLiteral("CalendarDataForm")); }

bool CalendarListForm::RefreshEntries() {
    Table& calendar = DM().CalendarTable();
    if (!calendar.IsActive()) return DM().OpenTableWithRights(calendar, false, false);
    return OkOrReport(calendar.Refresh());
}

}  // namespace projects_ui
