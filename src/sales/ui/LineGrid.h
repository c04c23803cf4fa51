#pragma once

#include <QTableView>
#include <vector>

#include "crm/DocumentCompany.h"
#include "sales/DocumentLock.h"

class QAction;
class QMenu;

namespace ui {
class DatasetTableModel;
}

namespace sales_ui {

class LineEditorDelegate;

// The lines of a document in a grid over the one line query, DM().ItemsQuery(), edited in
// place: the product code with its look-up, numbers, the VAT code as a drop-down. Every line
// is saved through the document's unit of work (sales::SaveLine): Enter, leaving the row and
// Down at the last row (which then starts a new line); a save that fails keeps the typed
// values. A click on a column title orders the lines by section and that column.
class LineGrid : public QTableView {
    Q_OBJECT
  public:
    LineGrid(crm::DocumentKind kind, QWidget* parent = nullptr);
    ~LineGrid() override;

    crm::DocumentKind kind() const { return kind_; }
    ui::DatasetTableModel* lineModel() const { return model_; }
    LineEditorDelegate* editorDelegate() const { return delegate_; }
    // The grid column of a line field, -1 when none.
    int ColumnOf(const QString& field) const;

    // A locked document's lines: nothing can be typed, no line added.
    void SetLocked(bool locked);
    bool IsLocked() const { return locked_; }
    // The lines shown that are locked by another document they belong to
    // (sales::LineLocks): read again whenever the lines are, while the grid is shown. Nothing
    // can be typed into them.
    void RefreshLineLocks();
    bool IsLineLocked(int row) const;

    // Saves the line being edited through the unit of work; true when nothing is left
    // unsaved. A failure has been shown and the typed values stay.
    bool PostLine();
    // Saves the line being edited, then starts a new one after the last and puts the cursor
    // in its product code; false when the line could not be saved or the grid is locked.
    bool AppendLine();

    // The context menu, and the commands whose shortcuts work while the grid has the focus
    // (before the window's own commands of the same keys).
    void SetLineMenu(QMenu* menu, std::vector<QAction*> shortcuts);

  signals:
    // Before the line menu opens (to enable its entries by the current line).
    void lineMenuAboutToOpen();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void ApplyColumnWidths();
    QAction* ShortcutCommand(const QKeyEvent* event) const;
    void SortBy(const QString& field);

    crm::DocumentKind kind_;
    ui::DatasetTableModel* model_;
    LineEditorDelegate* delegate_;
    QMenu* menu_ = nullptr;
    std::vector<QAction*> shortcuts_;
    bool locked_ = false;
    sales::LineLocks lineLocks_;
    bool typedNewLine_ = false;  // something was typed into the line being inserted
};

}  // namespace sales_ui
