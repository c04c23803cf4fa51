/*
 * Builds the order list print dialog from three radio choices whose index matches Kind. The chosen
 * index is stored as text with the window's kept values and read back when the dialog is shown.
 * Printing shows only the later-version notice.
 */
#include "sales/ui/OrderListPrintForm.h"

#include <QRadioButton>

#include "frame/LaterVersion.h"

namespace sales_ui {

OrderListPrintForm::OrderListPrintForm(QWidget* parent)
    : PrintDialogBase(QStringLiteral("OrderListPrintForm"), QStringLiteral("Ordreliste"), parent) {
    AddChoiceGroup(QStringLiteral("Utskrift av:"),
                   {QStringLiteral("Ordreliste"), QStringLiteral("Ordreliste med ordretotal"),
                    QStringLiteral("Produksjonsliste")},
                   choices_);
}

OrderListPrintForm::Kind OrderListPrintForm::Chosen() const {
    // Returns the index of the first checked button as a Kind, or OrderList when no button is
    // checked.
    for (int i = 0; i < 3; ++i)
        if (choices_[i]->isChecked()) return static_cast<Kind>(i);
    return Kind::OrderList;
}

void OrderListPrintForm::Choose(Kind kind) { Choice(kind)->setChecked(true); }

// The choice is the text kept with the window's position.
void OrderListPrintForm::ReadOptions() {
    bool ok = false;
    const int stored = Diverse().toInt(&ok);
    // A missing, non-numeric or out-of-range stored text, such as "5", falls back to OrderList.
    Choose(ok && stored >= 0 && stored <= 2 ? static_cast<Kind>(stored) : Kind::OrderList);
}

void OrderListPrintForm::StoreOptions() { SetDiverse(QString::number(static_cast<int>(Chosen()))); }

bool OrderListPrintForm::PreparePrint() {
    frame::ShowLaterVersion();
    return false;
}

}  // namespace sales_ui
