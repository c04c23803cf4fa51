/*
 * Adds the commands the account and entry lists share, in one fixed order with separators, and
 * puts the period fields under the grid. The caller's PeriodListActions supplies the "Ny" text and
 * the callbacks, while "Rediger" and "Slett" act on the list itself. The returned fields belong to
 * the list and run the same choosePeriod callback as "Etter dato ...".
 */
#include "accounts/ui/PeriodListCommands.h"

#include <QAction>
#include <QVBoxLayout>

#include "accounts/ui/PeriodFields.h"
#include "ui/ListWindow.h"

using namespace ui;

namespace accounts_ui {

PeriodFields* AddPeriodListCommands(ListWindowBase& list, const PeriodListActions& run) {
    // Qt::CTRL is a modifier, cast to a key so it can be joined with keys into a QKeySequence.
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    list.AddCommand("Ny", run.newButton, QKeySequence(ctrl | Qt::Key_N), run.add);
    QAction* edit = list.AddCommand(
        "Rediger", "Rediger", QKeySequence(ctrl | Qt::Key_Return), [&list] { list.OpenRecord(); },
        false);
    // Replaces the single shortcut so both the main Return key and the keypad Enter open the
    // record.
    edit->setShortcuts({QKeySequence(ctrl | Qt::Key_Return), QKeySequence(ctrl | Qt::Key_Enter)});
    list.AddCommand(
        "Slett", "Slett", QKeySequence(ctrl | Qt::Key_Delete), [&list] { list.DeleteRecord(); },
        false);
    list.AddCommand("Oppdater", "Oppdater", QKeySequence(Qt::Key_F5), run.refresh);
    list.AddMenuSeparator();
    list.AddCommand("Filtrer etter ...", "Filter", QKeySequence(ctrl | Qt::Key_F), run.search);
    list.AddCommand("Etter dato ...", "Etter dato ...", QKeySequence(), run.choosePeriod, false);
    list.AddCommand("Vis alle", "Vis alle", QKeySequence(ctrl | Qt::Key_A), run.showAll);
    list.AddMenuSeparator();
    auto* period = new PeriodFields(run.choosePeriod, &list);
    // Between the grid and the status bar.
    if (auto* box = qobject_cast<QVBoxLayout*>(list.layout()))
        box->insertWidget(box->count() - 1, period);
    return period;
}

}  // namespace accounts_ui
