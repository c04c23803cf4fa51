// "Vis tilhørende": the lists shown with a company's or a contact's records.
#include "crm/RelatedLists.h"

#include "crm/ContactRules.h"
#include "frame/WindowRegistry.h"

using namespace frame;
using namespace db;

namespace crm {

namespace {
// The name a list registers under to be shown with a condition.
QString RelatedListName(RelatedList list) {
    // Each list has one fixed name; RegisterRelatedList and ShowRelatedList both go through here,
    // so registering and showing a list always use the same name.
    switch (list) {
        case RelatedList::Contacts:
            return QStringLiteral("ContactListForm.related");
        case RelatedList::Documents:
            return QStringLiteral("DocumentListForm.related");
        case RelatedList::TimeRegistrations:
            return QStringLiteral("CalendarRegListForm.related");
        case RelatedList::ItemTransactions:
            return QStringLiteral("ItemTransactionListForm.related");
        case RelatedList::Entries:
            return QStringLiteral("EntriesListForm.related");
        case RelatedList::Offers:
            return QStringLiteral("OfferListForm.related");
        case RelatedList::Orders:
            return QStringLiteral("OrderListForm.related");
        case RelatedList::PurchaseOrders:
            return QStringLiteral("POListForm.related");
        case RelatedList::Invoices:
            return QStringLiteral("InvoiceListForm.related");
        case RelatedList::Calendar:
            return QStringLiteral("CalendarListForm.related");
    }
    // Reached only for a value outside the enum, giving an empty name.
    return QString();
}

}  // namespace

bool ShowRelatedList(RelatedList list, const QString& condition) {
    return ShowWindow(RelatedListName(list), condition);
}

// Each list filters on its own column and only the integer id goes into the text: company 12 gives
// "document.companyid=12" for Documents and "companyid=12" for Orders.
QString CompanyRelatedCondition(RelatedList list, int companyId) {
    const QString id = QString::number(companyId);
    switch (list) {
        case RelatedList::Documents:
            return QStringLiteral("document.companyid=") + id;
        case RelatedList::TimeRegistrations:
            return QStringLiteral("external_company=") + id;
        case RelatedList::ItemTransactions:
            return QStringLiteral("customerid=") + id;
        case RelatedList::Contacts:
        case RelatedList::Entries:
        case RelatedList::Offers:
        case RelatedList::Orders:
        case RelatedList::PurchaseOrders:
        case RelatedList::Invoices:
            return QStringLiteral("companyid=") + id;
        case RelatedList::Calendar:
            // The calendar has no company condition, so ShowCompanyRelated refuses it.
            return QString();
    }
    return QString();
}

QString ContactRelatedCondition(RelatedList list, int contactId) {
    const QString id = QString::number(contactId);
    // A contact has conditions for only the documents and calendar lists; every other list gives
    // empty and is not shown.
    if (list == RelatedList::Documents) return QStringLiteral("document.userid=") + id;
    if (list == RelatedList::Calendar) return QStringLiteral("external_contact=") + id;
    return QString();
}

void RegisterRelatedList(RelatedList list, RelatedListShower show) {
    // The shower is moved into the registry under the list's name, where ShowRelatedList finds it.
    RegisterWindow(RelatedListName(list), std::move(show));
}

bool ShowCompanyRelated(RelatedList list, int companyId) {
    // An id of zero or below shows nothing.
    if (companyId <= 0) return false;
    const QString condition = CompanyRelatedCondition(list, companyId);
    if (condition.isEmpty()) return false;
    // For contacts ShowCompanyContacts runs before the list window is shown; the result is still
    // that of ShowWindow.
    if (list == RelatedList::Contacts) ShowCompanyContacts(companyId);
    return ShowRelatedList(list, condition);
}

bool ShowContactRelated(RelatedList list, int contactId) {
    // The same guards as for a company: a non-positive id, or a list without a contact condition,
    // returns false without showing anything.
    if (contactId <= 0) return false;
    const QString condition = ContactRelatedCondition(list, contactId);
    if (condition.isEmpty()) return false;
    return ShowRelatedList(list, condition);
}

}  // namespace crm
