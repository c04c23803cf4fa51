/*
 * Common dialog frame for the sales print dialogs: subclasses add their option widgets to body()
 * and supply ReadOptions, StoreOptions and PreparePrint. Showing the dialog resets the last result
 * and reads the options. "Utskrift" stores the options, closes the dialog, and prints only when
 * PreparePrint succeeds.
 */
#include "sales/ui/PrintDialogBase.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace ui;

namespace sales_ui {

PrintDialogBase::PrintDialogBase(const QString& windowName, const QString& title, QWidget* parent)
    : WindowBase<QDialog>(windowName, parent) {
    setWindowTitle(title);
    SetOnlyPos(true);
    auto* column = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    column->addLayout(body_);
    column->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    print_ = new QPushButton(QStringLiteral("Utskrift"), this);
    print_->setObjectName(QStringLiteral("print"));
    print_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Avbryt"), this);
    buttons->addWidget(print_);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    connect(print_, &QPushButton::clicked, this, [this] { Print(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QCheckBox* PrintDialogBase::Box(const QString& text) const {
    // Searches every descendant check box and returns the first whose text matches exactly.
    for (QCheckBox* b : findChildren<QCheckBox*>())
        if (b->text() == text) return b;
    return nullptr;
}

QGroupBox* PrintDialogBase::AddChoiceGroup(const QString& title, const QStringList& texts,
                                           QRadioButton** buttons) {
    auto* group = new QGroupBox(title, this);
    auto* column = new QVBoxLayout(group);
    auto* exclusive = new QButtonGroup(group);
    for (int i = 0; i < texts.size(); ++i) {
        buttons[i] = new QRadioButton(texts[i], group);
        column->addWidget(buttons[i]);
        exclusive->addButton(buttons[i]);
    }
    // Needs at least one text, and buttons must have room for every text; the first button starts
    // checked.
    buttons[0]->setChecked(true);
    body_->addWidget(group);
    return group;
}

print::PrintResult PrintDialogBase::Print() {
    // Storing comes before closing and printing, so the choices are kept even when the printer
    // dialog is cancelled.
    StoreOptions();
    accept();
    lastResult_ = PreparePrint() ? print::PrintDocument() : print::PrintResult::Cancelled;
    return lastResult_;
}

void PrintDialogBase::showEvent(QShowEvent* event) {
    WindowBase<QDialog>::showEvent(event);
    // Only shows started by the program reload; a spontaneous show from the window system keeps
    // what the user had set.
    if (!event->spontaneous()) {
        lastResult_ = print::PrintResult::Cancelled;
        ReadOptions();
    }
}

}  // namespace sales_ui
