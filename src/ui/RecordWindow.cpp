/*
 * Builds the shared record window. The constructor registers the edit and navigation commands in a
 * CommandSet, lays out their buttons on a tool row ending in a stretch, and subscribes to the
 * dataset's state-change and after-scroll events so that the caption and the enabled commands
 * follow the record. Move and NewRecord call CanLeaveRecord and then SaveRecord before touching
 * the dataset. Saving and deleting go through PostOrAsk and DeleteOrAsk, and only failures that
 * carry text are reported. Field factories name each bound edit after its column; Field and
 * FieldCaption find the edits by that name.
 */
#include "ui/RecordWindow.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "db/Dataset.h"
#include "db/SaveConflict.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "ui/DbDateEdit.h"
#include "ui/DbFieldLink.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/DetailSlider.h"

using namespace frame;
using namespace db;

namespace ui {

RecordWindowBase::RecordWindowBase(const QString& windowName, const QString& title,
                                   Dataset& dataset, QWidget* parent)
    : WindowBase<QDialog>(windowName, parent), dataset_(&dataset), title_(title), commands_(this) {
    // Holding Ctrl as a Qt::Key lets ctrl | Qt::Key_S combine as plain integers into one key code
    // for QKeySequence.
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    save_ = commands_.Add("Lagre", "Lagre", QKeySequence(ctrl | Qt::Key_S), [this] { Save(); });
    cancel_ =
        commands_.Add("Avbryt", "Avbryt", QKeySequence(ctrl | Qt::Key_Z), [this] { CancelEdit(); });
    add_ = commands_.Add("Ny", "Ny", QKeySequence(ctrl | Qt::Key_N), [this] { NewRecord(); });
    remove_ = commands_.Add("Slett", "Slett", QKeySequence(ctrl | Qt::Key_Delete),
                            [this] { DeleteRecord(); });
    // The order of this table becomes the order of moves_. UpdateCommands depends on it: the first
    // two entries follow "not first" and the last two follow "not last".
    const struct {
        const char* menu;
        const char* button;
        Qt::Key key;
        Step step;
    } moves[] = {
        {"Første post", "|<", Qt::Key_unknown, Step::First},
        {"Forrige post", "<", Qt::Key_PageUp, Step::Prior},
        {"Neste post", ">", Qt::Key_PageDown, Step::Next},
        {"Siste post", ">|", Qt::Key_unknown, Step::Last},
    };
    for (const auto& m : moves) {
        // The step is copied out of the table so that the lambda holds its own value; the table is
        // local to the constructor.
        const Step step = m.step;
        QAction* move =
            commands_.Add(QString::fromUtf8(m.menu), QString::fromLatin1(m.button),
                          m.key == Qt::Key_unknown ? QKeySequence() : QKeySequence(m.key),
                          [this, step] { Move(step); });
        move->setToolTip(QString::fromUtf8(m.menu));
        moves_.push_back(move);
    }

    toolRow_ = new QHBoxLayout;
    // These buttons are recorded in buttons_ by AddCommandButton, so CommandButton,
    // PlaceCommandButton and LeaveOutCommand can find them later.
    for (QAction* a : {save_, cancel_, add_, remove_}) AddCommandButton(a, toolRow_);
    // The navigation buttons stand close together.
    auto* navigation = new QWidget(this);
    auto* navigationRow = new QHBoxLayout(navigation);
    navigationRow->setContentsMargins(0, 0, 0, 0);
    navigationRow->setSpacing(1);
    for (QAction* a : moves_) AddCommandButton(a, navigationRow);
    toolRow_->addWidget(navigation);
    toolRow_->addStretch();
    // AddToolButton looks up the index of this item on every call, so its buttons still land
    // before the stretch after the slider has been appended.
    toolStretch_ = toolRow_->itemAt(toolRow_->count() - 1);
    layout_ = new QVBoxLayout(this);
    layout_->addLayout(toolRow_);

    auto state = [this](Dataset&) {
        UpdateCaption();
        UpdateCommands();
    };
    // One handler serves both events, because a scroll changes both the id in the caption and the
    // RecNo that enables navigation.
    subscriptions_.Keep(dataset.OnStateChange().Add(state), dataset.AfterScroll().Add(state));
    // Calling both once directly makes the caption and commands right before any event arrives.
    UpdateCaption();
    UpdateCommands();
}

RecordWindowBase::~RecordWindowBase() = default;

QToolButton* RecordWindowBase::AddCommandButton(QAction* command, QBoxLayout* row) {
    QToolButton* button = commands_.Button(command, this);
    row->addWidget(button);
    buttons_.emplace_back(command, button);
    return button;
}

QToolButton* RecordWindowBase::AddToolButton(QAction* command) {
    QToolButton* button = commands_.Button(command, this);
    // Buttons added here are not recorded in buttons_, so CommandButton returns nullptr for them.
    toolRow_->insertWidget(toolRow_->indexOf(toolStretch_), button);
    return button;
}

QToolButton* RecordWindowBase::CommandButton(QAction* command) const {
    for (const auto& [action, button] : buttons_)
        if (action == command) return button;
    return nullptr;
}

void RecordWindowBase::PlaceCommandButton(QAction* command, QBoxLayout* row) {
    QToolButton* button = CommandButton(command);
    if (!button) return;
    // The button leaves the tool row but stays in buttons_, so CommandButton still finds it.
    toolRow_->removeWidget(button);
    row->addWidget(button);
}

void RecordWindowBase::LeaveOutCommand(QAction* command) {
    // leftOut_ is applied again at the end of every UpdateCommands, so the command stays disabled
    // whatever the dataset's state.
    leftOut_.push_back(command);
    if (QToolButton* button = CommandButton(command)) button->hide();
    UpdateCommands();
}

void RecordWindowBase::SetContextMenu(const std::vector<QAction*>& commands) {
    // The menu is created once and cleared on each call, so a later call replaces its entries
    // instead of appending to them.
    if (!contextMenu_) contextMenu_ = new QMenu(this);
    contextMenu_->clear();
    for (QAction* command : commands) {
        if (command)
            contextMenu_->addAction(command);
        else
            contextMenu_->addSeparator();
    }
}

void RecordWindowBase::contextMenuEvent(QContextMenuEvent* event) {
    // Without a menu, the event goes to the base class unchanged.
    if (!contextMenu_) {
        WindowBase<QDialog>::contextMenuEvent(event);
        return;
    }
    contextMenu_->popup(event->globalPos());
    event->accept();
}

void RecordWindowBase::SetPanels(std::vector<QWidget*> panels) {
    // Only the first call with a non-empty list has any effect; later calls and empty lists change
    // nothing.
    if (slider_ || panels.empty()) return;
    for (std::size_t i = 0; i < panels.size(); ++i)
        layout_->addWidget(panels[i], i + 1 == panels.size() ? 1 : 0);
    SetDetailPanels(std::move(panels));
}

void RecordWindowBase::SetDetailPanels(std::vector<QWidget*> panels) {
    if (slider_ || panels.empty()) return;
    panels_ = std::move(panels);
    slider_ = new DetailSlider(static_cast<int>(panels_.size()), this);
    slider_->setObjectName(QStringLiteral("detailSlider"));
    toolRow_->addWidget(slider_);
    // Each slider move stores the level text through SetDiverse before it shows the panels.
    connect(slider_, &QSlider::valueChanged, this, [this](int level) {
        SetDiverse(slider_->LevelText());
        ShowDetailLevel(level);
    });
    // The level is read here from Diverse, and read again in showEvent.
    slider_->SetLevelText(Diverse());
    ShowDetailLevel(slider_->Level());
}

void RecordWindowBase::ShowDetailLevel(int level) {
    // With three panels at level 1, panels 0 and 1 are visible and panel 2 is hidden.
    for (std::size_t i = 0; i < panels_.size(); ++i)
        panels_[i]->setVisible(static_cast<int>(i) <= level);
}
DbLineEdit* RecordWindowBase::TextEdit(const QString& column, QWidget* parent) {
    auto* edit = new DbLineEdit(dataset_, column, parent);
    // The column name as object name is what Field and FieldCaption look up with findChild.
    edit->setObjectName(column);
    return edit;
}

DbLineEdit* RecordWindowBase::NumberEdit(const QString& column, QWidget* parent, bool decimals) {
    DbLineEdit* edit = TextEdit(column, parent);
    // The integer pattern accepts "-12 345"; the decimal one also accepts "12,5" or "12.". A
    // second sign or a second decimal mark is refused.
    const QString pattern =
        decimals ? QStringLiteral(R"(-?[0-9 ]*([.,][0-9]*)?)") : QStringLiteral("-?[0-9 ]*");
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    edit->setAlignment(Qt::AlignRight);
    edit->setToolTip(decimals ? QStringLiteral("Bare tall") : QStringLiteral("Bare hele tall"));
    // Runs after the edit's own handler: the record gets the number as the server reads it
    // ("1 234,5" is 1234.5; a lone sign or comma is no number yet).
    connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        QString number = text;
        // Both the ordinary space and the no-break space are removed, so "-1 234,5" becomes
        // "-1234.5".
        number.remove(u' ').remove(QChar(0x00A0)).replace(u',', u'.');
        if (number == u"-" || number == u"." || number == u"-.") number.clear();
        // Change is called only when the normalised text differs from what was typed.
        if (number != text) edit->link().Change(number);
    });
    return edit;
}

