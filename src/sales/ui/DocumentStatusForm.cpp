/*
 * Builds a dialog for one document kind with a count line, the totals without and with VAT, and,
 * for orders and invoices, the profit and its percentage. Each show that is not spontaneous calls
 * Recompute. Recompute asks SummarizeDocuments for the kind and fills the labels through Show; on
 * failure it reports the error and keeps the previous texts. The text getters read back what the
 * labels show.
 */
#include "sales/ui/DocumentStatusForm.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>

#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "sales/DocumentSummary.h"
#include "ui/DatasetTableModel.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;

namespace sales_ui {

namespace {
// Used for both totals and the profit; the percentage uses the pattern "0.00" instead.
QString Amount(const Decimal& value) {
    return DatasetTableModel::FormatNumber(value, QStringLiteral("### ##0.00"));
}

struct KindTexts {
    const char* windowName;
    const char* title;
};

KindTexts TextsOf(crm::DocumentKind kind) {
    switch (kind) {
        case crm::DocumentKind::Order:
            return {"OrderStatusForm", "Ordrestatus"};
        case crm::DocumentKind::Offer:
            return {"OfferStatusForm", "Tilbudstatus"};
        case crm::DocumentKind::Invoice:
            return {"InvoiceStatusForm", "Fakturastatus"};
        case crm::DocumentKind::PurchaseOrder:
            return {"POStatusForm", "Innkjøpsstatus"};
    }
    // Reached only by a kind value outside the four cases, which falls back to the order's texts.
    return {"OrderStatusForm", "Ordrestatus"};
}

bool ShowsProfit(crm::DocumentKind kind) {
    // Offers and purchase orders get no profit row.
    return kind == crm::DocumentKind::Order || kind == crm::DocumentKind::Invoice;
}
}  // namespace

DocumentStatusForm::DocumentStatusForm(crm::DocumentKind kind, QWidget* parent)
    : WindowBase<QDialog>(QString::fromUtf8(TextsOf(kind).windowName), parent), kind_(kind) {
    setWindowTitle(QString::fromUtf8(TextsOf(kind).title));
    SetOnlyPos(true);
    auto* grid = new QGridLayout(this);
    // The value labels are right-aligned with a minimum width so the amounts line up; each is
    // named for lookup.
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
    // Row 0 is the count across all three columns; rows 1 and 2 hold a value in column 1 and its
    // caption in column 2; row 3 the profit; row 4 the OK button.
    grid->addWidget(count_, 0, 0, 1, 3);
    grid->addWidget(total_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("eks. mva"), this), 1, 2);
    grid->addWidget(totalWithVat_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("inkl. mva"), this), 2, 2);
    if (ShowsProfit(kind_)) {
        grid->addWidget(new QLabel(QStringLiteral("Forteneste:"), this), 3, 0);
        grid->addWidget(profit_, 3, 1);
        grid->addWidget(percent_, 3, 2);
    } else {
        // The labels still exist when hidden, so Show fills them for every kind and ProfitText
        // reads them back.
        profit_->hide();
        percent_->hide();
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    grid->addWidget(buttons, 4, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

void DocumentStatusForm::Recompute() {
    const Result<DocumentSummary> summary = SummarizeDocuments(kind_);
    if (!summary) {
        ReportError(summary.error());
        return;
    }
    Show(*summary);
}

void DocumentStatusForm::Show(const DocumentSummary& s) {
    count_->setText(s.CountText());
    total_->setText(Amount(s.total));
    totalWithVat_->setText(Amount(s.totalWithVat));
    profit_->setText(Amount(s.profit));
    percent_->setText(DatasetTableModel::FormatNumber(s.ProfitPercent(), QStringLiteral("0.00")) +
                      QStringLiteral("%"));
}

QString DocumentStatusForm::CountText() const { return count_->text(); }
QString DocumentStatusForm::TotalText() const { return total_->text(); }
QString DocumentStatusForm::TotalWithVatText() const { return totalWithVat_->text(); }
QString DocumentStatusForm::ProfitText() const { return profit_->text(); }
QString DocumentStatusForm::ProfitPercentText() const { return percent_->text(); }

void DocumentStatusForm::showEvent(QShowEvent* event) {
    WindowBase<QDialog>::showEvent(event);
    // Spontaneous shows from the window system keep the last figures.
    if (!event->spontaneous()) Recompute();
}

}  // namespace sales_ui
