#include "crm/ui/CrmSubsystem.h"

#include <QApplication>

#include "crm/CrmModule.h"
#include "crm/ui/CompanyDataForm.h"
#include "crm/ui/CompanyListForm.h"
#include "crm/ui/CompanySelectForm.h"
#include "crm/ui/ContactDataForm.h"
#include "crm/ui/ContactListForm.h"
#include "crm/ui/PostnummerForm.h"
#include "frame/WindowRegistry.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace crm;

namespace crm_ui {

CrmSubsystem::CrmSubsystem() = default;

CrmSubsystem::~CrmSubsystem() {
    DestroyWindows();
    RemoveRules();
}

void CrmSubsystem::InstallRules(DataModule& dataModule) {
    rules_ = std::make_unique<CrmModule>(dataModule);
}

void CrmSubsystem::RemoveRules() { rules_.reset(); }

void CrmSubsystem::MakeWindows(QWidget* mainWindow) {
    postal_ = std::make_unique<PostnummerForm>(mainWindow);
    companyList_ = std::make_unique<CompanyListForm>(mainWindow);
    companyData_ = std::make_unique<CompanyDataForm>(mainWindow);
    contactList_ = std::make_unique<ContactListForm>(mainWindow);
    contactData_ = std::make_unique<ContactDataForm>(mainWindow);
    // The vendor chooser is made when it is asked for, over the active window.
    RegisterChooser(QStringLiteral("CompanySelectForm"), this, [](const QString&) {
        return CompanySelectForm::Choose(QApplication::activeWindow());
    });
}

// The record windows go before their lists.
void CrmSubsystem::DestroyWindows() {
    UnregisterChooser(QStringLiteral("CompanySelectForm"), this);
    contactData_.reset();
    contactList_.reset();
    companyData_.reset();
    companyList_.reset();
    postal_.reset();
}

}  // namespace crm_ui
