/*
 * Lays out a grid of labels, fills them from SummarizeOrders over the data module's order table,
 * and recomputes them each time the program shows the dialog. If the summary fails, Recompute
 * reports the error and leaves the labels as they were. Show formats the three amounts with the
 * shared number format and the percentage with two decimals. The text getters return what the
 * labels currently show.
 */
#include "sales/ui/OrderStatusForm.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>

#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "sales/OrderSummary.h"
#include "ui/DatasetTableModel.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;

namespace sales_ui {

namespace {
// Uses the same number format as the order list's "Ordresum" column.
QString Amount(const Decimal& value) {
    return DatasetTableModel::FormatNumber(value, QStringLiteral("### ##0.00"));
}
}  // namespace

OrderStatusForm::OrderStatusForm(QWidget* parent)
    : WindowBase<QDialog>(QStringLiteral("OrderStatusForm"), parent) {
    setWindowTitle(QStringLiteral("Ordrestatus"));
    SetOnlyPos(true);
    auto* grid = new QGridLayout(this);
    // The value labels are right-aligned and given a minimum width so the amounts in rows 1 to 3
    // line up.
    auto value = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(120);
        return label;
    };
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("count"));
    total_ = value("total");
    totalWithVat_ = value("totalWithVat");
    profit_ = value("profit");
    percent_ = value("percent");
    // The count line spans all three columns of row 0. Amounts sit in column 1, with their
    // captions or the percentage in column 2.
    grid->addWidget(count_, 0, 0, 1, 3);
    grid->addWidget(total_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("eks. mva"), this), 1, 2);
    grid->addWidget(totalWithVat_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("inkl. mva"), this), 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Forteneste:"), this), 3, 0);
    grid->addWidget(profit_, 3, 1);
    grid->addWidget(percent_, 3, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    grid->addWidget(buttons, 4, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

void OrderStatusForm::Recompute() {
    const Result<OrderSummary> summary = SummarizeOrders(DM().OrderTable());
    if (!summary) {
        ReportError(summary.error());
        // On failure the labels keep the texts of the last successful summary, or stay empty if
        // there has been none.
        return;
    }
    Show(*summary);
}

void OrderStatusForm::Show(const OrderSummary& s) {
    count_->setText(s.CountText());
    total_->setText(Amount(s.total));
    totalWithVat_->setText(Amount(s.totalWithVat));
    profit_->setText(Amount(s.profit));
    // The percentage has two decimals and no thousands grouping, and "%" follows the number with
    // no space.
    percent_->setText(DatasetTableModel::FormatNumber(s.ProfitPercent(), QStringLiteral("0.00")) +
                      QStringLiteral("%"));
}

QString OrderStatusForm::CountText() const { return count_->text(); }
QString OrderStatusForm::TotalText() const { return total_->text(); }
QString OrderStatusForm::TotalWithVatText() const { return totalWithVat_->text(); }
QString OrderStatusForm::ProfitText() const { return profit_->text(); }
QString OrderStatusForm::ProfitPercentText() const { return percent_->text(); }

void OrderStatusForm::showEvent(QShowEvent* event) {
    WindowBase<QDialog>::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window,
    // so only a show by the program recomputes the summary.
    if (!event->spontaneous()) Recompute();
}

}  // namespace sales_ui
