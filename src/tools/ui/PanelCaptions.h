#pragma once

#include <QFormLayout>
#include <QLayoutItem>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace tools_ui {

// Gives the captions of the panels' forms one width, so that the fields of every detail
// level line up.
inline void AlignPanelCaptions(const std::vector<QWidget*>& panels) {
    std::vector<QWidget*> captions;
    int width = 0;
    for (QWidget* panel : panels) {
        auto* form = qobject_cast<QFormLayout*>(panel->layout());
        if (!form) continue;
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole);
            if (!item || !item->widget()) continue;
            captions.push_back(item->widget());
            width = std::max(width, item->widget()->sizeHint().width());
        }
    }
    for (QWidget* caption : captions) caption->setMinimumWidth(width);
}

}  // namespace tools_ui
