#pragma once

#include "crm/ui/FormatWindowBase.h"

namespace crm_ui {

// "Formater av firmainformasjon", opened from the company list: the formatting steps over
// every company the company list shows, and "Fjern doble blanke". Shown by name:
// "CompanyFormatForm".
class CompanyFormatForm : public FormatWindowBase {
    Q_OBJECT
  public:
    explicit CompanyFormatForm(QWidget* parent = nullptr);

  protected:
    frame::Result<crm::RunSummary> RunFormat(const crm::FormatOptions& options,
                                             const crm::RunProgress& progress) override;
};

}  // namespace crm_ui
