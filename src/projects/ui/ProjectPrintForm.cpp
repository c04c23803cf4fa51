// The project print choices.
#include "projects/ui/ProjectPrintForm.h"

#include <QCheckBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "db/Table.h"
#include "frame/WindowRegistry.h"
#include "projects/ProjectPrintChoices.h"
#include "projects/ProjectRules.h"

using namespace frame;
using namespace projects;

namespace projects_ui {

// Builds the three choice boxes in one column under each other with the "Utskrift" button below
// them, which calls Print, and then registers the window under the name given to WindowBase.
ProjectPrintForm::ProjectPrintForm(QWidget* parent)
    : WindowBase(QStringLiteral("ProjectPrintForm"), parent) {
    setWindowTitle(QStringLiteral("Prosjektutskrift"));
    auto* column = new QVBoxLayout(this);
    data_ = new QCheckBox(QStringLiteral("Prosjektdata"), this);
    calculation_ = new QCheckBox(QStringLiteral("Kalkulasjon"), this);
    accounts_ = new QCheckBox(QStringLiteral("Kontoplan"), this);
    for (QCheckBox* box : {data_, calculation_, accounts_}) column->addWidget(box);
    auto* print = new QPushButton(QStringLiteral("Utskrift"), this);
    print->setObjectName(QStringLiteral("print"));
    connect(print, &QPushButton::clicked, this, [this] { Print(); });
    column->addWidget(print);
    SetOnlyPos(true);
    RegisterByName();
}

ProjectPrintForm::~ProjectPrintForm() = default;

// Matches the exact caption of one of the three boxes and returns nullptr for any other text, so a
// caller must check the result.
QCheckBox* ProjectPrintForm::Choice(const QString& text) const {
    for (QCheckBox* box : {data_, calculation_, accounts_})
        if (box->text() == text) return box;
    return nullptr;
}

void ProjectPrintForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows, such as a restore from the window system, keep the boxes as the user left
    // them; only an explicit show reloads the stored choices.
    if (event->spontaneous()) return;
    const ProjectPrintChoices choices = ReadProjectPrintChoices();
    data_->setChecked(choices.projectData);
    calculation_->setChecked(choices.calculation);
    accounts_->setChecked(choices.accounts);
}

void ProjectPrintForm::Print() {
    // The choices are stored before the current-project check, so they are kept even when nothing
    // is printed.
    StoreProjectPrintChoices(
        {data_->isChecked(), calculation_->isChecked(), accounts_->isChecked()});
    const db::Table& projects = data::DM().ProjectTable();
    if (CurrentRowId(projects) <= 0) return;
    // The project print comes with its layout, which reads the stored choices.
    ShowWindow(QStringLiteral("ProjectPrintLayout"), ProjectPrintTitle(projects));
}

}  // namespace projects_ui
