/*
 * Builds and books the payment of the current purchase order. PurchasePaymentEntry fills the entry
 * from the po row and two posting-account settings, and PaymentWithVat adds its VAT.
 * PayPurchaseOrder checks the write right and the amount and saves the typed changes. Then, in one
 * transaction under a lock on the po row, it inserts the entry and sets "Betalt". The record is
 * read again whatever the outcome.
 */
#include "sales/PurchasePayment.h"

#include "data/DataModule.h"
#include "data/Rights.h"
#include "db/SaveConflict.h"
#include "frame/ErrorReport.h"
#include "sales/DocumentWork.h"
#include "sales/PurchaseOrderStatus.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

constexpr int kMoneyPlaces = 2;

Error Refusal(const QString& text) { return Error{text, 0, QString()}; }

bool HasPurchaseOrder(const Table& po) {
    // A record still being inserted has no stored row, so it counts as no purchase order.
    return po.IsActive() && !po.IsEmpty() && po.State() != DatasetState::Insert;
}

}  // namespace

Result<accounts::EntryValues> PurchasePaymentEntry() {
    const Table& po = DM().POTable();
    if (!HasPurchaseOrder(po)) return Refusal(QStringLiteral("Ingen bestilling er valgt"));
    // A missing setting's error is returned as PostingAccount gives it.
    const Result<int> bank = accounts::PostingAccount(QStringLiteral("PosteringKontoBank"));
    if (!bank) return bank.error();
    const Result<int> purchases = accounts::PostingAccount(QStringLiteral("PosteringKontoInnkjøp"));
    if (!purchases) return purchases.error();
    accounts::EntryValues e;
    e.date = QDate::currentDate();
    e.companyId = static_cast<int>(po.AsInteger(QStringLiteral("companyid")));
    // Both amounts are read at two decimals.
    e.sum = po.AsDecimal(QStringLiteral("ordercost"), kMoneyPlaces);
    e.vatsum = po.AsDecimal(QStringLiteral("orderVAT"), kMoneyPlaces);
    e.vatCode = static_cast<int>(po.AsInteger(QStringLiteral("vatcode")));
    e.fromAccount = *bank;
    e.toAccount = *purchases;
    e.text = QStringLiteral("Betaling innkjøp ") + po.AsString(QStringLiteral("ordernumber"));
    return e;
}

Decimal PaymentWithVat(const accounts::EntryValues& entry) { return entry.sum + entry.vatsum; }

Result<accounts::WrittenEntry> PayPurchaseOrder(const accounts::EntryValues& entry) {
    Table& po = DM().POTable();
    const QString what = QStringLiteral("Betalingen ble ikke godkjent");
    auto refuse = [&](const Error& e) -> Result<accounts::WrittenEntry> {
        if (!e.text.isEmpty()) ReportError(e.In(what));
        return e;
    };
    // A purchase order in edit passes this check even when it is not yet stored, because it is
    // saved below before its id is read.
    if (!HasPurchaseOrder(po) && !po.IsEditing())
        return refuse(Refusal(QStringLiteral("Ingen bestilling er valgt")));
    if (!HasWriteRight(QStringLiteral("entries")))
        return refuse(Refusal(QStringLiteral("Du har ikke skrivetilgang til posteringer")));
    // Only a payment whose sum and VAT are both zero is refused, so an amount of VAT alone passes.
    if (entry.sum.IsZero() && entry.vatsum.IsZero())
        return refuse(Refusal(QStringLiteral("Betalingen har ikke noe beløp")));
    if (po.IsEditing())
        if (Status saved = PostOrAsk(po); !saved) return refuse(saved.error());
    Connection& c = po.connection();
    // Read after the save, so the id is the stored record's.
    const QString where = QStringLiteral(" WHERE id=") + QString::number(po.AsInteger("id"));
    accounts::WrittenEntry written;
    const Status paid = InTransaction([&]() -> Status {
        const QueryResult stored = c.Query(QStringLiteral("SELECT status FROM po") + where +
                                           QStringLiteral(" FOR UPDATE"));
        if (!stored) return stored.error();
        if (stored.IsEmpty()) return Refusal(QStringLiteral("Bestillingen finnes ikke lenger"));
        // Checked again under the row lock, so two workstations paying the same purchase order
        // write at most one entry.
        if (stored.Text(0, 0) == kPoPaid)
            return Refusal(QStringLiteral("Bestillingen er allerede betalt"));
        const Result<accounts::WrittenEntry> inserted = accounts::InsertEntry(c, entry);
        if (!inserted) return inserted.error();
        // Kept aside for the return, which happens only when the whole transaction succeeded.
        written = *inserted;
        return c.Exec(QStringLiteral("UPDATE po SET status=") + c.Quote(kPoPaid) + where);
    });
    // Runs on failure as well, so the window shows the stored status.
    static_cast<void>(po.RefreshRecord());
    if (!paid) return refuse(paid.error());
    return written;
}

}  // namespace sales
