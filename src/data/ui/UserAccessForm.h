#pragma once

#include "data/Rights.h"
#include "ui/RecordWindow.h"

namespace ui {
class DbLineEdit;
}
namespace ui {
class DbMemo;
}
class QTableWidget;
namespace db {
class Table;
}

namespace data_ui {

// The user access window ("Brukertilgang"): the rights grid of the current user row (one row
// per rights key, six boxes R W D I A F), the account panel and the two memos, in three
// detail levels kept with the window's position. The caption is "<realname> [<id>]".
// "Hovedmeny" shows the main window.
//
// The boxes show the letters stored in the row's rights string, whatever the rights of the
// one looking (so saving never grants what was not there); each move to another row reads
// them again, and saving (also before a move) writes them into the rights string.
class UserAccessForm : public ui::RecordWindowBase {
    Q_OBJECT
  public:
    explicit UserAccessForm(QWidget* parent = nullptr);
    ~UserAccessForm() override;

    QTableWidget* rightsGrid() const { return grid_; }
    ui::DbLineEdit* Edit(const QString& column) const;
    ui::DbMemo* Memo(const QString& column) const;

    // The box of a rights key (row of RightsKeys()) and letter (0..5 for R W D I A F).
    bool RightChecked(int keyRow, int letter) const;
    // As a click on the box: the user row goes into edit mode.
    void SetRightChecked(int keyRow, int letter, bool checked);
    // The state of every box by rights key.
    QHash<QString, data::RightsChecks> Checks() const;
    // Sets the boxes from the current row's rights string.
    void ReadBoxes();

    // "Lagre" is always offered: it also writes the rights string in its stored order.
    void UpdateCommands() override;

  protected:
    // The boxes into the rights string, then the row.
    bool SaveRecord() override;
    // Gives the saved row's account the privileges of its rights on the server.
    void GrantSavedRights();
    void AfterCancel() override { ReadBoxes(); }
    QString CaptionText() const override;
    void showEvent(QShowEvent* event) override;

  private:
    db::Table& users() const;
    bool WriteRights();  // the boxes into the rights string (edit mode); false when refused
    void CreateAccount();

    QTableWidget* grid_;
    bool filling_ = false;
    frame::Subscription scrollSubscription_;
    frame::Subscription notifier_;
};

}  // namespace data_ui
