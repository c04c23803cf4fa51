#pragma once

#include <QColor>

#include "sales/ui/DocumentListBase.h"

namespace sales_ui {

// The offer list ("TIlbud"): a grid of the data module's OfferTable with "Nytt tilbud", the
// status filters ("Ikke utsendt", "Utsendt", "Tilsagn", "Avslått"), the customer filter and the
// status summary ("Tilbudstatus"). Rows of declined offers ("Avslått") are purple.
// Shown by name: "OfferListForm" (argument "new": shown, then "Nytt tilbud") and
// "OfferListForm.related" (argument: the condition, such as "companyid=7").
class OfferListForm : public DocumentListBase {
    Q_OBJECT
  public:
    explicit OfferListForm(QWidget* parent = nullptr);

    // The text colour of a row: purple for a declined offer (invalid: the grid's own).
    QColor RowTextColour(int row) const override;
};

}  // namespace sales_ui
