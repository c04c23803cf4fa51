/*
 * Builds the "Prisoppdatering" dialog: seven value rows, each with a tick, and a group and a
 * vendor condition. UpdatePrices turns the ticked rows into a PriceAdjustment and passes it to
 * RunPriceAdjustment on the product table; RecalculateAll calls RecalculateProductPrices on its
 * own. Typing in a row's field ticks that row. The vendor is read again from the company table
 * each time the dialog is shown and before each update, so vendorId_ follows that table's current
 * row.
 */
#include "products/ui/ProductPriceUpdateForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "products/PriceAdjustment.h"
#include "products/ProductBulk.h"
#include "products/ui/CurrentVendor.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace products;

namespace products_ui {

namespace {

const QString kCaption = QStringLiteral("Prisoppdatering");

struct ValueRow {
    const char* caption;
    const char* hint;  // what the number is
};

// The order of these rows must match the order of the values array in UpdatePrices: edits_[i]
// fills the i-th PriceAdjustment field. Row 6, the VAT code, gets a digits-only validator.
const ValueRow kRows[7] = {
    {"Juster innpris (%)", "%"},   {"Sett rabatt i %", "%"}, {"Sett direktekostnad", "Kr"},
    {"Sett frakt i kroner", "Kr"}, {"Sett påslag i %", "%"}, {"Sett påslag i kroner", "Kr"},
    {"Sett momskode", "Kode"},
};

}  // namespace

ProductPriceUpdateForm::ProductPriceUpdateForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("ProductPriceUpdateForm"), parent) {
    setWindowTitle(kCaption);
    SetOnlyPos(true);
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Amounts and percents may be negative and have decimals; the VAT code is a digit.
    const QRegularExpression amount(QStringLiteral(R"([-+]?[0-9 .,]*)"));
    for (int i = 0; i < 7; ++i) {
        auto* tick = new QCheckBox(QString::fromUtf8(kRows[i].caption), this);
        auto* edit = new QLineEdit(QStringLiteral("0"), this);
        edit->setObjectName(QStringLiteral("value%1").arg(i));
        edit->setPlaceholderText(QString::fromUtf8(kRows[i].hint));
        edit->setValidator(new QRegularExpressionValidator(
            i == 6 ? QRegularExpression(QStringLiteral("[0-9]*")) : amount, edit));
        edit->setMaximumWidth(110);
        // textEdited fires only on user typing, so text set by code through setText does not tick
        // the row; tests must tick the box themselves.
        connect(edit, &QLineEdit::textEdited, tick, [tick] { tick->setChecked(true); });
        grid->addWidget(tick, i, 0);
        grid->addWidget(edit, i, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(kRows[i].hint), this), i, 2);
        ticks_[static_cast<std::size_t>(i)] = tick;
        edits_[static_cast<std::size_t>(i)] = edit;
    }
    groupTick_ = new QCheckBox(QStringLiteral("Gjelder varegruppe"), this);
    groupEdit_ = new QLineEdit(this);
    groupEdit_->setObjectName(QStringLiteral("group"));
    groupEdit_->setMaximumWidth(110);
    connect(groupEdit_, &QLineEdit::textEdited, groupTick_,
            [this] { groupTick_->setChecked(true); });
    grid->addWidget(groupTick_, 7, 0);
    grid->addWidget(groupEdit_, 7, 1);
    vendorTick_ = new QCheckBox(QStringLiteral("Gjelder leverandør"), this);
    vendorName_ = new QLabel(this);
    QFont bold = vendorName_->font();
    bold.setBold(true);
    vendorName_->setFont(bold);
    grid->addWidget(vendorTick_, 8, 0);
    grid->addWidget(vendorName_, 8, 1, 1, 2);
    column->addLayout(grid);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    column->addWidget(status_);
    auto* buttons = new QHBoxLayout;
    auto* update = new QPushButton(QStringLiteral("Oppdater priser"), this);
    auto* recalculate = new QPushButton(QStringLiteral("Rekalkuler alle varer"), this);
    auto* close = new QPushButton(QStringLiteral("Lukk"), this);
    connect(update, &QPushButton::clicked, this, [this] { UpdatePrices(); });
    connect(recalculate, &QPushButton::clicked, this, [this] { RecalculateAll(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(update);
    buttons->addWidget(recalculate);
    buttons->addStretch();
    buttons->addWidget(close);
    column->addLayout(buttons);
    // Fills the vendor label and the state of its tick before the first show.
    ShowVendor();
    RegisterByName();
}

// The dialog is non-modal and can stay open while the company table moves, so the vendor is read
// again on every show.
void ProductPriceUpdateForm::showEvent(QShowEvent* event) {
    ShowVendor();
    WindowBase<QDialog>::showEvent(event);
}

// An id of 0 means no vendor. The tick is then disabled and cleared, so a tick left over from an
// earlier vendor cannot add a condition.
void ProductPriceUpdateForm::ShowVendor() {
    const CurrentVendor vendor = VendorOfCompanyTable();
    vendorId_ = vendor.id;
    vendorName_->setText(vendor.name);
    vendorTick_->setEnabled(vendor.id != 0);
    if (vendor.id == 0) vendorTick_->setChecked(false);
}

void ProductPriceUpdateForm::UpdatePrices() {
    // Reads the vendor again, so the condition uses the company row current now and not the one
    // current when the dialog opened.
    ShowVendor();
    PriceAdjustment a;
    // Unticked rows leave their optional empty. A row ticked with "0" still sets the field to "0".
    std::optional<QString>* values[7] = {&a.costPercent, &a.discount, &a.directCost, &a.freight,
                                         &a.addPercent,  &a.addSum,   &a.vatCode};
    for (std::size_t i = 0; i < 7; ++i)
        if (ticks_[i]->isChecked()) *values[i] = edits_[i]->text();
    if (groupTick_->isChecked()) a.group = groupEdit_->text();
    // Adds the vendor condition only when its tick is set and a vendor exists.
    if (vendorTick_->isChecked() && vendorId_ != 0) a.vendor = vendorId_;
    const Result<long long> done = RunPriceAdjustment(DM().ProductTable(), a);
    if (!done) {
        // Clears the status so a count from an earlier run is not read as the result of this one.
        status_->clear();
        // The "no changes chosen" failure is recognised by its text and shown as a plain message
        // instead of an error report.
        if (done.error().text == NoChangesChosenText())
            ShowMessage(kCaption, NoChangesChosenText());
        else
            ShowError(done.error());
        return;
    }
    // For example, 12 products changed gives "12 varer endret".
    status_->setText(QStringLiteral("%1 varer endret").arg(*done));
}

void ProductPriceUpdateForm::RecalculateAll() {
    QString why;
    // RecalculateProductPrices reports failure through its return value and writes the reason into
    // why.
    if (RecalculateProductPrices(DM().ProductTable(), &why))
        status_->setText(QStringLiteral("Alle varer er rekalkulert"));
    else
        ShowError(QStringLiteral("Rekalkuleringen feilet: ") + why);
}

}  // namespace products_ui
