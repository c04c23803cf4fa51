#pragma once

#include "ui/RecordWindow.h"

namespace tools_ui {

// The news window ("Nyhet [<id>]"): the current row of NewsTable in two detail levels (the
// basic fields; then "Mer tekst:", "Emne:", "Fra dato:", "Til dato:"), 514 pixels wide. The
// button "..." beside "Bilde:" stores a picture file by its web address. Shown by name:
// "NewsDataForm".
class NewsDataForm : public ui::RecordWindowBase {
    Q_OBJECT
  public:
    explicit NewsDataForm(QWidget* parent = nullptr);
    ~NewsDataForm() override;

    // "...": a picture file chosen from the local documents folder; false when none was
    // chosen or the folder mapping refused it (the field is then unchanged).
    bool ChoosePicture();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* BuildBasicPanel();
    QWidget* BuildMorePanel();
};

}  // namespace tools_ui
