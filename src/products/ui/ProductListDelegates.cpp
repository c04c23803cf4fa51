/*
 * Paints the product list's favourite column: the cell is filled white, and when its text is a
 * favourite a green filled circle is drawn centred in it.
 */
#include "products/ui/ProductListDelegates.h"

#include <QPainter>

namespace products_ui {

bool FavouriteDelegate::IsFavourite(const QString& text) { return text.trimmed() == u"1"; }

void FavouriteDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    painter->fillRect(option.rect, Qt::white);
    if (IsFavourite(index.data(Qt::DisplayRole).toString())) {
        // The circle is 8 pixels smaller than the cell's shorter side, but never under 4: a 20 by
        // 20 cell gives 12, while a 10 by 30 cell gives max(4, 2) = 4.
        const int size = std::max(4, std::min(option.rect.width(), option.rect.height()) - 8);
        QRect circle(0, 0, size, size);
        circle.moveCenter(option.rect.center());
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0, 160, 0));
        painter->drawEllipse(circle);
    }
    painter->restore();
}

QSize FavouriteDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return QSize(20, 20);
}

}  // namespace products_ui
