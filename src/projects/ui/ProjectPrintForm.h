#pragma once

#include <QDialog>

#include "ui/WindowBase.h"

class QCheckBox;

namespace projects_ui {

// The project print choices ("Prosjektutskrift"): "Prosjektdata", "Kalkulasjon" and
// "Kontoplan", shown with their stored settings. "Utskrift" stores them and starts the
// project print for the current project, titled "Prosjekt <number>" (the print layout is
// registered by name as "ProjectPrintLayout"). Shown by name: "ProjectPrintForm".
class ProjectPrintForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit ProjectPrintForm(QWidget* parent = nullptr);
    ~ProjectPrintForm() override;

    QCheckBox* Choice(const QString& text) const;
    void Print();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QCheckBox* data_;
    QCheckBox* calculation_;
    QCheckBox* accounts_;
};

}  // namespace projects_ui
