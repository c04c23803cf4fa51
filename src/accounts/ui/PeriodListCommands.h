#pragma once

#include <QString>
#include <functional>

namespace ui {
class ListWindowBase;
}

namespace accounts_ui {

class PeriodFields;

// What the account and entry lists' shared commands run.
struct PeriodListActions {
    QString newButton;  // the button text of "Ny" ("Ny konto")
    std::function<void()> add, refresh, search, choosePeriod, showAll;
};

// The commands the account and entry lists share: "Ny" (Ctrl+N), "Rediger" (Ctrl+Enter),
// "Slett" (Ctrl+Del), "Oppdater" (F5), "Filtrer etter ..." (Ctrl+F, button "Filter"),
// "Etter dato ...", "Vis alle" (Ctrl+A); and the period fields under the grid, whose click
// chooses the period. The period fields.
PeriodFields* AddPeriodListCommands(ui::ListWindowBase& list, const PeriodListActions& actions);

}  // namespace accounts_ui
