/*
 * Builds the row of text-only tool buttons above a document's line grid and wires each one to a
 * line command. Add creates one QAction per button, with the hint as its text and tool tip and the
 * label as its icon text. It records the action in commands_, pairs it with its button in
 * buttons_, and also lists it in changing_ when the button writes lines. Command and Button find
 * entries by hint, and SetLocked enables or disables only the changing_ entries. Most closures
 * pass through linecommands::Run, so the grid's edited line is saved before the command runs. The
 * two calendar buttons start hidden until ShowCalendarButtons(true) is called.
 */
#include "sales/ui/ItemsButtonsFram.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>

#include "sales/LineBulk.h"
#include "sales/LineClipboard.h"
#include "sales/LineProducts.h"
#include "sales/WorkLines.h"
#include "sales/ui/LineCommands.h"
#include "sales/ui/LineGrid.h"

using namespace sales;

namespace sales_ui {

ItemsButtonsFram::ItemsButtonsFram(crm::DocumentKind kind, LineGrid* grid, QWidget* parent)
    : QWidget(parent), grid_(grid) {
    setObjectName(QStringLiteral("ItemsButtonsFram"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    // call turns an argument-free operation that returns a Status into a button closure that saves
    // the line first through Run; the Status the operation returns is thrown away here.
    auto call = [this](frame::Status (*operation)()) {
        return [this, operation] { linecommands::Run(grid_, [operation] { (void)operation(); }); };
    };
    using namespace linecommands;
    // The boolean argument marks buttons that write lines; only those are disabled by SetLocked.
    Add(QStringLiteral("Varedata"), QStringLiteral("Varedata for denne posten"), false,
        [this] { Run(grid_, [] { ShowLineProduct(); }); });
    Add(QStringLiteral("Lim inn"), QStringLiteral("Lim inn vareliste"), true, call(PasteLines));
    Add(QStringLiteral("Kopier"), QStringLiteral("Kopier vareliste"), false, call(CopyLines));
    Add(QStringLiteral("Klipp ut"), QStringLiteral("Klipp ut vareliste"), true, call(CutLines));
    // Not wrapped in Run: DeleteCurrentLine cancels the edited line itself instead of saving it
    // first, so a half-typed line is never saved just to be deleted.
    Add(QStringLiteral("Slett"), QStringLiteral("Slett post"), true,
        [kind] { DeleteCurrentLine(kind); });
    Add(QStringLiteral("Oppdater"), QStringLiteral("Oppdater status og summer varelisten"), false,
        [this] { Run(grid_, UpdateOpenDocumentTotals); });
    // Opens the product list directly, with no save of the edited line beforehand.
    Add(QStringLiteral("Vareregister"), QStringLiteral("Vareregister"), true, ShowProductRegister);
    Add(QStringLiteral("Varenr."), QStringLiteral("Legg inn varer med varenummer"), true,
        [this] { Run(grid_, OpenCodeLookup); });
    // The two calendar actions are kept in fields because ShowCalendarButtons toggles them by
    // pointer.
    fetchHours_ = Add(QStringLiteral("Hent timer"), QStringLiteral("Hent timer fra kalender"), true,
                      call(FetchHoursFromCalendar));
    enterHours_ = Add(QStringLiteral("Legg inn timer"), QStringLiteral("Legg inn timer"), false,
                      call(StartHoursEntry));
    Add(QStringLiteral("Legg til alle"), QStringLiteral("Legg til alle"), false,
        call(AppendAllLines));
    Add(QStringLiteral("Legg til denne"), QStringLiteral("Legg til denne"), false,
        call(AppendCurrentLine));
    Add(QStringLiteral("Tøm"), QStringLiteral("Tøm utklippsfilen"), false, call(EmptyClipboard));
    Add(QStringLiteral("Åpne"), QStringLiteral("Åpne utklippsfilen"), false, call(OpenClipboard));
    Add(QStringLiteral("%"), QStringLiteral("Gi samme rabatt på alle varelinjer"), true,
        call(SetSameDiscount));
    Add(QStringLiteral(".00"), QStringLiteral("Rund opp utpriser på all varelinjer"), true,
        call(RoundPricesUp));
    Add(QStringLiteral("Samle"), QStringLiteral("Samle alle like varelinjer"), true,
        [this] { Run(grid_, MergeAfterQuestion); });
    Add(QStringLiteral("Priser"), QStringLiteral("Oppdater priser på alle varelinjer"), true,
        call(UpdateAllLinesFromProducts));
    Add(QStringLiteral("i"), QStringLiteral("i"), false,
        [this] { Run(grid_, CopyTillTextToClipboard); });
    Add(QStringLiteral("Til vareregister"), QStringLiteral("Legg inn varelinje i vareregisteret"),
        false, [this] { Run(grid_, NewProductFromLine); });
    Add(QStringLiteral("0,-"), QStringLiteral("Sett utpris til null på alle varelinjer"), true,
        call(ZeroPrices));
    // Buttons are laid out in the order Add was called; the stretch after them keeps the row
    // packed to the left.
    for (const auto& [action, button] : buttons_) row->addWidget(button);
    row->addStretch();
    ShowCalendarButtons(false);
}

ItemsButtonsFram::~ItemsButtonsFram() = default;

QAction* ItemsButtonsFram::Add(const QString& label, const QString& hint, bool changesLines,
                               std::function<void()> run) {
    // The hint becomes the action's text, which is the key that Command and Button compare; the
    // label is only icon text, which is what ToolButtonTextOnly shows on the button.
    auto* action = new QAction(hint, this);
    action->setIconText(label);
    action->setToolTip(hint);
    // The closure is moved into the connection, and `this` is the connection's context, so the
    // slot disappears with the frame.
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    commands_.push_back(action);
    buttons_.emplace_back(action, button);
    // Only line-writing actions go here; SetLocked ignores the rest, so Kopier or Åpne stay usable
    // on a locked document.
    if (changesLines) changing_.push_back(action);
    return action;
}

// Linear search by hint; if two buttons share a hint, the one added first is returned.
QAction* ItemsButtonsFram::Command(const QString& hint) const {
    for (QAction* a : commands_)
        if (a->text() == hint) return a;
    return nullptr;
}

QToolButton* ItemsButtonsFram::Button(const QString& hint) const {
    for (const auto& [action, button] : buttons_)
        if (action->text() == hint) return button;
    return nullptr;
}

// Needs fetchHours_ and enterHours_ set, which the constructor does before its own call. Both the
// action and its button are toggled, and the button is found again through the action's hint.
void ItemsButtonsFram::ShowCalendarButtons(bool shown) {
    for (QAction* a : {fetchHours_, enterHours_}) {
        a->setVisible(shown);
        if (QToolButton* b = Button(a->text())) b->setVisible(shown);
    }
}

// Disabling an action also greys its tool button, because the button takes its state from its
// default action.
void ItemsButtonsFram::SetLocked(bool locked) {
    for (QAction* a : changing_) a->setEnabled(!locked);
}

}  // namespace sales_ui
