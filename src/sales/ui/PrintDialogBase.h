#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "print/PrintRun.h"
#include "ui/WindowBase.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace sales_ui {

// The base of the sales documents' print dialogs: their options above, "Utskrift" and
// "Avbryt" below. The options are read back each time the dialog is shown; "Utskrift"
// stores them, closes the dialog, sets the layout and prints it (PrintDocument).
class PrintDialogBase : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    PrintDialogBase(const QString& windowName, const QString& title, QWidget* parent = nullptr);

    QPushButton* printButton() const { return print_; }
    // A check box of the options by its text; nullptr when none.
    QCheckBox* Box(const QString& text) const;
    // "Utskrift": printed, cancelled in the printer dialog, or failed (shown).
    print::PrintResult Print();
    // What the last "Utskrift" came to; Cancelled when the dialog itself was cancelled.
    print::PrintResult lastResult() const { return lastResult_; }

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
    // Sets the layout, its options and the job title for the current document; false when
    // there is nothing to print.
    virtual bool PreparePrint() = 0;

    void showEvent(QShowEvent* event) override;

  private:
    QVBoxLayout* body_;
    QPushButton* print_;
    print::PrintResult lastResult_ = print::PrintResult::Cancelled;
};

}  // namespace sales_ui
