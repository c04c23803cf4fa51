#pragma once

#include <QString>

#include "crm/DocumentCompany.h"
#include "frame/Result.h"
#include "frame/Subscription.h"

namespace data {
class DataModule;
}
namespace db {
class Dataset;
}

namespace sales {

// A document table's own rules (orders, offers, invoices, purchase orders): the look-up fields
// `companyname` (the customer or vendor), `contact_ex` (their contact) and `contact_int` (our
// contact person), the number of a new document drawn before it is set up
// (DrawDocumentNumber) and the new document's defaults of its kind. Made by SalesModule, one
// per kind; they go away with it.
//
// What the data module already gives the table stays there: the starting filter, the refresh
// after a post and the refresh of the number look-up after a refresh.
class DocumentRules {
  public:
    DocumentRules(data::DataModule& module, crm::DocumentKind kind);
    ~DocumentRules();
    DocumentRules(const DocumentRules&) = delete;
    DocumentRules& operator=(const DocumentRules&) = delete;

    crm::DocumentKind kind() const { return kind_; }

    // A bulk import writes its own numbers: new documents then keep the number they are given.
    void SetNumbering(bool on) { numbering_ = on; }
    bool Numbering() const { return numbering_; }

    // The record header's defaults, the kind's defaults and the number drawn before the row
    // was set up.
    void NewRecord(db::Dataset& document);

  private:
    data::DataModule& module_;
    crm::DocumentKind kind_;
    DocumentRules* previous_;
    frame::Subscriptions subscriptions_;
    bool numbering_ = true;
    QString drawnNumber_;  // drawn before the insert, taken by the new row
};

// The defaults of a new document of each kind, dated today, on any dataset of its table (the
// record header and the number are set apart):
//   order: orderdate, userid the logged-on user, status "Ikke startet", the user's department,
//     vatcode 0, external_contact 0;
//   offer: the same with status "Ikke utsendt";
//   purchase order: the same with status "Ikke bestilt" (no external_contact) and our own
//     address as the delivery address;
//   invoice: ApplyNewInvoiceDefaults (src/sales/InvoiceDefaults.h).
void ApplyNewOrderDefaults(db::Dataset& order);
void ApplyNewOfferDefaults(db::Dataset& offer);
void ApplyNewPurchaseOrderDefaults(db::Dataset& purchaseOrder);
void ApplyNewDocumentDefaults(crm::DocumentKind kind, db::Dataset& document);

// Our own address from the settings: "Firma_Navn", "Firma_PostAdresse", "Firma_GateAdresse"
// on three lines, then "Firma_PostNr", a blank and "Firma_PostSted", the lines separated by
// carriage return and line feed (a missing setting leaves its line empty).
QString OwnDeliveryAddress();

inline const QString kOfferNotSent = QStringLiteral("Ikke utsendt");
inline const QString kPoNotOrdered = QStringLiteral("Ikke bestilt");

// The document table unfiltered and sorted by id, so that every document shows and a new one
// comes last; opened by the user's rights when it is not open. A failure to read it again is
// shown under `what`; one to open it was shown by the opening.
frame::Status ShowEveryDocument(crm::DocumentKind kind, const QString& what);

// "Ny" in a document list: the document being edited is saved first; the list's filter is
// removed (all documents show, sorted by id); a new numbered document is inserted, saved at
// once and put into editing again, so that its number is taken as soon as it is started. A
// failure is shown and nothing more is done.
frame::Status NewDocument(crm::DocumentKind kind);

}  // namespace sales
