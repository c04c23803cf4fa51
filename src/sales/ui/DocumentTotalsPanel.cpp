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
    row_->addStretch();
    auto changed = [this](Dataset&) { RecomputeLater(); };
    Dataset& items = DM().ItemsQuery();
    Dataset& header = crm::DocumentTableOf(kind);
    subscriptions_.Keep(items.AfterOpen().Add(changed), items.AfterRefresh().Add(changed),
                        items.AfterPost().Add(changed), items.AfterDelete().Add(changed),
                        items.AfterClose().Add(changed), header.AfterScroll().Add(changed),
                        header.AfterPost().Add(changed));
    Recompute();
}

DocumentTotalsPanel::~DocumentTotalsPanel() = default;

void DocumentTotalsPanel::ShowValue(const QString& caption, const QString& value) {
    for (auto& [label, shown] : shown_) {
        if (label->text() == caption) {
            shown->setText(value);
            label->show();
            shown->show();
            return;
        }
    }
    auto* label = new QLabel(caption, this);
    auto* shown = new QLabel(value, this);
    shown->setObjectName(caption);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = shown->font();
    bold.setBold(true);
    shown->setFont(bold);
    row_->addWidget(label);
    row_->addWidget(shown);
    row_->addSpacing(12);
    shown_.emplace_back(label, shown);
}

void DocumentTotalsPanel::RecomputeLater() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (pending_) Recompute();
    });
}

QString DocumentTotalsPanel::ValueText(const QString& caption) {
    if (pending_) Recompute();
    for (const auto& [label, shown] : shown_)
        if (label->text() == caption && !label->isHidden()) return shown->text();
    return QString();
}

void DocumentTotalsPanel::Recompute() {
    pending_ = false;
    Dataset& items = DM().ItemsQuery();
    Dataset& header = crm::DocumentTableOf(kind_);
    const DocumentTotals totals = items.IsActive() && header.IsActive()
                                      ? ComputeTotals(kind_, items, header)
                                      : DocumentTotals{};
    auto money = [](const Decimal& d) { return FormatThousands(0, 2, d).trimmed(); };
    for (auto& [label, shown] : shown_) {
        label->hide();
        shown->hide();
    }
    ShowValue(QStringLiteral("Sum:"), money(totals.total));
    for (const auto& [rate, vat] : totals.vatByRate)
        ShowValue(QStringLiteral("MVA %1 %:").arg(rate), money(vat));
    ShowValue(QStringLiteral("Sum inkl. mva:"), money(totals.total + totals.vat));
    const Decimal percent =
        totals.total.IsNegative() || totals.total.IsZero()
            ? Decimal()
            : Decimal::Divide(Decimal::Multiply(totals.profit, Decimal::FromInteger(100), 6),
                              totals.total, 1);
    ShowValue(QStringLiteral("Fortjeneste:"), money(totals.profit) + QStringLiteral("  (") +
                                                  percent.Round(1).ToString() +
                                                  QStringLiteral(" %)"));
    ShowValue(QStringLiteral("Vekt kg:"), FormatThousands(0, 3, totals.weight).trimmed());
}

}  // namespace sales_ui
