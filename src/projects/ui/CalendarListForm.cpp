// The calendar list and its commands, on the calendar's rules and filters.
#include "projects/ui/CalendarListForm.h"

#include <QActionGroup>
#include <QShowEvent>
#include <QTableView>

#include "crm/RelatedLists.h"
#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "frame/WindowRegistry.h"
#include "projects/CalendarFilters.h"
#include "projects/CalendarRules.h"
#include "projects/ui/CalendarListMenu.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace projects;

namespace projects_ui {

namespace {
// This column is both a grid column and the one hidden in to-do mode.
const QString kFromColumn = QStringLiteral("time_from");

// The to-do window in to-do mode, else the appointment window.
void ShowEntryWindow() {
    ShowWindow(CalendarState().todoMode ? QStringLiteral("CalendarTodoDataForm")
                                        : QStringLiteral("CalendarDataForm"));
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
    // Clicking a column header sorts through SortCalendar instead of the model's own sort.
    model()->SetSortHandler([](const QString& field) { SortCalendar(field); });
    SetRecordOpener([] { ShowEntryWindow(); });

    // The hooks tie the shared menu to this list. With `true`, its "Ikke utført", "Utført" and
    // "Mine" entries become checkable buttons, which UpdateStateButtons sets after each filter
    // command.
    menu_ = new CalendarListMenu(
        *this, {[this] { NewEntry(); }, [this] { EditEntry(); }, [this] { UpdateStateButtons(); }},
        true);
    // "Alle" is a button only; it and "Mine" are one group.
    all_ = AddCommand("Alle", "Alle", QKeySequence(), [this] {
        FilterCalendar(CalendarFilter::AllUsers);
        UpdateStateButtons();
    });
    // Removing the action from the grid keeps "Alle" out of the context menu.
    grid()->removeAction(all_);
    all_->setCheckable(true);
    auto* people = new QActionGroup(this);
    // ExclusiveOptional allows at most one of "Mine"/"Alle" to be checked and also allows neither,
    // which is the state while no user limit is on.
    people->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    people->addAction(menu_->mine());
    people->addAction(all_);

    RegisterByName([this](const QString& argument) { ShowList(argument); });
    // While this list exists, a contact's calendar entries are shown here. The destructor
    // registers an empty function, so the calendar list is no longer offered after the window is
    // gone.
    crm::RegisterRelatedList(crm::RelatedList::Calendar,
                             [this](const QString& condition) { ShowWithCondition(condition); });
}

CalendarListForm::~CalendarListForm() { crm::RegisterRelatedList(crm::RelatedList::Calendar, {}); }

void CalendarListForm::ShowList(const QString& argument) {
    CalendarListState& s = CalendarState();
    s.todoMode = argument == QLatin1String("todo");
    s.timeMode = false;
    s.statusFilterOn = !s.todoMode;
    s.readFilterOn = false;
    // A show() on a visible window sends no show event, so Apply is called directly there.
    if (isVisible())
        Apply();
    else
        show();  // applies the filter
    raise();
    activateWindow();
}

void CalendarListForm::ShowWithCondition(const QString& condition) {
    // Showing runs Apply, which clears any extra condition. The condition must therefore be set
    // afterwards; set first, it would be wiped. An already visible list keeps its other filters.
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
    // The filter is rebuilt with an empty extra condition.
    SetCalendarFilter(QString());
    Table& calendar = DM().CalendarTable();
    DM().OpenTableWithRights(calendar, false, false);
    Query& users = DM().LookupQuery(Lookup::Users);
    if (!users.IsActive()) OkOrReport(users.Open());
    UpdateStateButtons();
    menu_->UpdateTransfer();
}

void CalendarListForm::showEvent(QShowEvent* event) {
    ListWindowBase::showEvent(event);
    if (event->spontaneous()) return;
    Apply();
}

void CalendarListForm::UpdateStateButtons() {
    const CalendarListState& s = CalendarState();
    // Each button is checked only while its filter is on. For example, with userLimitOn false
    // neither "Mine" nor "Alle" is checked.
    menu_->mine()->setChecked(s.userLimitOn && s.mineOnly);
    all_->setChecked(s.userLimitOn && !s.mineOnly);
    menu_->done()->setChecked(s.statusFilterOn && s.showDone);
    menu_->open()->setChecked(s.statusFilterOn && !s.showDone);
}

bool CalendarListForm::NewEntry() { return NewRecord(); }

// An open table is used as it is; only a closed one is opened by the user's rights.
bool CalendarListForm::OpenForNew() {
    Table& calendar = DM().CalendarTable();
    return calendar.IsActive() || DM().OpenTableWithRights(calendar, false, false);
}

void CalendarListForm::ShowNewRecord() { ShowEntryWindow(); }

// "Rediger" always opens the appointment window, whatever the mode.
void CalendarListForm::EditEntry() { ShowWindow(QStringLiteral("CalendarDataForm")); }

void CalendarListForm::UpdateTransfer() { menu_->UpdateTransfer(); }

int CalendarListForm::TransferToOrder() { return menu_->TransferToOrder(); }

}  // namespace projects_ui
