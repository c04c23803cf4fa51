/*
 * A row of ten tool buttons drives one dataset. Each click goes to Press, which calls the matching
 * dataset action and reports any failure that carries a text through ReportError. UpdateButtons
 * derives every button's enabled state from the dataset's state. It runs after each press and on
 * the AfterScroll and OnStateChange events subscribed in SetDataset. Buttons are found by their
 * Button enum index, so kButtons must stay in enum order.
 */
#include "ui/DbNavigator.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "db/Dataset.h"
#include "db/SaveConflict.h"
#include "frame/ErrorReport.h"

using namespace frame;
using namespace db;

namespace ui {

namespace {

struct ButtonDef {
    const char* text;
    const char* tip;
};

// Entry i is the label and tooltip of Button value i; the texts are UTF-8 and decoded in the
// constructor.
const ButtonDef kButtons[DbNavigator::ButtonCount] = {
    {"|<", "Første post"}, {"<", "Forrige post"}, {">", "Neste post"},   {">|", "Siste post"},
    {"+", "Ny post"},      {"-", "Slett post"},   {"✎", "Rediger post"}, {"✓", "Lagre"},
    {"✕", "Avbryt"},       {"↻", "Oppdater"},
};

}  // namespace

DbNavigator::DbNavigator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(kButtons[i].text));
        b->setToolTip(QString::fromUtf8(kButtons[i].tip));
        b->setAutoRaise(false);
        // i is captured by value so each button presses its own enum value.
        connect(b, &QToolButton::clicked, this, [this, i] { Press(static_cast<Button>(i)); });
        layout->addWidget(b);
        buttons_.push_back(b);
    }
    layout->addStretch();
    // With no dataset yet, every button starts disabled.
    UpdateButtons();
}

// Dropping the subscriptions keeps dataset events from reaching a destroyed navigator.
DbNavigator::~DbNavigator() { Detach(); }

void DbNavigator::SetDataset(Dataset* dataset) {
    // The old dataset's subscriptions are cleared before the new one is attached.
    Detach();
    dataset_ = dataset;
    if (dataset_) {
        auto update = [this](Dataset&) { UpdateButtons(); };
        subscriptions_.Keep(dataset_->AfterScroll().Add(update),
                            dataset_->OnStateChange().Add(update));
    }
    UpdateButtons();
}

void DbNavigator::Detach() { subscriptions_.Clear(); }

void DbNavigator::SetVisibleButtons(const std::vector<Button>& visible) {
    for (int i = 0; i < ButtonCount; ++i)
        buttons_[static_cast<std::size_t>(i)]->setVisible(
            std::find(visible.begin(), visible.end(), i) != visible.end());
}

void DbNavigator::UpdateButtons() {
    const bool active = dataset_ && dataset_->IsActive();
    const bool editing = active && dataset_->IsEditing();
    const bool writable = active && dataset_->CanModify();
    const bool hasRow = active && !dataset_->IsEmpty();
    // RecNo counts from 1. For example, on record 1 of 5 and not editing, First and Prior are
    // disabled while Next and Last are enabled. While editing, all four stay enabled even at the
    // ends.
    const bool notFirst = hasRow && (editing || dataset_->RecNo() > 1);
    const bool notLast = hasRow && (editing || dataset_->RecNo() < dataset_->RecordCount());
    button(First)->setEnabled(notFirst);
    button(Prior)->setEnabled(notFirst);
    button(Next)->setEnabled(notLast);
    button(Last)->setEnabled(notLast);
    button(Insert)->setEnabled(writable);
    // Delete needs a current row as well as a writable dataset.
    button(Delete)->setEnabled(writable && hasRow);
    // Edit is disabled while already editing; Post and Cancel are enabled only then.
    button(Edit)->setEnabled(writable && hasRow && !editing);
    button(Post)->setEnabled(editing);
    button(Cancel)->setEnabled(editing);
    // Refresh needs only an active dataset, even an empty one.
    button(Refresh)->setEnabled(active);
}

void DbNavigator::Press(Button which) {
    if (!dataset_) return;
    Dataset& d = *dataset_;
    // Moving fails quietly at either end; it fails loudly when the changes of the row being
    // left could not be saved (the dataset is still editing, its LastFailure says why).
    auto moved = [&d]() -> Status {
        if (d.IsEditing()) return d.LastFailure();
        return {};
    };
    // A default Status counts as success, so Cancel reports nothing.
    Status done;
    switch (which) {
        case First:
            d.First();
            done = moved();
            break;
        case Prior:
            d.Prior();
            done = moved();
            break;
        case Next:
            d.Next();
            done = moved();
            break;
        case Last:
            d.Last();
            done = moved();
            break;
        case Insert:
            done = d.Insert();
            break;
        case Delete:
            done = DeleteOrAsk(d);
            break;
        case Edit:
            done = d.Edit();
            break;
        case Post:
            done = PostOrAsk(d);
            break;
        case Cancel:
            d.Cancel();
            break;
        case Refresh:
            done = d.Refresh();
            break;
        case ButtonCount:
            break;
    }
    // A refusal without a text (a "no" to a question) says nothing.
    if (!done && !done.error().text.isEmpty()) ReportError(done.error());
    // Buttons are recomputed after every press, even when no dataset event fired.
    UpdateButtons();
}

}  // namespace ui
