// The context menu of the calendar list and the time list, on the calendar's filters and the
// transfer of hours into the open order.
#include "projects/ui/CalendarListMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QTableView>

#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "frame/WindowRegistry.h"
#include "projects/CalendarFilters.h"
#include "projects/CalendarRules.h"
#include "projects/ui/HourLists.h"
#include "sales/WorkLines.h"
#include "ui/ListWindow.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace projects;
using namespace sales;

namespace projects_ui {

namespace {
// Gives 0 when the calendar is closed or empty. Otherwise it gives the current row's orderid,
// narrowed to int.
int CurrentOrderId() {
    Table& calendar = DM().CalendarTable();
    if (!calendar.IsActive() || calendar.IsEmpty()) return 0;
    return static_cast<int>(calendar.AsInteger(QStringLiteral("orderid")));
}
}  // namespace

CalendarListMenu::CalendarListMenu(ListWindowBase& list, Hooks hooks, bool stateButtons)
    : QObject(&list), window_(&list), grid_(list.grid()), hooks_(std::move(hooks)) {
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    list.AddCommand("Ny", "Ny oppføring", QKeySequence(ctrl | Qt::Key_N), [this] { hooks_.add(); });
    QAction* edit = list.AddCommand(
        "Rediger", "Rediger", QKeySequence(ctrl | Qt::Key_Return), [this] { hooks_.edit(); },
        false);
    // Both the main Return key and the keypad Enter key open the entry.
    edit->setShortcuts({QKeySequence(ctrl | Qt::Key_Return), QKeySequence(ctrl | Qt::Key_Enter)});
    list.AddCommand(
        "Rediger som timeregistrering", "Rediger som timeregistrering", QKeySequence(),
        [] { ShowWindow(QStringLiteral("CalendarRegDataForm")); }, false);
    list.AddCommand(
        "Slett", "Slett", QKeySequence(ctrl | Qt::Key_Delete), [&list] { list.DeleteRecord(); },
        false);
    list.AddCommand("Oppdater", "Oppdater", QKeySequence(Qt::Key_F5),
                    [] { DM().OpenTableWithRights(DM().CalendarTable(), true, false); });

    // The filters live in the submenu; those that are buttons too keep their button.
    QMenu* filters = list.AddSubMenu(QStringLiteral("Filter"));
    // Each filter command runs its filter and then the list's stateChanged hook, if one is set. It
    // is taken off the grid's own actions and put into the "Filter" submenu, so it appears there
    // and, when `button` is true, as a button.
    auto add = [&](const QString& menuText, const QString& buttonText, const QKeySequence& key,
                   std::function<void()> run, bool button) {
        QAction* action = list.AddCommand(
            menuText, buttonText, key,
            [this, run = std::move(run)] {
                run();
                if (hooks_.stateChanged) hooks_.stateChanged();
            },
            button);
        list.grid()->removeAction(action);
        filters->addAction(action);
        return action;
    };
    // Builds a command that runs FilterCalendar with the bound filter.
    auto filter = [](CalendarFilter which) { return [which] { FilterCalendar(which); }; };
    add(
        "Filtrer etter ..", "Filter", QKeySequence(ctrl | Qt::Key_F),
        [] { AskAndSearchCalendar(); }, true);
    // open_, done_ and mine_ are kept so the list can check them from its state.
    open_ = add("Ikke utført", "Ikke utført", QKeySequence(), filter(CalendarFilter::Open),
                stateButtons);
    done_ = add("Utført", "Utført", QKeySequence(), filter(CalendarFilter::Done), stateButtons);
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
        add(QString::fromUtf8(f.text), QString::fromUtf8(f.text), QKeySequence(), filter(f.filter),
            false);
    // Only the button text depends on `stateButtons`; the menu text is "Alle mine" either way.
    mine_ = add("Alle mine", stateButtons ? QStringLiteral("Mine") : QStringLiteral("Alle mine"),
                QKeySequence(), filter(CalendarFilter::AllMine), stateButtons);
    add("Publisert", "Publisert", QKeySequence(), filter(CalendarFilter::Published), false);
    add("Fravær", "Fravær", QKeySequence(), filter(CalendarFilter::Absence), false);
    add("Vis alle", "Vis alle", QKeySequence(ctrl | Qt::Key_A), filter(CalendarFilter::ShowAll),
        true);
    // In the status group "Ikke utført" and "Utført" are never checked together, but both may be
    // off. "Alle mine" is checkable but grouped by the list that owns it.
    if (stateButtons) {
        for (QAction* a : {open_, done_, mine_}) a->setCheckable(true);
        auto* status = new QActionGroup(this);
        status->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        status->addAction(open_);
        status->addAction(done_);
    }

    list.AddMenuSeparator();
    // transfer_ is kept so UpdateTransfer can show, hide and rename it.
    transfer_ = list.AddCommand(
        "Hent til ordre", "Hent til ordre", QKeySequence(), [this] { TransferToOrder(); }, false);
    list.AddCommand(
        "Timeoversikt", "Timeoversikt", QKeySequence(),
        [] { ShowWindow(QStringLiteral("CalendarRegSumForm")); }, false);
    list.AddCommand(
        "Filtrer på ordrenummer", "Filtrer på ordrenummer", QKeySequence(),
        [] { ShowOrderHours(CurrentOrderId()); }, false);
    list.AddCommand(
        "Timer fordelt på prosjekt", "Timer fordelt på prosjekt", QKeySequence(),
        [] { ShowHoursPerProject(); }, false);
    list.AddCommand(
        "Timer fordelt på  ordre", "Timer fordelt på  ordre", QKeySequence(),
        [] { ShowHoursPerOrder(); }, false);
    list.AddMenuSeparator();
    list.AddCommand(
        "Hovedmeny", "Hovedmeny", QKeySequence(Qt::Key_F10),
        [] { ShowWindow(QStringLiteral("MainWindow")); }, false);
    // The caption is set once here, then again each time the list is activated or the grid's menu
    // opens.
    UpdateTransfer();
    window_->installEventFilter(this);
    grid_->installEventFilter(this);
}

// An empty caption hides "Hent til ordre". Otherwise the text shown is the caption.
void CalendarListMenu::UpdateTransfer() {
    const QString caption = TransferHoursCaption();
    transfer_->setVisible(!caption.isEmpty());
    if (!caption.isEmpty()) transfer_->setText(caption);
}

// A failed transfer is reported and gives 0, without the stateChanged hook. On success the hook
// runs before the count of lines made is returned.
int CalendarListMenu::TransferToOrder() {
    const Result<int> taken = TransferHoursToOrder();
    if (!taken) {
        ReportError(taken.error());
        return 0;
    }
    if (hooks_.stateChanged) hooks_.stateChanged();
    return *taken;
}

bool CalendarListMenu::eventFilter(QObject* watched, QEvent* event) {
    // ActivationChange is also sent when the window loses activation, so the refresh happens only
    // when it has just become active.
    const bool activated = watched == window_ && event->type() == QEvent::ActivationChange &&
                           window_->isActiveWindow();
    if (activated || (watched == grid_ && event->type() == QEvent::ContextMenu)) UpdateTransfer();
    // The event is never consumed, so the context menu still opens, with the caption already
    // updated.
    return QObject::eventFilter(watched, event);
}

}  // namespace projects_ui
