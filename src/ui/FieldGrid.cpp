/*
 * Lays out a panel as a three-column grid, with row_ counting the next free row. Each Add or
 * AddWide fills one row and advances row_. EndWithStretch gives the row after the last one the
 * spare height.
 */
#include "ui/FieldGrid.h"

#include <QGridLayout>
#include <QLabel>

namespace ui {

FieldGrid::FieldGrid(QWidget* panel) : panel_(panel), grid_(new QGridLayout(panel)) {
    // Only the field column grows with the panel.
    grid_->setColumnStretch(1, 1);
}

void FieldGrid::Caption(const QString& caption, QWidget* field) {
    // An empty caption adds no label, leaving column 0 empty.
    if (caption.isEmpty()) return;
    auto* label = new QLabel(caption, panel_);
    // The caption names its field (to the user's questions about it, and to a screen reader).
    if (field) label->setBuddy(field);
    grid_->addWidget(label, row_, 0);
}

void FieldGrid::Add(const QString& caption, QWidget* field, QWidget* beside) {
    Caption(caption, field);
    if (beside) {
        grid_->addWidget(field, row_, 1);
        grid_->addWidget(beside, row_, 2);
    } else {
        // Without a companion, the field spans columns 1 and 2.
        grid_->addWidget(field, row_, 1, 1, 2);
    }
    ++row_;
}

void FieldGrid::Add(const QString& caption, QLayout* fields) {
    QWidget* first = nullptr;
    // The first item that is a widget becomes the buddy. Nested layouts and spacers are skipped,
    // and if there is none the caption gets no buddy.
    for (int i = 0; i < fields->count() && !first; ++i) first = fields->itemAt(i)->widget();
    Caption(caption, first);
    grid_->addLayout(fields, row_, 1, 1, 2);
    ++row_;
}

void FieldGrid::AddWide(QWidget* widget) {
    grid_->addWidget(widget, row_, 0, 1, 3);
    ++row_;
}

// row_ is not advanced, so a row added later goes into the stretched row.
void FieldGrid::EndWithStretch() { grid_->setRowStretch(row_, 1); }

}  // namespace ui
