#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "db/SaveConflict.h"
#include "frame/Subscription.h"
#include "ui/CommandSet.h"
#include "ui/WindowBase.h"

namespace db {
class Dataset;
}
class QBoxLayout;
class QContextMenuEvent;
class QMenu;
class QToolButton;
class QHBoxLayout;
class QLayoutItem;
class QVBoxLayout;

namespace ui {

class DbDateEdit;
class DbLineEdit;
class DbLookupCombo;
class DetailSlider;

// The base of every register's record window: the current record of a dataset in data-bound
// fields, a detail-level slider whose level is the text kept with the window's position,
// the commands "Lagre", "Avbryt", "Ny" and "Slett" enabled by the dataset's state, the
// navigation "Første post", "Forrige post" (PgUp), "Neste post" (PgDn) and "Siste post" on the
// buttons "|<", "<", ">" and ">|", the caption "<title> [<id>]", and the context menu the
// register gives it (SetContextMenu).
//
// A register changes what the commands do through the hooks below, never by replacing the
// commands' actions. Every command that leaves an edited record saves it through SaveRecord
// first; when that fails the window stays on the record with the typed values, and the
// reason has been shown. A save or delete that meets another workstation's change asks the
// user what to do, naming the fields by their captions (db/SaveConflict.h).
class RecordWindowBase : public WindowBase<QDialog> {
    Q_OBJECT
  public:
    enum class Step { First, Prior, Next, Last };

    RecordWindowBase(const QString& windowName, const QString& title, db::Dataset& dataset,
                     QWidget* parent = nullptr);
    ~RecordWindowBase() override;

    db::Dataset& dataset() const { return *dataset_; }
    CommandSet& commands() { return commands_; }
    QAction* Command(const QString& text) const { return commands_.Find(text); }
    // nullptr until SetPanels or SetDetailPanels.
    DetailSlider* detailSlider() const { return slider_; }
    // The row of tool buttons: the commands, the navigation, a stretch and the slider.
    QHBoxLayout* toolRow() const { return toolRow_; }
    // The window's column: the tool row, then the panels.
    QVBoxLayout* column() const { return layout_; }

    // The panels the slider shows, laid out one under the other; the last one stretches.
    void SetPanels(std::vector<QWidget*> panels);
    // The slider over panels the window lays out itself (ShowDetailLevel decides what shows).
    void SetDetailPanels(std::vector<QWidget*> panels);

    // A button for a command after the others on the tool row.
    QToolButton* AddToolButton(QAction* command);
    // The tool-row button of one of the base's commands.
    QToolButton* CommandButton(QAction* command) const;
    // Puts the tool-row button of "Lagre", "Avbryt", "Ny" or "Slett" on another row.
    void PlaceCommandButton(QAction* command, QBoxLayout* row);
    // The context menu of a right click beside the fields: these commands in this order,
    // nullptr for a separator (replacing the menu set before). A window without one has none.
    void SetContextMenu(const std::vector<QAction*>& commands);
    // nullptr until SetContextMenu.
    QMenu* contextMenu() const { return contextMenu_; }
    // A command of the base this window does not offer ("Ny" where rows are made elsewhere):
    // its button is not shown and the command stays disabled.
    void LeaveOutCommand(QAction* command);

    // Fields bound to the dataset, named by their column (Field finds them).
    DbLineEdit* TextEdit(const QString& column, QWidget* parent);
    // Accepts only a number (sign, digits, one decimal comma or point, blanks as thousands
    // separator): other keys are simply not taken, and the tool tip says so.
    DbLineEdit* NumberEdit(const QString& column, QWidget* parent, bool decimals = true);
    DbDateEdit* DateEdit(const QString& column, QWidget* parent);
    // A drop-down on `column` over a lookup dataset: its `id` is the key, `display` shown.
    DbLookupCombo* LookupCombo(const QString& column, db::Dataset& lookup, const QString& display,
                               QWidget* parent);
    // A small button beside a field ("?", "...", "@"), named for Field; `name` may be empty.
    static QToolButton* SmallButton(const QString& name, const QString& text, const QString& tip,
                                    QWidget* parent);
    // A field with its button after it.
    static QHBoxLayout* FieldWithButton(QWidget* field, QToolButton* button);
    // The field's edit by its column, nullptr when none.
    template <class Edit>
    Edit* Field(const QString& column) const {
        return findChild<Edit*>(column);
    }

    // The commands.
    bool Save();
    void CancelEdit();
    bool NewRecord();
    bool DeleteRecord();
    // Saves an edited record first; false when that failed or the dataset is closed.
    bool Move(Step step);

    virtual void UpdateCommands();
    void UpdateCaption();

    // The caption of a column's field as the user reads it ("Firmanavn" for "Firmanavn:"), ""
    // when the window shows no caption for it: its label, or a check box's own text.
    virtual QString FieldCaption(const QString& column) const;
    // FieldCaption as the function the questions about a save take.
    db::ColumnCaption CaptionsOfFields() const;

  protected:
    // Writes the record ("Lagre", and before every move, new record and close of an edit);
    // false when it stays edited, after the reason was shown. Posts the dataset by default.
    virtual bool SaveRecord();
    // Starts a new record once the edited one is saved; the dataset's insert by default.
    virtual bool InsertRecord();
    // Whether the current record may be deleted now (besides the dataset allowing it).
    virtual bool DeleteAllowed() const { return true; }
    // Whether the record may be left now, before a move or a new record saves it: a window
    // with rows of its own (a document's lines) saves them here; false stays, after the
    // reason was shown. True by default.
    virtual bool CanLeaveRecord() { return true; }
    // After a navigation command moved to another record.
    virtual void AfterMove() {}
    // After "Avbryt" put the record back as it was read.
    virtual void AfterCancel() {}
    // Shows the panels of a detail level: by default the first level + 1.
    virtual void ShowDetailLevel(int level);
    // The caption: "<title> [<id>]" by default, the id empty while a new record is typed.
    virtual QString CaptionText() const;

    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Ctrl+Z while a field has the focus cancels the record's edit, as the command says,
    // instead of undoing the typing in that field.
    bool eventFilter(QObject* watched, QEvent* event) override;

    const std::vector<QWidget*>& panels() const { return panels_; }

  private:
    QToolButton* AddCommandButton(QAction* command, QBoxLayout* row);

    db::Dataset* dataset_;
    QString title_;
    CommandSet commands_;
    QAction* save_;
    QAction* cancel_;
    QAction* add_;
    QAction* remove_;
    std::vector<QAction*> moves_;  // first, prior, next, last
    std::vector<std::pair<QAction*, QToolButton*>> buttons_;
    std::vector<QAction*> leftOut_;
    std::vector<QWidget*> panels_;
    DetailSlider* slider_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    QHBoxLayout* toolRow_;
    QLayoutItem* toolStretch_;  // the tool buttons come before it, the slider after
    QVBoxLayout* layout_;
    frame::Subscriptions subscriptions_;
};

}  // namespace ui
