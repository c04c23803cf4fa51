/*
 * Shows in each cell the text the stored function returns for the cell's row.
 */
#include "ui/RowTextDelegate.h"

namespace ui {

void RowTextDelegate::initStyleOption(QStyleOptionViewItem* option,
                                      const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = text_(index.row());
}

}  // namespace ui
