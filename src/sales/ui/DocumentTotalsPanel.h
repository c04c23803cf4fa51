#pragma once

#include <QWidget>

#include "crm/DocumentCompany.h"
#include "frame/Subscription.h"

class QLabel;
class QHBoxLayout;

namespace sales_ui {

// The totals below a document's line grid: the sum without VAT, the VAT of every rate the
// lines use, the total with VAT, the profit with its percentage and the weight, worked out
// with the decimal type from the lines shown whenever a line or the document changes.
class DocumentTotalsPanel : public QWidget {
    Q_OBJECT
  public:
    DocumentTotalsPanel(crm::DocumentKind kind, QWidget* parent = nullptr);
    ~DocumentTotalsPanel() override;

    void Recompute();
    // The text shown for a caption ("Sum:", "MVA 25 %:", "Sum inkl. mva:", "Fortjeneste:",
    // "Vekt kg:"); "" when the panel does not show it. A pending recomputation is done first.
    QString ValueText(const QString& caption);

  private:
    // The lines changed: recomputed once the work that changes them has ended (a save walks
    // the lines itself), however many lines it changed.
    void RecomputeLater();
    void ShowValue(const QString& caption, const QString& value);

    crm::DocumentKind kind_;
    QHBoxLayout* row_;
    std::vector<std::pair<QLabel*, QLabel*>> shown_;  // caption, value
    frame::Subscriptions subscriptions_;
    bool pending_ = false;
};

}  // namespace sales_ui
