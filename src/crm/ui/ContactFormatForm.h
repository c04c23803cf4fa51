#pragma once

#include "crm/ui/FormatWindowBase.h"

namespace crm_ui {

// "Formatering av kontaktinformasjon", opened from the contact list: the formatting steps over
// every contact the contact list shows. Shown by name: "ContactFormatForm".
class ContactFormatForm : public FormatWindowBase {
    Q_OBJECT
  public:
    explicit ContactFormatForm(QWidget* parent = nullptr);

  protected:
    frame::Result<crm::RunSummary> RunFormat(const crm::FormatOptions& options,
                                             const crm::RunProgress& progress) override;
};

}  // namespace crm_ui
