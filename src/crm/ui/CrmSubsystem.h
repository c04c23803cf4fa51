/*
 * Declares the CRM subsystem module: it holds the crm::CrmModule rules object and eight form
 * windows, each owned by a unique_ptr, and overrides data::SubsystemModule's hooks for installing
 * and removing rules on a DataModule and for making and destroying windows under a main window.
 */
#pragma once

#include <memory>

#include "data/SubsystemModule.h"

namespace crm {
class CrmModule;
}

namespace crm_ui {

class CompanyDataForm;
class CompanyListForm;
class ContactDataForm;
class ContactListForm;
class PostnummerForm;
class ContactImportExportForm;
class ContactFormatForm;
class CompanyFormatForm;

// Companies, contacts and the postal register: the CrmModule's rules and their five windows.
class CrmSubsystem : public data::SubsystemModule {
  public:
    CrmSubsystem();
    // Declared here so it can be defined where the forward-declared form and rule types are
    // complete, which destroying their unique_ptr members requires.
    ~CrmSubsystem() override;

    void InstallRules(data::DataModule& dataModule) override;
    void RemoveRules() override;
    void MakeWindows(QWidget* mainWindow) override;
    void DestroyWindows() override;

  private:
    std::unique_ptr<crm::CrmModule> rules_;
    std::unique_ptr<PostnummerForm> postal_;
    std::unique_ptr<CompanyListForm> companyList_;
    std::unique_ptr<CompanyDataForm> companyData_;
    std::unique_ptr<ContactListForm> contactList_;
    std::unique_ptr<ContactDataForm> contactData_;
    std::unique_ptr<ContactImportExportForm> contactExchange_;
    std::unique_ptr<ContactFormatForm> contactFormat_;
    std::unique_ptr<CompanyFormatForm> companyFormat_;
};

}  // namespace crm_ui
