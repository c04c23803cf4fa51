/*
 * A modal dialog for choosing the date range of a Period: two date fields, a list of preset
 * entries, back and forward shift buttons, and a button showing the year. Each action first copies
 * the fields' text into the period, asks the period to change, then redraws the fields, year text
 * and selected entry from the period. The dialog therefore keeps no state of its own apart from
 * the row under a mouse press. Ok writes the period with confirmation and closes only when that
 * succeeds; Cancel writes it without.
 */
#include "ui/PeriodDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "frame/AppContext.h"
#include "frame/Period.h"

using namespace frame;

namespace ui {

PeriodDialog::PeriodDialog(Period& period, QWidget* parent)
    : QDialog(parent),
      period_(period),
      fromEdit_(new QLineEdit(this)),
      toEdit_(new QLineEdit(this)),
      list_(new QListWidget(this)),
      backButton_(new QPushButton(QStringLiteral("<<"), this)),
      forwardButton_(new QPushButton(QStringLiteral(">>"), this)),
      yearButton_(new QPushButton(this)),
      okButton_(new QPushButton(QStringLiteral("O&k"), this)),
      cancelButton_(new QPushButton(QStringLiteral("&Avbryt"), this)) {
    setWindowTitle(QStringLiteral("Velg tidsområde:"));
    setModal(true);

    auto* fromLabel = new QLabel(QStringLiteral("Fra dato:"), this);
    auto* toLabel = new QLabel(QStringLiteral("Til dato:"), this);
    fromLabel->setBuddy(fromEdit_);
    toLabel->setBuddy(toEdit_);
    // The fields have a fixed width: the width of a sample text in the dialog's font plus 16
    // pixels.
    const int dateWidth = fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16;
    fromEdit_->setFixedWidth(dateWidth);
    toEdit_->setFixedWidth(dateWidth);
    const int shiftWidth = fontMetrics().horizontalAdvance(QStringLiteral("<<")) + 24;
    backButton_->setFixedWidth(shiftWidth);
    forwardButton_->setFixedWidth(shiftWidth);
    // Without auto-default, a focused shift or year button does not take Enter, so Enter always
    // reaches Ok, the default button.
    backButton_->setAutoDefault(false);
    forwardButton_->setAutoDefault(false);
    yearButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    okButton_->setDefault(true);

    // Entries are added in index order, so a list row is the period's entry number; ChooseEntry
    // and SelectedEntry depend on this.
    for (int i = 0; i < Period::EntryCount; ++i) list_->addItem(Period::EntryText(i));
    // Tall enough to show every entry without scrolling.
    list_->setMinimumHeight(list_->sizeHintForRow(0) * Period::EntryCount +
                            2 * list_->frameWidth() + 4);
    list_->setMinimumWidth(list_->sizeHintForColumn(0) + 2 * list_->frameWidth() + 24);
    // Watching the viewport shows a mouse press before the list changes its current row.
    list_->viewport()->installEventFilter(this);

    auto* dates = new QGridLayout;
    dates->addWidget(fromLabel, 0, 0);
    dates->addWidget(fromEdit_, 0, 1);
    dates->addWidget(toLabel, 1, 0);
    dates->addWidget(toEdit_, 1, 1);
    auto* shift = new QHBoxLayout;
    shift->addWidget(backButton_);
    shift->addWidget(forwardButton_);
    shift->addStretch();
    dates->addLayout(shift, 2, 1);
    // The empty third column takes the extra width, so the fields stay at the left.
    dates->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(yearButton_);
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    connect(list_, &QListWidget::currentRowChanged, this, &PeriodDialog::RowChanged);
    connect(list_, &QListWidget::itemClicked, this, &PeriodDialog::ItemClicked);
    // A double-click confirms the entry the first click already chose.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Confirm(); });
    connect(backButton_, &QPushButton::clicked, this, [this] { Shift(false); });
    connect(forwardButton_, &QPushButton::clicked, this, [this] { Shift(true); });
    connect(okButton_, &QPushButton::clicked, this, &PeriodDialog::Confirm);
    // Escape also reaches the reject override, so both ways of cancelling take the fields first.
    connect(cancelButton_, &QPushButton::clicked, this, &PeriodDialog::reject);

    // The period loads its fields before the first redraw reads them.
    period_.LoadFields();
    ShowPeriod();
}

void PeriodDialog::TakeFields() { period_.SetFields(fromEdit_->text(), toEdit_->text()); }

void PeriodDialog::ShowPeriod() {
    fromEdit_->setText(period_.FromField());
    toEdit_->setText(period_.ToField());
    yearButton_->setText(period_.PeriodYear());
    // Signals are blocked so that setting the current row does not emit currentRowChanged and
    // choose again.
    const QSignalBlocker blocker(list_);
    list_->setCurrentRow(period_.SelectedEntry());
}

void PeriodDialog::Choose(int row) {
    TakeFields();
    period_.ChooseEntry(row);  // a refused "Valgt dato" keeps the previous entry
    // The redraw puts the list back on the previous entry when the period refused the new one.
    ShowPeriod();
}

void PeriodDialog::RowChanged(int row) {
    // A row of -1 (no current row) is ignored.
    if (row >= 0) Choose(row);
}

// A click on the entry that was already selected chooses it again: each
// further click on "Forrige år" goes one more year back.
void PeriodDialog::ItemClicked(QListWidgetItem* item) {
    const int row = list_->row(item);
    // A click that changed the row has already chosen through RowChanged; only a click on the row
    // that was current at the press chooses again. Resetting to -1 stops a later click without a
    // recorded press from counting.
    if (row == rowBeforePress_) Choose(row);
    rowBeforePress_ = -1;
}

bool PeriodDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The filter runs before the list handles the press, so this records the row from before
        // the press.
        rowBeforePress_ = list_->currentRow();
    }
    return QDialog::eventFilter(watched, event);
}

void PeriodDialog::Shift(bool forward) {
    TakeFields();
    if (forward)
        period_.ShiftForward();
    else
        period_.ShiftBack();
    ShowPeriod();
}

void PeriodDialog::Confirm() {
    TakeFields();
    // On failure the dialog stays open with the user's text still in the fields.
    if (!period_.WriteState(true)) return;  // told why; the user corrects the date
    ShowPeriod();
    accept();
}

void PeriodDialog::reject() {
    TakeFields();
    period_.WriteState(false);  // a field that is not a date leaves the period as it was
    QDialog::reject();
}

bool ShowPeriodDialog(QWidget* parent) {
    PeriodDialog dialog(Ctx().period(), parent);
    // True only when Confirm accepted; Cancel, Escape and closing all give false.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace ui