DbLookupCombo* RecordWindowBase::LookupCombo(const QString& column, Dataset& lookup,
                                             const QString& display, QWidget* parent) {
    auto* combo = new DbLookupCombo(parent);
    combo->setObjectName(column);
    combo->SetDataSource(dataset_, column);
    // The lookup is always keyed on its "id" column.
    combo->SetLookup(&lookup, QStringLiteral("id"), display);
    return combo;
}

QToolButton* RecordWindowBase::SmallButton(const QString& name, const QString& text,
                                           const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    // With an empty name the button has no object name, so Field cannot find it.
    if (!name.isEmpty()) button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    return button;
}

QHBoxLayout* RecordWindowBase::FieldWithButton(QWidget* field, QToolButton* button) {
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}

DbDateEdit* RecordWindowBase::DateEdit(const QString& column, QWidget* parent) {
    auto* edit = new DbDateEdit(dataset_, column, parent);
    edit->setObjectName(column);
    return edit;
}

bool RecordWindowBase::Save() { return SaveRecord(); }

bool RecordWindowBase::SaveRecord() {
    // A record that is not being edited counts as saved, so callers can chain this without
    // checking the state first.
    if (!dataset_->IsEditing()) return true;
    const Status saved = PostOrAsk(*dataset_, CaptionsOfFields());
    // The edit stays, so nothing typed is lost.
    if (!saved && !saved.error().text.isEmpty()) ReportError(saved.error());
    return saved.ok();
}

