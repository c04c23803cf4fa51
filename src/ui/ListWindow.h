#pragma once

#include <QBrush>
#include <QColor>
#include <QDialog>
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "db/SaveConflict.h"
#include "ui/CommandSet.h"
#include "ui/DatasetTableModel.h"
#include "ui/WindowBase.h"

namespace db {
class Dataset;
}
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTableView;
class QToolButton;

namespace ui {

// The base of every register's list window: a grid over a dataset with column titles and
// formats, a click on a title sorting, row colours by the register's rule, a type-ahead
// search box, status-bar fields, and the commands as actions shared by the tool buttons,
// the context menu and the shortcuts. Enter, Return, Space and a double-click open the
// register's record window; typing in the grid goes to the search box.
class ListWindowBase : public WindowBase<QDialog> {
    Q_OBJECT
  public:
    ListWindowBase(const QString& windowName, db::Dataset& dataset,
                   std::vector<DatasetColumn> columns, QWidget* parent = nullptr);
    ~ListWindowBase() override;

    db::Dataset& dataset() const { return *dataset_; }
    QTableView* grid() const { return grid_; }
    DatasetTableModel* model() const { return model_; }
    QLineEdit* searchBox() const { return searchBox_; }
    QStatusBar* statusBar() const { return statusBar_; }
    CommandSet& commands() { return commands_; }
    // A command by its menu or button text ("&" left out); nullptr when none.
    QAction* Command(const QString& text) const { return commands_.Find(text); }

    // A command in the context menu and, when `button`, on the tool bar.
    QAction* AddCommand(const QString& menuText, const QString& buttonText, const QKeySequence& key,
                        std::function<void()> run, bool button = true);
    // The tool-bar button of a command, nullptr when it has none.
    QToolButton* CommandButton(QAction* command) const;
    // A command whose window comes with a later version: it stays in the menu and says so.
    QAction* AddLaterVersionCommand(const QString& menuText, QMenu* menu = nullptr);
    void AddMenuSeparator();
    // A submenu of the context menu ("Vis tilhørende").
    QMenu* AddSubMenu(const QString& title);

    // The colour of a row by the register's rule (an empty brush keeps the grid's own).
    void SetRowColourRule(std::function<QBrush(int row)> rule) { rowColour_ = std::move(rule); }
    QBrush RowColour(int row) const { return rowColour_ ? rowColour_(row) : QBrush(); }
    // The colour of a row's text by the register's rule (invalid keeps the grid's own).
    void SetTextColourRule(std::function<QColor(int row)> rule) { textColour_ = std::move(rule); }
    QColor TextColour(int row) const { return textColour_ ? textColour_(row) : QColor(); }

    // Columns drawn as markers: a white cell with a filled rectangle of the colour the rule
    // gives for the row (an invalid colour leaves the cell white), and no text.
    void SetMarkerRule(QStringList fields,
                       std::function<QColor(int row, const QString& field)> rule);
    // The field of a marker column, "" for any other column.
    QString MarkerField(int column) const;
    QColor MarkerColour(int row, const QString& field) const {
        return markerRule_ ? markerRule_(row, field) : QColor();
    }

    // A list without the search box (a chooser): typing in the grid still searches. With no
    // command buttons either, the list has no tool bar.
    void HideSearchBox();
    // The column the search box searches ("name"); the first column by default.
    void SetSearchColumn(const QString& field) { searchColumn_ = field; }
    QString SearchColumn() const;
    // Moves to the first row whose search column starts with the text (case ignored);
    // false when no row does. Rows not yet read are asked of the server finder when one is
    // set; a table or query read in pages by an order that begins with the search column asks
    // the server where the row stands (ui/ServerFinder.h); else the rows are read page by page.
    bool TypeAhead(const QString& text);
    // For a paged table: gives the 0-based row of the first match on the server (reading
    // the rows up to it), -1 when none.
    void SetServerFinder(std::function<int(const QString& field, const QString& text)> finder) {
        serverFinder_ = std::move(finder);
    }

    // A status-bar field whose text is computed when the list changes (a list without one has
    // no status bar).
    QLabel* AddStatusField(std::function<QString()> text);
    // The field "<n> poster" by the server's row count.
    QLabel* AddRowCountField();
    void UpdateStatus();

    // What Enter, Space and a double-click do: open the record window on the current row.
    void SetRecordOpener(std::function<void()> open) { openRecord_ = std::move(open); }
    void OpenRecord();

    // "Ny": a new record in the list's dataset (the edited one saved first), shown in the
    // register's record window. "Slett": the current record, after the dataset's question.
    bool NewRecord();
    bool DeleteRecord();

  protected:
    // Hooks of a register's list. Opens the closed dataset for a new record; false when it
    // cannot. The dataset as it is by default.
    virtual bool OpenForNew();
    // Writes an edited record before a new one; false, after the reason was shown, when it
    // stays edited. Posts the dataset by default.
    virtual bool SaveRecord();
    // The grid's column titles, for the questions about a save that met another
    // workstation's change.
    db::ColumnCaption CaptionsOfColumns() const;
    // Shows the new record (the register's record window).
    virtual void ShowNewRecord() {}
    // Whether the current record may be deleted now.
    virtual bool DeleteAllowed() const { return true; }

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int FindPrefix(const QString& column, const QString& text, int from);

    db::Dataset* dataset_;
    CommandSet commands_;
    QTableView* grid_;
    DatasetTableModel* model_;
    QLineEdit* searchBox_;
    QWidget* toolBar_;
    QHBoxLayout* buttons_;
    std::vector<std::pair<QAction*, QToolButton*>> commandButtons_;
    QStatusBar* statusBar_;
    std::vector<std::function<void()>> statusUpdates_;
    frame::Subscriptions subscriptions_;
    std::function<QBrush(int)> rowColour_;
    QStringList markerFields_;
    std::function<QColor(int, const QString&)> markerRule_;
    std::function<QColor(int)> textColour_;
    std::function<int(const QString&, const QString&)> serverFinder_;
    std::function<void()> openRecord_;
    QString searchColumn_;
    QString lastSearch_;  // the text of the last match, and its row: a longer text starts there
    int lastSearchRow_ = 0;
};

}  // namespace ui
