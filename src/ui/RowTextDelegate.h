#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace ui {

// A column whose text the grid's model gives only for the current row (a looked-up or a
// calculated field): every row's text comes from `text(row)`.
class RowTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    RowTextDelegate(std::function<QString(int row)> text, QObject* parent)
        : QStyledItemDelegate(parent), text_(std::move(text)) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    std::function<QString(int)> text_;
};

}  // namespace ui