ColumnCaption RecordWindowBase::CaptionsOfFields() const {
    // The function captures this, so it must not be called after the window is destroyed.
    return [this](const QString& column) { return FieldCaption(column); };
}

QString RecordWindowBase::FieldCaption(const QString& column) const {
    // findChild searches all descendants and returns one whose object name equals the column.
    auto* field = findChild<QWidget*>(column);
    if (!field) return QString();
    QString text;
    const auto labels = findChildren<QLabel*>();
    for (QLabel* label : labels) {
        // The first label whose buddy is the field supplies the text.
        if (label->buddy() == field) {
            text = label->text();
            break;
        }
    }
    if (text.isEmpty())
        if (auto* button = qobject_cast<QAbstractButton*>(field)) text = button->text();
    // "&Firmanavn:" loses its mnemonic, surrounding blanks and trailing colon, and becomes
    // "Firmanavn".
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text;
}

void RecordWindowBase::CancelEdit() {
    if (!dataset_->IsEditing()) return;
    // AfterCancel runs only after a real cancel; when nothing is being edited, nothing happens.
    dataset_->Cancel();
    AfterCancel();
}

bool RecordWindowBase::NewRecord() {
    // CanLeaveRecord runs before the save, so a window's own rows are written before the record
    // itself. A refusal at either step keeps the current record.
    if (!CanLeaveRecord()) return false;
    if (dataset_->IsEditing() && !SaveRecord()) return false;
    return InsertRecord();
}

bool RecordWindowBase::InsertRecord() {
    if (dataset_->Insert()) return true;
    // The dataset's last failure is shown, and the caller gets false.
    ReportError(dataset_->LastFailure());
    return false;
}

bool RecordWindowBase::DeleteRecord() {
    // A closed or empty dataset, or DeleteAllowed returning false, gives false without a message.
    if (!dataset_->IsActive() || dataset_->IsEmpty() || !DeleteAllowed()) return false;
    const Status deleted = DeleteOrAsk(*dataset_, CaptionsOfFields());
    // A declined confirmation cancels without a message.
    if (!deleted && !deleted.error().text.isEmpty()) ReportError(deleted.error());
    return deleted.ok();
}

