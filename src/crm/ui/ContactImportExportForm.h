#pragma once

#include <QDialog>

#include "ui/WindowBase.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace crm_ui {

class RunProgressBar;

// "Eksporter og Importer Kontakter", opened from the contact list: the listed contacts to a
// vCard 3.0 or Opera hotlist file ("Eksporter"), and the contacts of a vCard file into the
// register ("Importer", with "Opprett firmaer" creating the companies the cards name). The
// import ends with its summary (read, stored, rejected). Shown by name:
// "ContactImportExportForm".
class ContactImportExportForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit ContactImportExportForm(QWidget* parent = nullptr);

    // "Eksporter": the chosen format to the file chosen in the save dialog. False when
    // cancelled or failed (the failure shown).
    bool Export();
    // "Importer": with "VCARD 3.0" chosen, the file chosen in the open dialog. False when
    // nothing was imported.
    bool Import();

    QComboBox* FileFormat() const { return format_; }
    QCheckBox* CreateCompany() const { return createCompany_; }
    QPushButton* ExportButton() const { return export_; }
    QPushButton* ImportButton() const { return import_; }
    RunProgressBar* Progress() const { return progress_; }

  private:
    void SetRunning(bool running);

    QComboBox* format_;
    QCheckBox* createCompany_;
    QPushButton* import_;
    QPushButton* export_;
    RunProgressBar* progress_;
};

}  // namespace crm_ui
