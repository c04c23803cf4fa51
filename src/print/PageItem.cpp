/*
 * Searches a recorded page's items in drawing order, considering text items only.
 */
#include "print/PageItem.h"

#include <QStringList>

namespace print {

QStringList RecordedPage::Texts() const {
    QStringList texts;
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text) texts << item.text;
    return texts;
}

const PageItem* RecordedPage::FindText(const QString& text) const {
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text && item.text == text) return &item;
    return nullptr;
}

}  // namespace print
