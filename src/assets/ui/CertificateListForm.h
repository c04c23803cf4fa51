#pragma once

#include <QDate>
#include <QString>

#include "frame/Subscription.h"
#include "ui/ListWindow.h"

class QAction;
class QActionGroup;

namespace assets_ui {

// The certificate list ("Sertifikat"): a grid of the data module's CertificateTable with the
// holder, company, type, class, expiry, issuer and number, the filter buttons of which at
// most one is pressed ("Kritiske" when shown), "Ny" and "Oppdater". Shown by name:
// "CertificateListForm" (argument "new": shown, then "Ny").
class CertificateListForm : public ui::ListWindowBase {
    Q_OBJECT
  public:
    explicit CertificateListForm(QWidget* parent = nullptr);

    void ShowList(const QString& argument = QString());

    // The filter buttons; `today` decides "Kritiske" and "Gyldige".
    enum class Filter { Critical, Valid, Mine, BuildingCards, Search, All };
    bool ApplyFilter(Filter filter, const QDate& today = QDate::currentDate());
    bool Refresh();
    // The filter button shown pressed, nullptr when none is.
    QAction* PressedFilter() const;

  protected:
    bool OpenForNew() override;
    void ShowNewRecord() override;
    void showEvent(QShowEvent* event) override;

  private:
    QAction* ActionOf(Filter filter) const;
    void Press(QAction* action);

    QActionGroup* filters_;
    QAction* pressed_ = nullptr;
    frame::Subscriptions subscriptions_;
};

}  // namespace assets_ui
