#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "ui/WindowBase.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace sales_ui {

// The base of the sales documents' print dialogs: their options above, "Utskrift" and
// "Avbryt" below. The options are read back each time the dialog is shown; "Utskrift"
// stores them, closes the dialog and prints (the layouts come with a later version, until
// then it says so).
class PrintDialogBase : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    PrintDialogBase(const QString& windowName, const QString& title, QWidget* parent = nullptr);

    QPushButton* printButton() const { return print_; }
    // A check box of the options by its text; nullptr when none.
    QCheckBox* Box(const QString& text) const;
    // "Utskrift".
    void Print();

  protected:
    // The column the options go into.
    QVBoxLayout* body() const { return body_; }
    // A titled group of radio buttons, one chosen at a time, added to the options;
    // `buttons` receives them in the order of `texts`.
    QGroupBox* AddChoiceGroup(const QString& title, const QStringList& texts,
                              QRadioButton** buttons);
    // Fills the options from what was stored.
    virtual void ReadOptions() = 0;
    // Stores the options.
    virtual void StoreOptions() = 0;

    void showEvent(QShowEvent* event) override;

  private:
    QVBoxLayout* body_;
    QPushButton* print_;
};

}  // namespace sales_ui
