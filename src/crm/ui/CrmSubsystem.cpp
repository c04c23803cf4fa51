/*
 * Owns the CRM rules and the CRM windows. InstallRules builds a CrmModule on the data module.
 * MakeWindows creates the windows parented to the main window and registers three choosers by
 * name, each returning 1 or a vendor id on success and -1 otherwise. Teardown runs the other way:
 * the choosers are unregistered, the windows are destroyed in reverse order of creation, and the
 * rules go last, after every window.
 */
#include "crm/ui/CrmSubsystem.h"

#include <QApplication>

#include "crm/CrmModule.h"
#include "crm/PickPersons.h"
#include "crm/ui/CompanyDataForm.h"
#include "crm/ui/CompanyFormatForm.h"
#include "crm/ui/CompanyListForm.h"
#include "crm/ui/CompanySelectForm.h"
#include "crm/ui/ContactDataForm.h"
#include "crm/ui/ContactFormatForm.h"
#include "crm/ui/ContactImportExportForm.h"
#include "crm/ui/ContactListForm.h"
#include "crm/ui/PersonsSelectForm.h"
#include "crm/ui/PostnummerForm.h"
#include "data/DataModule.h"
#include "frame/WindowRegistry.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace crm;

namespace crm_ui {

CrmSubsystem::CrmSubsystem() = default;

CrmSubsystem::~CrmSubsystem() {
    // The windows go before the rules they were built on.
    DestroyWindows();
    RemoveRules();
}

void CrmSubsystem::InstallRules(DataModule& dataModule) {
    // Any CrmModule installed earlier is replaced and destroyed.
    rules_ = std::make_unique<CrmModule>(dataModule);
}

void CrmSubsystem::RemoveRules() { rules_.reset(); }

void CrmSubsystem::MakeWindows(QWidget* mainWindow) {
    // Windows that register by name in their constructors, as the contact windows do, can be
    // reached by ShowWindow once they are made here.
    postal_ = std::make_unique<PostnummerForm>(mainWindow);
    companyList_ = std::make_unique<CompanyListForm>(mainWindow);
    companyData_ = std::make_unique<CompanyDataForm>(mainWindow);
    contactList_ = std::make_unique<ContactListForm>(mainWindow);
    contactData_ = std::make_unique<ContactDataForm>(mainWindow);
    contactExchange_ = std::make_unique<ContactImportExportForm>(mainWindow);
    contactFormat_ = std::make_unique<ContactFormatForm>(mainWindow);
    companyFormat_ = std::make_unique<CompanyFormatForm>(mainWindow);
    // The vendor chooser is made when it is asked for, over the active window.
    RegisterChooser(QStringLiteral("CompanySelectForm"), this, [](const QString&) {
        // Returns the chosen vendor id, or -1 when the chooser is closed without a choice.
        return CompanySelectForm::Choose(QApplication::activeWindow());
    });
    // A document window's "Hent adresse fra firmaregisteret": 1 when an address was copied.
    RegisterChooser(QStringLiteral("CompanyListForm.address"), this, [](const QString&) {
        return FetchAddressFromCompanyList(QApplication::activeWindow()) ? 1 : -1;
    });
    // The employee chooser on the current record of a table (the argument: its catalogue
    // key): 1 when `persons` was written.
    RegisterChooser(QStringLiteral("PersonsSelectForm"), this, [](const QString& key) {
        Dataset* record = DM().DatasetByKey(key);
        // An unknown catalogue key gives -1 without showing the chooser.
        if (!record) return -1;
        // PickPersons receives a callback that runs the employee dialog over the active window
        // with the users and the ones already ticked.
        const bool picked = PickPersons(*record, [](const auto& users, const auto& ticked) {
            return PersonsSelectForm::Choose(users, ticked, QApplication::activeWindow());
        });
        return picked ? 1 : -1;
    });
}

// The record windows go before their lists.
void CrmSubsystem::DestroyWindows() {
    // The choosers are unregistered first, then the windows are reset in reverse order of
    // creation.
    UnregisterChooser(QStringLiteral("CompanySelectForm"), this);
    UnregisterChooser(QStringLiteral("CompanyListForm.address"), this);
    UnregisterChooser(QStringLiteral("PersonsSelectForm"), this);
    companyFormat_.reset();
    contactFormat_.reset();
    contactExchange_.reset();
    contactData_.reset();
    contactList_.reset();
    companyData_.reset();
    companyList_.reset();
    postal_.reset();
}

}  // namespace crm_ui
