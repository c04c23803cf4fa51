#pragma once
// A document window on the order table as a document builds one on the base: a header
// panel with the order's text and status, the calendar buttons shown.
#include <QWidget>

#include "sales/ui/DocumentWindowBase.h"
#include "ui/DbLineEdit.h"
#include "ui/FieldGrid.h"

class TestOrderWindow : public sales_ui::DocumentWindowBase {
  public:
    TestOrderWindow()
        : DocumentWindowBase(QStringLiteral("TestOrderForm"), QStringLiteral("Ordredata"),
                             crm::DocumentKind::Order) {
        auto* panel = new QWidget(this);
        ui::FieldGrid fields(panel);
        fields.Add(QStringLiteral("Ordrenr."), TextEdit(QStringLiteral("ordernumber"), panel));
        fields.Add(QStringLiteral("Tekst:"), TextEdit(QStringLiteral("subject"), panel));
        fields.Add(QStringLiteral("Status:"), TextEdit(QStringLiteral("status"), panel));
        SetHeaderPanels({panel});
    }

  protected:
    bool ShowsCalendarButtons() const override { return true; }
};
