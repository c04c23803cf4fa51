/*
 * Builds the line menu shared by the document grids and keeps the line-changing entries enabled or
 * disabled to match a lock. Every entry goes through Add, which gives it a widget-level shortcut,
 * records it in commands_ and, when it changes lines, also in changing_. SetLocked and the menu's
 * aboutToShow signal both end in UpdateForCurrentLine, which works out the package-expand entry
 * from the lock and the current line.
 */
#include "sales/ui/LineMenu.h"

#include "frame/WindowRegistry.h"
#include "sales/LineBulk.h"
#include "sales/LineClipboard.h"
#include "sales/LineProducts.h"
#include "sales/WorkLines.h"
#include "sales/ui/LineCommands.h"
#include "sales/ui/LineGrid.h"

using namespace frame;
using namespace sales;

namespace sales_ui {

LineMenu::LineMenu(crm::DocumentKind kind, LineGrid* grid, QWidget* parent)
    : QMenu(parent), grid_(grid) {
    setObjectName(QStringLiteral("lineMenu"));
    using namespace linecommands;
    // The modifier is cast to a key value so that OR-ing it with a key, as in ctrl |
    // Qt::Key_Delete, gives one combined key code for QKeySequence.
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    // Turns a parameterless function that returns frame::Status into an entry handler that runs it
    // through Run on grid_ and throws the status away; the entries that Report their status are
    // written out in full instead.
    auto call = [this](frame::Status (*operation)()) {
        return [this, operation] { Run(grid_, [operation] { (void)operation(); }); };
    };
    // The fourth argument marks the entry as changing lines, so SetLocked disables it while the
    // lines are locked.
    Add(this, QStringLiteral("Slett vare"), QKeySequence(ctrl | Qt::Key_Delete), true,
        [kind] { DeleteCurrentLine(kind); });
    Add(this, QStringLiteral("Varedata"), QKeySequence(ctrl | Qt::Key_Return), false,
        [this] { Run(grid_, [] { ShowLineProduct(); }); });
    // Entries of this submenu are also recorded in commands_, so Command and ShortcutCommands find
    // them as well.
    QMenu* list = addMenu(QStringLiteral("Vareliste"));
    Add(list, QStringLiteral("Kopier"), QKeySequence(), false, call(CopyLines));
    Add(list, QStringLiteral("Lim inn"), QKeySequence(), true, call(PasteLines));
    Add(list, QStringLiteral("Slett"), QKeySequence(), true, call(DeleteAllLines));
    Add(list, QStringLiteral("Klipp ut"), QKeySequence(), true, call(CutLines));
    Add(this, QStringLiteral("Oppdater status og summer vareliste"), QKeySequence(Qt::Key_F5),
        false, [this] { Run(grid_, UpdateOpenDocumentTotals); });
    addSeparator();
    Add(this, QStringLiteral("Sett samme rabatt på alle varelinje"), QKeySequence(), true,
        call(SetSameDiscount));
    Add(this, QStringLiteral("Rund av utpriser på alle varelinjer"), QKeySequence(), true,
        call(RoundPricesUp));
    Add(this, QStringLiteral("Oppdater vare"), QKeySequence(ctrl | Qt::Key_F5), true,
        [this] { Run(grid_, [] { Report(RefreshLineFromProduct()); }); });
    Add(this, QStringLiteral("Oppdater alle varer"),
        QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F5)), true,
        call(UpdateAllLinesFromProducts));
    Add(this, QStringLiteral("Legg til arbeid i pris"), QKeySequence(), true,
        [this] { Run(grid_, [] { Report(AddWorkToLine()); }); });
    Add(this, QStringLiteral("Legg til arbeid i alle varelinjer"), QKeySequence(), true,
        call(AddWorkToAllLines));
    // The action is kept so that UpdateForCurrentLine can enable it only on a package's line.
    expand_ = Add(this, QStringLiteral("Ekspandér pakke til varelinjer"), QKeySequence(), true,
                  call(ExpandCurrentLine));
    addSeparator();
    Add(this, QStringLiteral("Hent inn vare med varenummer"), QKeySequence(Qt::Key_F11), true,
        [this] { Run(grid_, OpenCodeLookup); });
    Add(this, QStringLiteral("Vareregister"), QKeySequence(Qt::Key_F12), true, ShowProductRegister);
    // When TerminalTarget(kind) is 0 the entry is hidden, yet it stays in commands_ and changing_
    // with its F4 shortcut.
    Add(this, QStringLiteral("Les inn fra Håndterminal"), QKeySequence(Qt::Key_F4), true, [kind] {
        ShowTerminalImport(kind);
    })->setVisible(TerminalTarget(kind) != 0);
    Add(this, QStringLiteral("Hent timer fra kalender"), QKeySequence(), true,
        call(FetchHoursFromCalendar));
    addSeparator();
    Add(this, QStringLiteral("Hovedmeny"), QKeySequence(Qt::Key_F10), false,
        [] { ShowWindow(QStringLiteral("MainWindow")); });
    // Each time the menu opens, the expand entry is worked out again for the line that is current
    // then.
    connect(this, &QMenu::aboutToShow, this, &LineMenu::UpdateForCurrentLine);
}

LineMenu::~LineMenu() = default;

QAction* LineMenu::Add(QMenu* menu, const QString& caption, const QKeySequence& key,
                       bool changesLines, std::function<void()> run) {
    QAction* action = menu->addAction(caption);
    // Shown in the menu; the grid runs it while it has the focus.
    action->setShortcut(key);
    // With Qt::WidgetShortcut the key fires only while a widget holding the action has the focus,
    // not anywhere in the window.
    action->setShortcutContext(Qt::WidgetShortcut);
    // The handler is moved into the lambda, and `this` as the context ends the connection when the
    // menu is destroyed.
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    commands_.push_back(action);
    if (changesLines) changing_.push_back(action);
    return action;
}

// A linear search for an exact caption match; the first match in creation order wins.
QAction* LineMenu::Command(const QString& caption) const {
    for (QAction* a : commands_)
        if (a->text() == caption) return a;
    return nullptr;
}

// Keeps creation order and leaves out the entries made with an empty QKeySequence().
std::vector<QAction*> LineMenu::ShortcutCommands() const {
    std::vector<QAction*> out;
    for (QAction* a : commands_)
        if (!a->shortcut().isEmpty()) out.push_back(a);
    return out;
}

void LineMenu::SetLocked(bool locked) {
    // locked_ must be set before UpdateForCurrentLine, which reads it.
    locked_ = locked;
    for (QAction* a : changing_) a->setEnabled(!locked);
    // The expand entry is also in changing_, so unlocking enables it first; this call then
    // disables it again when the current line is not a package.
    UpdateForCurrentLine();
}

// Enabled only when both conditions hold: unlocked and on a package's line.
void LineMenu::UpdateForCurrentLine() { expand_->setEnabled(!locked_ && CurrentLineIsPackage()); }

}  // namespace sales_ui
