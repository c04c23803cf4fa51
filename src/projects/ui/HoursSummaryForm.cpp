// The hours per project or per order.
#include "projects/ui/HoursSummaryForm.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "projects/ProjectsModule.h"
#include "ui/DatasetTableModel.h"

using namespace ui;
using namespace projects;

namespace projects_ui {

// By name, the argument "order" selects the per-order summary; any other argument, including an
// empty one, selects per project.
HoursSummaryForm::HoursSummaryForm(QWidget* parent)
    : WindowBase(QStringLiteral("HoursSummaryForm"), parent), grid_(new QTableView(this)) {
    setWindowTitle(QStringLiteral("Timefordeling"));
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    auto* column = new QVBoxLayout(this);
    column->addWidget(grid_);
    resize(760, 400);
    RegisterByName([this](const QString& argument) {
        ShowSummary(argument == u"order" ? HourSummary::PerOrder : HourSummary::PerProject);
    });
}

HoursSummaryForm::~HoursSummaryForm() = default;

void HoursSummaryForm::ShowSummary(HourSummary kind) {
    // The view lets go of the old model before it is deleted, so it never points at a freed model,
    // and a second call does not leak the first model.
    grid_->setModel(nullptr);
    delete model_;
    model_ = nullptr;
    db::Query& summary = Projects().time().SummaryQuery();
    // When the query fails to open, the method returns with an empty grid, model_ set to null and
    // the window not shown.
    if (!Projects().time().OpenSummary(kind)) return;
    // Display format for the four hour columns (Timer, 50%, 100%, Total).
    const QString hours = QStringLiteral("#0.00");
    const bool perProject = kind == HourSummary::PerProject;
    model_ = new DatasetTableModel(
        summary,
        {{"Antall", "Antall"},
         {"Avdeling", "Avdeling"},
         {perProject ? "Prosjektnummer" : "Ordrenummer",
          perProject ? "Prosjektnummer" : "Ordrenummer"},
         {perProject ? "Prosjekt" : "Ordre", perProject ? "Prosjekt" : "Ordre"},
         {"Timer", "Timer", hours},
         {"50%", "50%", hours},
         {"100%", "100%", hours},
         {"Total", "Total", hours}},
        this);
    grid_->setModel(model_);
    // The eight widths match the eight columns in order. Columns 4 to 7 are the hour columns, and
    // their headers are right-aligned below.
    const int widths[] = {40, 100, 100, 220, 50, 50, 50, 50};
    for (int c = 0; c < 8; ++c) grid_->setColumnWidth(c, widths[c]);
    for (int c = 4; c < 8; ++c)
        model_->setHeaderData(c, Qt::Horizontal, int(Qt::AlignRight | Qt::AlignVCenter),
                              Qt::TextAlignmentRole);
    show();
    raise();
    activateWindow();
}

void HoursSummaryForm::closeEvent(QCloseEvent* event) {
    // The model is dropped before the summary query closes, so the view never reads from a closed
    // query.
    grid_->setModel(nullptr);
    delete model_;
    model_ = nullptr;
    Projects().time().SummaryQuery().Close();
    WindowBase::closeEvent(event);
}

}  // namespace projects_ui
