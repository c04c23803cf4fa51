#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "app/ui/SetupFields.h"
#include "ui/WindowBase.h"

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace app_ui {

// The program setup ("Varlokken Oppsett"): the company's own data and the settings that
// documents, printouts, time registration and postings read, all in section "STANDARD" of the
// company ini, and the five standard-text lists in files beside the ini files. Read when shown
// and on "Hent"; written on "O&k" and "Bruk". Closing with the working day's start empty asks
// whether to type it in first.
class ProgramSetupForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit ProgramSetupForm(QWidget* parent = nullptr);

    static const QString kCaption;

    // Every key into its field and every list from its file ("Hent").
    void ReadValues();
    // Every changed field to its key, the lists to their files, and the company ini to disk
    // ("Bruk"). False when something could not be written (shown).
    bool WriteValues();
    // Values were written while the window lived.
    bool Saved() const { return saved_; }

    QTabWidget* Pages() const { return pages_; }
    // The field of a key (its widget is named after the key).
    template <class Widget>
    Widget* Field(const QString& key) const {
        return findChild<Widget*>(key);
    }
    // "O&k", "Bruk", "Hent", "&Avbryt".
    QPushButton* Button(const QString& caption) const;

    // Opens the language file for editing (tests record instead). The default uses the
    // desktop's handler.
    void SetFileOpener(std::function<void(const QString& file)> opener) {
        fileOpener_ = std::move(opener);
    }

  protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing passes here: the working day's question may keep the window open.
    void done(int result) override;

  private:
    bool MayClose();

    SetupValues values_;
    SetupTextLists lists_;
    QTabWidget* pages_;
    QLineEdit* workStart_ = nullptr;
    std::vector<QPushButton*> buttons_;
    std::function<void(const QString&)> fileOpener_;
    bool saved_ = false;
};

// Shows the program setup modally over `parent`; true when values were written meanwhile.
bool OpenProgramSetup(QWidget* parent = nullptr);

}  // namespace app_ui
