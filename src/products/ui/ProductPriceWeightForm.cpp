/*
 * "Prisjustering på vekt" dialog: a product group and an amount in kroner per kilo are passed as
 * text to AdjustCostByWeight on the product table. The status line then shows how many products
 * changed, or the error is reported.
 */
#include "products/ui/ProductPriceWeightForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "products/PriceAdjustment.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace products;

namespace products_ui {

ProductPriceWeightForm::ProductPriceWeightForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("ProductPriceWeightForm"), parent) {
    setWindowTitle(QStringLiteral("Prisjustering på vekt"));
    SetOnlyPos(true);
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    group_ = new QLineEdit(this);
    group_->setObjectName(QStringLiteral("group"));
    amount_ = new QLineEdit(QStringLiteral("0"), this);
    amount_->setObjectName(QStringLiteral("amount"));
    form->addRow(QStringLiteral("Varegruppe:"), group_);
    form->addRow(QStringLiteral("Kr pr KG:"), amount_);
    column->addLayout(form);
    status_ = new QLabel(this);
    column->addWidget(status_);
    auto* buttons = new QHBoxLayout;
    auto* update = new QPushButton(QStringLiteral("Oppdater priser"), this);
    auto* close = new QPushButton(QStringLiteral("Lukk"), this);
    connect(update, &QPushButton::clicked, this, [this] { UpdatePrices(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(update);
    buttons->addStretch();
    buttons->addWidget(close);
    column->addLayout(buttons);
    RegisterByName();
}

void ProductPriceWeightForm::UpdatePrices() {
    // Both fields go through unparsed and unvalidated, so an empty group or a badly formed amount
    // is for AdjustCostByWeight to accept or reject.
    const Result<long long> done =
        AdjustCostByWeight(DM().ProductTable(), group_->text(), amount_->text());
    if (!done) {
        // Clears the status so an earlier count is not read as the result of this failed run.
        status_->clear();
        ShowError(done.error());
        return;
    }
    status_->setText(QStringLiteral("%1 varer endret").arg(*done));
}

}  // namespace products_ui
