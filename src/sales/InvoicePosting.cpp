/*
 * Approves and posts the current invoice. PostInvoice checks the selection, saves any edit,
 * rejects an invoice already posted and reads both posting accounts before anything is written. It
 * then runs WritePosting inside InRetriedTransaction. WritePosting locks the stored row, checks
 * its status again, refreshes the totals and lines, writes one entry per item from EntriesOf and
 * last sets the invoice's status. Every failure gets the kWhat prefix and is shown, and the
 * invoice and its lines are read again so the datasets match what the database kept.
 */
#include "sales/InvoicePosting.h"

#include "data/DataModule.h"
#include "data/NumberCounter.h"
#include "data/VatRates.h"
#include "db/SaveConflict.h"
#include "frame/ErrorReport.h"
#include "sales/DocumentTotals.h"
#include "sales/InvoiceStatus.h"
#include "sales/ItemsView.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace accounts;

namespace sales {

namespace {

// Prefix that Reported and the save failure in PostInvoice put before every message shown from
// here.
const QString kWhat = QStringLiteral("Kan ikke godkjenne fakturaen:");

// An Error carrying only a message, with 0 and an empty string for its other two parts.
Error Refusal(const QString& text) { return Error{text, 0, QString()}; }

// The VAT code of a rate in percent: the first code with it.
int VatCodeOfRate(int rate) {
    // Returns the index of the first matching entry, so a rate held at index 3 gives code 3; a
    // rate in no entry gives code 0.
    for (std::size_t code = 0; code < VatRateTable.size(); ++code)
        if (VatRateTable[code] == rate) return static_cast<int>(code);
    return 0;
}

// The entries of the invoice the table stands on, from its totals.
std::vector<EntryValues> EntriesOf(const Table& invoice, const DocumentTotals& totals,
                                   int fromAccount, int toAccount) {
    // Every entry starts as a copy of these values and differs only in sum, VAT and VAT code.
    EntryValues common;
    common.date = QDate::currentDate();
    common.companyId = static_cast<int>(invoice.AsInteger(QStringLiteral("companyid")));
    common.fromAccount = fromAccount;
    common.toAccount = toAccount;
    common.text = invoice.AsString(QStringLiteral("subject"));
    common.invoiceNo = invoice.AsString(QStringLiteral("ordernumber"));
    common.department = invoice.AsString(QStringLiteral("department"));
    common.projectId = static_cast<int>(invoice.AsInteger(QStringLiteral("projectid")));
    common.subprojectId = static_cast<int>(invoice.AsInteger(QStringLiteral("systemid")));
    common.assetId = static_cast<int>(invoice.AsInteger(QStringLiteral("assetid")));
    // The invoice's own VAT code is used only for the fixed-price entry and for the single empty
    // entry.
    const int documentCode = static_cast<int>(invoice.AsInteger(QStringLiteral("vatcode")));

    std::vector<EntryValues> entries;
    // A fixed price replaces the lines: one entry carries the locked price and the whole VAT of
    // the totals.
    if (invoice.AsInteger(QStringLiteral("pricelock")) == 1) {
        // A credit note books its fixed price negated, as its lines are.
        const bool credit = invoice.AsString(QStringLiteral("status")) == kCreditNote;
        const Decimal price = invoice.AsDecimal(QStringLiteral("lockedprice"), kAmountPlaces);
        EntryValues e = common;
        // Negated only when not already negative: a credit note with lockedprice 1000 books -1000,
        // and one stored as -1000 also books -1000.
        e.sum = credit && !price.IsNegative() ? -price : price;
        e.vatsum = credit && !totals.vat.IsNegative() ? -totals.vat : totals.vat;
        e.vatCode = documentCode;
        entries.push_back(e);
        return entries;
    }
    // In the order of the VAT codes: the highest rate first.
    for (auto it = totals.baseByRate.rbegin(); it != totals.baseByRate.rend(); ++it) {
        const auto& [rate, base] = *it;
        const auto vat = totals.vatByRate.find(rate);
        EntryValues e = common;
        // Only the base is rounded to kAmountPlaces; the VAT of the rate is taken as the totals
        // hold it, or 0 when the rate has no VAT.
        e.sum = base.Round(kAmountPlaces);
        e.vatsum = vat == totals.vatByRate.end() ? Decimal() : vat->second;
        // A rate whose base and VAT are both zero gives no entry.
        if (e.sum.IsZero() && e.vatsum.IsZero()) continue;
        e.vatCode = VatCodeOfRate(rate);
        entries.push_back(e);
    }
    // When every rate was skipped, one entry with the sums of a default EntryValues still records
    // the posting.
    if (entries.empty()) {
        EntryValues e = common;
        e.vatCode = documentCode;
        entries.push_back(e);
    }
    return entries;
}

// In the caller's transaction: the checks, the entries, then the status.
Result<std::vector<WrittenEntry>> WritePosting(DataModule& dm, Table& invoices, int fromAccount,
                                               int toAccount) {
    Connection& c = dm.connection();
    const int id = static_cast<int>(invoices.AsInteger(QStringLiteral("id")));
    // FOR UPDATE keeps the row locked until the caller's transaction ends, so a second workstation
    // waits here and then sees the status this one wrote.
    const QueryResult stored =
        c.Query(QStringLiteral("SELECT status, payd FROM invoice WHERE id=%1 FOR UPDATE").arg(id));
    if (!stored) return stored.error();
    if (stored.IsEmpty()) return Refusal(QStringLiteral("Fakturaen finnes ikke lenger."));
    // The dataset's status may be stale; only the stored one decides inside the lock.
    if (IsInvoicePosted(stored.Text(0, 0), stored.Text(0, 1).toLongLong()))
        return Refusal(QStringLiteral("Fakturaen er allerede godkjent."));
    // The totals are updated and this invoice's lines are shown in ItemsQuery before ComputeTotals
    // reads them from that query.
    if (Status updated = UpdateDocumentTotals(crm::DocumentKind::Invoice); !updated)
        return updated.error();
    if (!ShowDocumentLines(crm::DocumentKind::Invoice, id))
        return Refusal(QStringLiteral("Kan ikke lese varelinjene"));
    const DocumentTotals totals =
        ComputeTotals(crm::DocumentKind::Invoice, dm.ItemsQuery(), invoices);

    std::vector<WrittenEntry> written;
    for (const EntryValues& e : EntriesOf(invoices, totals, fromAccount, toAccount)) {
        // The first failed insert returns its error; the surrounding transaction then drops the
        // entries already inserted.
        const Result<WrittenEntry> entry = InsertEntry(c, e);
        if (!entry) return entry.error();
        written.push_back(*entry);
    }
    if (!invoices.IsEditing())
        if (Status edited = invoices.Edit(); !edited) return edited.error();
    // A credit note keeps its status and gets payd 1, which makes IsInvoicePosted true for it; any
    // other invoice becomes "Fakturert".
    if (invoices.AsString(QStringLiteral("status")) == kCreditNote)
        invoices.SetInteger(QStringLiteral("payd"), 1);
    else
        invoices.SetString(QStringLiteral("status"), kInvoiceInvoiced);
    // The status change is posted inside the same transaction as the entries, so both are kept or
    // neither.
    if (Status posted = invoices.Post(); !posted) return posted.error();
    return written;
}

// Prefixes the error with kWhat, shows it and returns it as the failed result.
Result<std::vector<WrittenEntry>> Reported(const Error& error) {
    const Error e = error.In(kWhat);
    ReportError(e);
    return e;
}

}  // namespace

Result<std::vector<WrittenEntry>> PostInvoice() {
    DataModule& dm = DM();
    Table& invoices = dm.InvoiceTable();
    // An inactive or empty table means no invoice is selected.
    if (!invoices.IsActive() || invoices.IsEmpty())
        return Reported(Refusal(QStringLiteral("Ingen faktura er valgt")));
    if (invoices.IsEditing()) {
        // An error without text is returned without being shown; one with text is shown with the
        // prefix.
        if (Status saved = PostOrAsk(invoices); !saved) {
            if (!saved.error().text.isEmpty()) ReportError(saved.error().In(kWhat));
            return saved.error();
        }
    }
    // An early check on the dataset's values; WritePosting repeats it on the stored row under the
    // lock.
    if (IsInvoicePosted(invoices.AsString(QStringLiteral("status")),
                        invoices.AsInteger(QStringLiteral("payd"))))
        return Reported(Refusal(QStringLiteral("Fakturaen er allerede godkjent.")));
    // Both settings are read before the transaction, so a missing one refuses with nothing
    // written.
    const Result<int> fromAccount = PostingAccount(QStringLiteral("PosteringKontoFaktura"));
    if (!fromAccount) return Reported(fromAccount.error());
    const Result<int> toAccount = PostingAccount(QStringLiteral("PosteringKontoFordring"));
    if (!toAccount) return Reported(toAccount.error());

    Connection& c = dm.connection();
    // The id is kept so that readAgain can find the same row again after Refresh.
    const qint64 id = invoices.AsInteger(QStringLiteral("id"));
    // The datasets as the database holds them, after a rolled-back posting.
    auto readAgain = [&] {
        // A pending edit is cancelled first, so Refresh shows only what the database holds.
        if (invoices.IsEditing()) invoices.Cancel();
        static_cast<void>(invoices.Refresh());
        invoices.Locate(QStringLiteral("id"), id);
        if (dm.ItemsQuery().IsActive()) static_cast<void>(dm.ItemsQuery().Refresh());
    };
    // Another workstation's approval of the same invoice that committed first (on a cluster,
    // through another node) makes this commit fail: the invoice is read again, and a posting
    // already there is refused rather than written twice.
    Result<std::vector<WrittenEntry>> written = std::vector<WrittenEntry>{};
    const Status done = InRetriedTransaction(
        c,
        [&]() -> Status {
            written = WritePosting(dm, invoices, *fromAccount, *toAccount);
            return written ? Status{} : Status{written.error()};
        },
        readAgain);
    // After a final failure the datasets are read again once more before the error is shown.
    if (!done) {
        readAgain();
        return Reported(done.error());
    }
    return written;
}

}  // namespace sales
