#pragma once

#include <QDialog>
#include <QStringList>

#include "ui/WindowBase.h"

namespace sales_ui {

// The Incoterms window ("Incoterms 2011"): the eleven delivery terms, each with what it means
// beside it. It only informs: choosing a term changes no document. The document windows show
// it from their delivery terms. Shown by name: "IncoTermsForm".
class IncoTermsForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit IncoTermsForm(QWidget* parent = nullptr);

    // The terms as the radio buttons show them, in their order.
    static const QStringList& Terms();
};

}  // namespace sales_ui
