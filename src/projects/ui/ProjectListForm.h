#pragma once

#include "ui/ListWindow.h"

class QGroupBox;

namespace projects_ui {

// The project list ("Prosjekter"): the data module's ProjectTable with the status, own and
// search filters, the related lists of the current project ("Vis tilhørende" and the panel
// "TILKNYTNINGER") and the project window for a new or the current project. On show it
// opens the table by the user's rights. Shown by name: "ProjectListForm".
class ProjectListForm : public ui::ListWindowBase {
    Q_OBJECT
  public:
    explicit ProjectListForm(QWidget* parent = nullptr);
    ~ProjectListForm() override;

    // The commands.
    bool NewProject();
    void EditProject();
    bool Refresh();

    QGroupBox* RelatedPanel() const { return relatedPanel_; }

  protected:
    bool OpenForNew() override;
    void ShowNewRecord() override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildCommands();
    void BuildRelatedMenu();
    void BuildRelatedPanel();

    QGroupBox* relatedPanel_ = nullptr;
};

}  // namespace projects_ui
