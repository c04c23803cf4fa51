// The company of a sales or purchasing document and its delivery address.
#include "crm/DocumentCompany.h"

#include "crm/CompanyRules.h"
#include "crm/ContactRules.h"
#include "crm/CrmModule.h"
#include "data/DataModule.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"

using namespace frame;
using namespace db;
using namespace data;

namespace crm {

namespace {
// A company row counts only when the table is open, has rows and is not in Insert, so a company
// still being typed in is never tied to a document.
bool HasCompanyRow(Table& companies) {
    return companies.IsActive() && !companies.IsEmpty() &&
           companies.State() != DatasetState::Insert;
}

// A row already in edit or insert passes at once. An inactive or empty document fails with no
// message, and a failing Edit is reported only when the dataset left an error text.
bool BeginEditing(Dataset& document) {
    if (document.IsEditing()) return true;
    if (document.IsActive() && !document.IsEmpty() && document.Edit()) return true;
    if (!document.LastError().isEmpty())
        ReportError(document.LastFailure().In(QStringLiteral("Kan ikke endre dokumentet:")));
    return false;
}
}  // namespace

Table& DocumentTableOf(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::Order:
            return DM().OrderTable();
        case DocumentKind::PurchaseOrder:
            return DM().POTable();
        case DocumentKind::Offer:
            return DM().OfferTable();
        case DocumentKind::Invoice:
            return DM().InvoiceTable();
    }
    // Reached only for a value outside the four enumerators; it falls back to the order table.
    return DM().OrderTable();
}

bool ChooseCompanyForDocument(Dataset& document, DocumentKind kind) {
    Table& companies = DM().CompanyTable();
    if (!HasCompanyRow(companies)) return false;
    if (!BeginEditing(document)) return false;
    const qint64 companyId = companies.AsInteger(QStringLiteral("id"));
    document.SetInteger(QStringLiteral("companyid"), companyId);
    // The purchase order is left out here, so its own delivery address is never overwritten; the
    // other kinds get the block only while their address is empty.
    if (kind != DocumentKind::PurchaseOrder &&
        document.AsString(QStringLiteral("deliveryaddress")).isEmpty())
        document.SetString(QStringLiteral("deliveryaddress"), CompanyAddressBlock(companies));
    // The company's default contact fills only an empty contact (0); a contact already chosen
    // stays.
    if (document.AsInteger(QStringLiteral("external_contact")) == 0)
        document.SetInteger(QStringLiteral("external_contact"),
                            companies.AsInteger(QStringLiteral("defaultcontact")));
    // The id is read back from the document rather than taken from companyId, and narrowed to int
    // for the contact restriction.
    RestrictContactsToCompany(static_cast<int>(document.AsInteger(QStringLiteral("companyid"))));
    return true;
}

bool ShowsFetchAddressButton(const OpenDocumentIds& open) {
    return Crm().AddressChooserMode() && open.Any();
}

bool ShowsCopyAddressItem(const OpenDocumentIds& open) { return open.orderId != 0; }

bool DoubleClickCopiesAddress() { return Crm().AddressChooserMode(); }

bool CopyAddressToOpenDocument(const OpenDocumentIds& open) {
    struct Candidate {
        DocumentKind kind;
        int id;
    };
    // The array order sets the priority: with both an order and an invoice open, the order gets
    // the address.
    const Candidate order[] = {{DocumentKind::Order, open.orderId},
                               {DocumentKind::PurchaseOrder, open.poId},
                               {DocumentKind::Offer, open.offerId},
                               {DocumentKind::Invoice, open.invoiceId}};
    const Candidate* target = nullptr;
    for (const Candidate& c : order)
        if (c.id != 0) {
            target = &c;
            break;
        }
    // Chooser mode ends before any early return, so it is off even when nothing is written.
    Crm().ClearAddressChooserMode();
    if (!target) return false;
    Table& companies = DM().CompanyTable();
    if (!HasCompanyRow(companies)) return false;
    Table& document = DocumentTableOf(target->kind);
    if (!document.IsActive()) return false;
    // A row being inserted is taken as the open record without comparing ids; otherwise the
    // current id must equal the open id, or Locate has to move the table to it.
    const bool onRecord =
        !document.IsEmpty() && (document.State() == DatasetState::Insert ||
                                document.AsInteger(QStringLiteral("id")) == target->id);
    if (!onRecord && !document.Locate(QStringLiteral("id"), target->id)) return false;
    if (!BeginEditing(document)) return false;
    // The result is SetString's, so a refused write also gives false.
    return document.SetString(QStringLiteral("deliveryaddress"), CompanyAddressBlock(companies));
}

}  // namespace crm
