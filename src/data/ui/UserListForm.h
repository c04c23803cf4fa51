#pragma once

#include <QPointer>
#include <functional>

#include "data/ui/UserAccessForm.h"
#include "data/ui/UserDataForm.h"
#include "ui/ListWindow.h"

namespace db {
class Table;
}

namespace data_ui {

// The user list ("Personal"): a grid of the users table with its commands on buttons, the
// context menu and shortcuts. On show it opens the users table by the user's rights; on
// close it sets the users filter back to the active users and closes the user record window
// and the user access window, which it owns.
class UserListForm : public ui::ListWindowBase {
    Q_OBJECT
  public:
    explicit UserListForm(QWidget* parent = nullptr);
    ~UserListForm() override;

    // The record and access windows while they exist.
    UserDataForm* dataForm() const { return dataForm_; }
    UserAccessForm* accessForm() const { return accessForm_; }

    // Opens (creating when needed) the record window and the access window on the current row.
    UserDataForm* OpenDataForm();
    UserAccessForm* OpenAccessForm();

    // Called after "Bytt til denne brukeren" changed the log-on values: the main window sets
    // it to rewrite its status bar.
    static void SetUserSwitchedHandler(std::function<void()> handler);

    // Enables the commands by the current rights.
    void UpdateCommands();

  protected:
    bool OpenForNew() override;
    void ShowNewRecord() override { OpenDataForm(); }
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    db::Table& users() const;
    void SetFilter(const QString& filter, bool filtered);
    void Search();
    void SwitchUser();

    QPointer<UserDataForm> dataForm_;
    QPointer<UserAccessForm> accessForm_;
};

// Shows the user list, modal.
void ShowUserList(QWidget* parent);

}  // namespace data_ui