bool RecordWindowBase::Move(Step step) {
    Dataset& d = *dataset_;
    if (!d.IsActive()) return false;
    // The record being left is saved by the window's own rules; a refusal keeps it shown.
    if (!CanLeaveRecord()) return false;
    if (d.IsEditing() && !SaveRecord()) return false;
    switch (step) {
        case Step::First:
            d.First();
            break;
        case Step::Prior:
            d.Prior();
            break;
        case Step::Next:
            d.Next();
            break;
        case Step::Last:
            d.Last();
            break;
    }
    // AfterMove runs after every step that passed the save, whether or not the dataset's position
    // changed.
    AfterMove();
    return true;
}

void RecordWindowBase::UpdateCommands() {
    const Dataset& d = *dataset_;
    const bool editing = d.IsEditing();
    const bool canModify = d.CanModify();
    const bool hasRow = d.IsActive() && !d.IsEmpty();
    // By the actions themselves: a register may rename them ("Ny post" / "Nytt firma").
    save_->setEnabled(editing);
    cancel_->setEnabled(editing);
    add_->setEnabled(canModify && !editing);
    remove_->setEnabled(canModify && !editing && hasRow && DeleteAllowed());
    // While editing, all four moves stay enabled. Otherwise, with ten rows fetched and all of them
    // fetched, RecNo 1 disables "|<" and "<", and RecNo 10 disables ">" and ">|".
    const bool notFirst = hasRow && (editing || d.RecNo() > 1);
    // Without reading the rows not yet fetched: a large table stays paged.
    const bool notLast = hasRow && (editing || d.RecNo() < d.FetchedCount() || !d.AllFetched());
    for (std::size_t i = 0; i < moves_.size(); ++i)
        moves_[i]->setEnabled(i < 2 ? notFirst : notLast);
    // This runs last, so left-out commands stay disabled whatever was set above.
    for (QAction* a : leftOut_) a->setEnabled(false);
}

void RecordWindowBase::UpdateCaption() { setWindowTitle(CaptionText()); }

QString RecordWindowBase::CaptionText() const {
    const QString id =
        dataset_->IsActive() && dataset_->State() != DatasetState::Insert && dataset_->RecNo() > 0
            ? dataset_->AsString(QStringLiteral("id"))
            : QString();
    return title_ + QStringLiteral(" [") + id + QStringLiteral("]");
}

bool RecordWindowBase::eventFilter(QObject* watched, QEvent* event) {
    // ShortcutOverride lets a focused field claim a key before the window's shortcuts. It is
    // intercepted only while editing, so outside an edit Ctrl+Z still undoes typing in the field.
    if (event->type() == QEvent::ShortcutOverride && dataset_->IsEditing()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The comparison uses cancel_'s current shortcut, so a changed shortcut is followed.
        if (QKeySequence(key->keyCombination()) == cancel_->shortcut()) {
            event->ignore();  // not taken by the field: the window's shortcut runs
            // Returning true keeps the field from seeing the override at all.
            return true;
        }
    }
    return WindowBase<QDialog>::eventFilter(watched, event);
}

void RecordWindowBase::showEvent(QShowEvent* event) {
    WindowBase<QDialog>::showEvent(event);
    // A show from the window system, such as restoring a minimised window, changes nothing; only
    // shows that the program triggers rerun this setup.
    if (event->spontaneous()) return;
    // The fields that take Ctrl+Z for their own undo (installing twice keeps one filter).
    for (QWidget* field : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(field) || qobject_cast<QTextEdit*>(field) ||
            qobject_cast<QPlainTextEdit*>(field))
            field->installEventFilter(this);
    // The position keeper has just read the stored level.
    if (slider_) {
        {
            // The blocker keeps valueChanged from running its handler while the text is set.
            // SetDiverse then stores the slider's own text, so the stored text matches the level
            // the slider settled on.
            const QSignalBlocker block(slider_);
            slider_->SetLevelText(Diverse());
        }
        SetDiverse(slider_->LevelText());
        ShowDetailLevel(slider_->Level());
    }
    UpdateCaption();
    UpdateCommands();
}

}  // namespace ui
