/*
 * A modal question dialog built from a Choice: its caption, wrapped plain text, an optional
 * read-only table whose first row gives the column titles, and a row of buttons. answer_ starts as
 * the escape button's index, and a button click replaces it with that button's index before
 * accepting. Closing the dialog any other way keeps the escape answer.
 */
#include "ui/ChoiceDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace frame;

namespace ui {

ChoiceDialog::ChoiceDialog(const Choice& choice, QWidget* parent)
    : QDialog(parent), label_(new QLabel(choice.text, this)), answer_(choice.escapeButton) {
    setWindowTitle(choice.caption);
    setModal(true);
    // Plain text keeps angle brackets in the message from being read as rich text.
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);

    // A table needs its title row plus at least one data row. A title row alone shows no table.
    if (choice.table.size() > 1) {
        const QStringList& titles = choice.table.front();
        const int rows = static_cast<int>(choice.table.size()) - 1;
        table_ = new QTableWidget(rows, static_cast<int>(titles.size()), this);
        table_->setHorizontalHeaderLabels(titles);
        table_->verticalHeader()->hide();
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->setSelectionMode(QAbstractItemView::NoSelection);
        table_->setWordWrap(false);
        for (int r = 0; r < rows; ++r) {
            const QStringList& cells = choice.table[static_cast<std::size_t>(r) + 1];
            // Cells beyond the number of titles are dropped, and short rows leave their remaining
            // cells empty.
            for (int c = 0; c < cells.size() && c < titles.size(); ++c)
                table_->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
        table_->resizeColumnsToContents();
        table_->horizontalHeader()->setStretchLastSection(true);
        // Just tall enough for every row up to a dozen, then it scrolls.
        const int shown = std::min(rows, 12);
        // With a 25 px header, 30 px rows and a 1 px frame, 5 rows give 25+150+2=177 as a fixed
        // height. For 20 rows, 12 are counted, giving 385 as a minimum height, and the table
        // scrolls.
        const int height = table_->horizontalHeader()->sizeHint().height() +
                           shown * table_->verticalHeader()->defaultSectionSize() +
                           2 * table_->frameWidth();
        if (rows <= 12)
            table_->setFixedHeight(height);
        else
            table_->setMinimumHeight(height);
        // The width follows the columns plus 4 pixels for the frame, capped at 760.
        table_->setMinimumWidth(std::min(760, table_->horizontalHeader()->length() + 4));
        layout->addWidget(table_, 1);
    }

    auto* row = new QHBoxLayout;
    row->addStretch();
    for (int i = 0; i < choice.buttons.size(); ++i) {
        auto* button = new QPushButton(choice.buttons[i], this);
        // With autoDefault off, only the button whose index matches defaultButton reacts to Enter.
        // If that index is out of range, no button is the default.
        button->setAutoDefault(false);
        if (i == choice.defaultButton) {
            button->setDefault(true);
            button->setFocus();
        }
        connect(button, &QPushButton::clicked, this, [this, i] {
            answer_ = i;
            accept();
        });
        row->addWidget(button);
        buttons_.push_back(button);
    }
    layout->addLayout(row);
}

}  // namespace ui
