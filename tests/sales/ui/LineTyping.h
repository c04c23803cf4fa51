#pragma once
// Typing into the document windows as the user does: a cell of the line grid, and a field
// that takes Enter.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>

#include "WindowTestSupport.h"
#include "sales/ui/LineGrid.h"
#include "ui/DatasetTableModel.h"

namespace testsupport {

// Opens the cell's editor on the grid's current line, types the text and presses Enter.
inline void TypeCell(sales_ui::LineGrid* grid, const QString& field, const QString& text) {
    const QModelIndex cell =
        grid->model()->index(grid->lineModel()->CurrentRow(), grid->ColumnOf(field));
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(grid->window()->focusWidget());
    ASSERT_NE(editor, nullptr) << field.toStdString();
    editor->selectAll();
    editor->insert(text);
    PressKey(editor, Qt::Key_Return);
}

// Gives the field the focus, sets its text and presses Enter.
inline void TypeAndEnter(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->setText(text);
    PressKey(field, Qt::Key_Return);
}

}  // namespace testsupport
