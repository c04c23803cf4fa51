#pragma once

#include <functional>

#include "ui/RecordWindow.h"

namespace ui {
class DbLineEdit;
}
namespace db {
class Table;
}

namespace data_ui {

// The user record window ("Personaldata"): the current row of the users table in three
// detail levels (basic panel; plus the address panel; plus the notes), the level kept with
// the window's position. The caption is "Brukerdata [<id>]". Users are deleted in the list.
class UserDataForm : public ui::RecordWindowBase {
    Q_OBJECT
  public:
    explicit UserDataForm(QWidget* parent = nullptr);
    ~UserDataForm() override;

    // The edit of a column ("realname"), nullptr when the window has none.
    ui::DbLineEdit* Edit(const QString& column) const;

    // What "Brukertilgang" does: the user list opens its access window.
    void SetAccessOpener(std::function<void()> open) { openAccess_ = std::move(open); }

  protected:
    // The window takes the size the shown panels need.
    void ShowDetailLevel(int level) override;

  private:
    std::function<void()> openAccess_;
    frame::Subscription notifier_;
};

}  // namespace data_ui
