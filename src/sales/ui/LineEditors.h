#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace db {
class Dataset;
}

namespace sales_ui {

// The editors of the line grid's cells, chosen by the column's field: the product code with
// a button that opens the product register (a code that names a product fills the line from
// it), numbers typed the Norwegian way ("1 234,5"), and the VAT code as a drop-down of the
// codes with their rates. Enter in an editor puts the value into the line and asks for the
// line to be saved; Up and Down leave the editor and move.
class LineEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit LineEditorDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    // The line's fields from the product whose code is `code` (the line being edited):
    // text, price, unit, cost, EAN and weight; a quantity of 0 becomes 1 and an empty section
    // the last one used. False, with the line unchanged, when no product has the code.
    static bool FillLineFromProduct(db::Dataset& items, const QString& code);

    // The rows whose text is painted grey: the locked lines, which take nothing typed.
    void SetGreyRows(std::function<bool(int row)> grey) { grey_ = std::move(grey); }

  signals:
    void postRequested();
    void moveRequested(int key);
    // A value was put into the line.
    void lineTyped();

  protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    QString FieldOf(const QModelIndex& index) const;

    std::function<bool(int)> grey_;
};

}  // namespace sales_ui
