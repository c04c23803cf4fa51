#pragma once

#include "projects/TimeRules.h"
#include "ui/WindowBase.h"

#include <QDialog>

class QTableView;

namespace ui {
class DatasetTableModel;
}

namespace projects_ui {

// "Timefordeling": the hours of the period per project or per order from the summary query;
// closing the window closes the query.
class HoursSummaryForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit HoursSummaryForm(QWidget* parent = nullptr);
    ~HoursSummaryForm() override;

    // Fills the summary query and shows it.
    void ShowSummary(projects::HourSummary kind);
    QTableView* grid() const { return grid_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QTableView* grid_;
    ui::DatasetTableModel* model_ = nullptr;
};

}  // namespace projects_ui
