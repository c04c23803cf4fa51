#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;

namespace accounts_ui {

// "Fra:" and "Til:" of the account and entry lists: the program-wide period as dd.mm.yyyy;
// a click in either runs the list's "Etter dato ...".
class PeriodFields : public QWidget {
    Q_OBJECT
  public:
    PeriodFields(std::function<void()> choose, QWidget* parent = nullptr);

    // Shows the current period again.
    void Refresh();
    QLineEdit* fromField() const { return from_; }
    QLineEdit* toField() const { return to_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> choose_;
    QLineEdit* from_;
    QLineEdit* to_;
};

}  // namespace accounts_ui
