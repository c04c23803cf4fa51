/*
 * Shows one row of totals for the current document of the kind. The items query's open, refresh,
 * post, delete and close events and the header's scroll and post events each ask for a recompute,
 * which runs once on the event loop. Recompute rebuilds the whole row from ComputeTotals, and
 * ValueText reads a value back by its caption, first running any pending recompute.
 */
#include "sales/ui/DocumentTotalsPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include "data/DataModule.h"
#include "db/Dataset.h"
#include "db/Decimal.h"
#include "sales/DocumentTotals.h"

using namespace db;
using namespace data;
using namespace sales;

namespace sales_ui {

DocumentTotalsPanel::DocumentTotalsPanel(crm::DocumentKind kind, QWidget* parent)
    : QWidget(parent), kind_(kind), row_(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("totalsPanel"));
    row_->setContentsMargins(4, 2, 4, 2);
    // Every event of the items or the header leads to the same deferred recompute.
    auto changed = [this](Dataset&) { RecomputeLater(); };
    Dataset& items = DM().ItemsQuery();
    Dataset& header = crm::DocumentTableOf(kind);
    subscriptions_.Keep(items.AfterOpen().Add(changed), items.AfterRefresh().Add(changed),
                        items.AfterPost().Add(changed), items.AfterDelete().Add(changed),
                        items.AfterClose().Add(changed), header.AfterScroll().Add(changed),
                        header.AfterPost().Add(changed));
    // The row is filled at once, with zeros when either dataset is closed.
    Recompute();
}

DocumentTotalsPanel::~DocumentTotalsPanel() = default;

// The value label is named after the caption. Both labels are stored in shown_ so Recompute can
// delete them and ValueText can find them.
void DocumentTotalsPanel::ShowValue(const QString& caption, const QString& value) {
    auto* label = new QLabel(caption, this);
    auto* shown = new QLabel(value, this);
    shown->setObjectName(caption);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = shown->font();
    bold.setBold(true);
    shown->setFont(bold);
    row_->addWidget(label);
    row_->addWidget(shown);
    row_->addSpacing(16);
    // Widgets added to a parent that is already visible stay hidden until shown.
    label->show();
    shown->show();
    shown_.emplace_back(label, shown);
}

// The caption must match exactly, e.g. "Sum:" or "MVA 25 %:"; an unknown caption gives "".
QString DocumentTotalsPanel::ValueText(const QString& caption) {
    if (pending_) Recompute();
    for (const auto& [label, shown] : shown_)
        if (label->text() == caption) return shown->text();
    return QString();
}

void DocumentTotalsPanel::RecomputeLater() {
    // Several events in one pass set pending_ once and start one timer. If Recompute runs first,
    // for example through ValueText, pending_ is false and the timer does nothing.
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (pending_) Recompute();
    });
}

void DocumentTotalsPanel::Recompute() {
    pending_ = false;
    Dataset& items = DM().ItemsQuery();
    Dataset& header = crm::DocumentTableOf(kind_);
    const DocumentTotals totals = items.IsActive() && header.IsActive()
                                      ? ComputeTotals(kind_, items, header)
                                      : DocumentTotals{};
    auto money = [](const Decimal& d) { return FormatThousands(0, 2, d).trimmed(); };
    // The row is laid out again: the rates the lines use come and go.
    for (auto& [label, shown] : shown_) {
        // The label widgets are deleted first. The loop that follows deletes the layout items left
        // over, including the spacings and the stretch.
        delete label;
        delete shown;
    }
    shown_.clear();
    while (QLayoutItem* item = row_->takeAt(0)) delete item;
    // The stretch is added first, so it pushes the values to the right edge.
    row_->addStretch();
    // A purchase order is valued at cost and has no profit.
    const bool purchase = kind_ == crm::DocumentKind::PurchaseOrder;
    const Decimal sum = purchase ? totals.cost : totals.total;
    ShowValue(QStringLiteral("Sum:"), money(sum));
    // The rates the lines use, highest first; no line at 0 % adds VAT.
    for (auto it = totals.vatByRate.rbegin(); it != totals.vatByRate.rend(); ++it)
        if (it->first != 0)
            ShowValue(QStringLiteral("MVA %1 %:").arg(it->first), money(it->second));
    // For a purchase order this is the cost plus the VAT.
    ShowValue(QStringLiteral("Sum inkl. mva:"), money(sum + totals.vat));
    if (!purchase) {
        // The total is multiplied by 100 at six decimals, then divided by the total at one
        // decimal: a profit of 250 on a total of 1000 gives 25.0. A total of 0 or less gives 0.
        const Decimal percent =
            totals.total.IsNegative() || totals.total.IsZero()
                ? Decimal()
                : Decimal::Divide(Decimal::Multiply(totals.profit, Decimal::FromInteger(100), 6),
                                  totals.total, 1);
        ShowValue(QStringLiteral("Fortjeneste:"), money(totals.profit) + QStringLiteral("  (") +
                                                      percent.Round(1).ToString() +
                                                      QStringLiteral(" %)"));
    }
    // The weight shows three decimals and the money two.
    ShowValue(QStringLiteral("Vekt kg:"), FormatThousands(0, 3, totals.weight).trimmed());
}

}  // namespace sales_ui
