#pragma once

#include "ui/ListWindow.h"

namespace tools_ui {

// The news list ("Nyheter"): NewsTable with the published, active and history filters, the
// search over header, topic and category, and the news window. "Ny nyhet" only for a user
// who may write news. Shown by name: "NewsListForm".
class NewsListForm : public ui::ListWindowBase {
    Q_OBJECT
  public:
    explicit NewsListForm(QWidget* parent = nullptr);
    ~NewsListForm() override;

    bool Refresh();
    void EditNews();

  protected:
    bool OpenForNew() override;
    void ShowNewRecord() override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildCommands();
};

}  // namespace tools_ui
