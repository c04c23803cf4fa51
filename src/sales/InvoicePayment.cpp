/*
 * Proposes and registers a payment on the invoice selected in the data module. ProposePayment
 * fills the entry values from the current row: the rest due, its VAT share, and the bank and
 * receivables accounts. PayInvoice saves pending edits, checks the payment against the amounts as
 * stored, and may ask before overpaying. It then runs WritePayment in one transaction, which locks
 * the row, checks it again, inserts the entry and raises `sum_paid`. Reported errors carry the
 * kWhat heading.
 */
#include "sales/InvoicePayment.h"

#include "data/DataModule.h"
#include "db/SaveConflict.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "sales/InvoiceStatus.h"
#include "sales/LineAmounts.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace accounts;

namespace sales {

namespace {

const QString kWhat = QStringLiteral("Kan ikke registrere betalingen:");

Error Refusal(const QString& text) { return Error{text, 0, QString()}; }

// The error comes back with its heading so that a caller can report and return it in one step.
Status Reported(const Error& error) {
    const Error e = error.In(kWhat);
    ReportError(e);
    return e;
}

// The columns InvoiceDue is made of, as stored.
const QString kDueColumns =
    QStringLiteral("pricelock, lockedprice, ordertotal, orderVAT, sum_paid");

InvoiceDue DueOfStored(const QueryResult& r) {
    InvoiceDue d;
    // When `pricelock` is 1 the due amount is `lockedprice`; otherwise it is `ordertotal`.
    d.due = Decimal::FromText(r.Text(0, r.Text(0, 0).toInt() == 1 ? 1 : 2), kAmountPlaces);
    d.vat = Decimal::FromText(r.Text(0, 3), kAmountPlaces);
    d.paid = Decimal::FromDoubleText(r.Text(0, 4), kAmountPlaces);
    return d;
}

Decimal Magnitude(const Decimal& d) { return d.IsNegative() ? -d : d; }

// The checks of the payment itself, before anything is read or written.
std::optional<Error> RefusedPayment(const EntryValues& p, const InvoiceDue& due) {
    if (!p.sum.IsValid() || !p.vatsum.IsValid())
        return Refusal(QStringLiteral("Beløpet er ikke et tall."));
    if (p.sum.IsZero()) return Refusal(QStringLiteral("Beløpet kan ikke være 0."));
    if (p.sum.IsNegative() != due.Rest().IsNegative())
        return Refusal(due.Rest().IsNegative()
                           ? QStringLiteral("Beløpet må være negativt for en kreditert faktura.")
                           : QStringLiteral("Beløpet kan ikke være negativt."));
    if (p.fromAccount <= 0 || p.toAccount <= 0)
        return Refusal(QStringLiteral("Velg kontoene for \"INN:\" og \"UT:\"."));
    return std::nullopt;
}

// In the caller's transaction: the invoice's row locked and checked, the entry, the invoice.
Status WritePayment(Connection& c, qint64 id, const EntryValues& p) {
    const QueryResult stored = c.Query(QStringLiteral("SELECT ") + kDueColumns +
                                       QStringLiteral(", status, payd FROM invoice WHERE id=") +
                                       QString::number(id) + QStringLiteral(" FOR UPDATE"));
    if (!stored) return stored.error();
    if (stored.IsEmpty()) return Refusal(QStringLiteral("Fakturaen finnes ikke lenger."));
    if (stored.Text(0, 6).toLongLong() > 0)
        return Refusal(QStringLiteral("Fakturaen er allerede betalt."));
    if (!IsInvoicePosted(stored.Text(0, 5), 0))
        return Refusal(QStringLiteral("Fakturaen må godkjennes før den kan betales."));
    const InvoiceDue due = DueOfStored(stored);
    if (const Result<WrittenEntry> entry = InsertEntry(c, p); !entry) return entry.error();
    const Decimal paid = due.paid + p.sum.Round(kAmountPlaces);
    QString sql = QStringLiteral("UPDATE invoice SET sum_paid=") + paid.ToString();
    // A due of 1000 with 400 paid and a payment of 600 reaches 1000, so the invoice becomes paid.
    // Its `paymentdate` is then overwritten with the payment date, or today when that date is
    // invalid. Overpaying counts as paid too.
    if (Magnitude(paid) >= Magnitude(due.due)) {
        const QDate date = p.date.isValid() ? p.date : QDate::currentDate();
        sql += QStringLiteral(", status=") + c.Quote(kInvoicePaid) +
               QStringLiteral(", payd=1, paymentdate=") + c.Quote(date.toString(Qt::ISODate));
    }
    return c.Exec(sql + QStringLiteral(" WHERE id=") + QString::number(id));
}

}  // namespace

// The VAT share is vat × part / due, multiplied at twice the amount places before dividing. Paying
// exactly the rest takes the VAT not yet covered instead: with due 1000, VAT 200 and 333.33 paid,
// it gives 200 - share(333.33), so the shares add up to 200. A zero due gives a default Decimal.
Decimal InvoiceDue::VatOf(const Decimal& sum) const {
    if (due.IsZero()) return Decimal();
    const auto share = [this](const Decimal& part) {
        return Decimal::Divide(Decimal::Multiply(vat, part, 2 * kAmountPlaces), due, kAmountPlaces);
    };
    return sum == Rest() ? vat - share(paid) : share(sum);
}

// The due amount is chosen as in DueOfStored, but from the dataset's current row, which may hold
// unsaved edits.
InvoiceDue DueOf(const Dataset& invoice) {
    InvoiceDue d;
    d.due = invoice.AsDecimal(invoice.AsInteger(QStringLiteral("pricelock")) == 1
                                  ? QStringLiteral("lockedprice")
                                  : QStringLiteral("ordertotal"),
                              kAmountPlaces);
    d.vat = invoice.AsDecimal(QStringLiteral("orderVAT"), kAmountPlaces);
    d.paid = invoice.AsDecimal(QStringLiteral("sum_paid"), kAmountPlaces);
    return d;
}

// The first missing item, whether the row or one of the two posting accounts, ends the proposal.
// The sum is the full rest, so VatOf takes its exact-rest branch.
Result<EntryValues> ProposePayment() {
    const Table& invoice = DM().InvoiceTable();
    if (!invoice.IsActive() || invoice.IsEmpty())
        return Refusal(QStringLiteral("Ingen faktura er valgt"));
    const Result<int> bank = PostingAccount(QStringLiteral("PosteringKontoBank"));
    if (!bank) return bank.error();
    const Result<int> receivables = PostingAccount(QStringLiteral("PosteringKontoFordring"));
    if (!receivables) return receivables.error();
    const InvoiceDue due = DueOf(invoice);
    const QString number = invoice.AsString(QStringLiteral("ordernumber"));
    EntryValues p;
    p.date = QDate::currentDate();
    p.companyId = static_cast<int>(invoice.AsInteger(QStringLiteral("companyid")));
    p.invoiceNo = number;
    p.sum = due.Rest();
    p.vatsum = due.VatOf(p.sum);
    p.text = QStringLiteral("Betaling faktura ") + number;
    p.vatCode = static_cast<int>(invoice.AsInteger(QStringLiteral("vatcode")));
    p.toAccount = *bank;
    p.fromAccount = *receivables;
    p.projectId = static_cast<int>(invoice.AsInteger(QStringLiteral("projectid")));
    p.subprojectId = static_cast<int>(invoice.AsInteger(QStringLiteral("systemid")));
    p.assetId = static_cast<int>(invoice.AsInteger(QStringLiteral("assetid")));
    return p;
}

Status PayInvoice(const EntryValues& payment) {
    DataModule& dm = DM();
    Table& invoices = dm.InvoiceTable();
    if (!invoices.IsActive() || invoices.IsEmpty())
        return Reported(Refusal(QStringLiteral("Ingen faktura er valgt")));
    // A failed save whose error has no text is returned without being reported.
    if (invoices.IsEditing()) {
        if (Status saved = PostOrAsk(invoices); !saved) {
            if (!saved.error().text.isEmpty()) ReportError(saved.error().In(kWhat));
            return saved;
        }
    }
    Connection& c = dm.connection();
    const qint64 id = invoices.AsInteger(QStringLiteral("id"));
    // What is left to pay as stored now, for the checks and the question.
    const QueryResult stored =
        c.Query(QStringLiteral("SELECT ") + kDueColumns +
                QStringLiteral(" FROM invoice WHERE id=") + QString::number(id));
    if (!stored) return Reported(stored.error());
    if (stored.IsEmpty()) return Reported(Refusal(QStringLiteral("Fakturaen finnes ikke lenger.")));
    const InvoiceDue due = DueOfStored(stored);
    if (const std::optional<Error> refused = RefusedPayment(payment, due))
        return Reported(*refused);
    // Declining the question, which defaults to no, returns an empty Error that nobody reports.
    if (Magnitude(payment.sum) > Magnitude(due.Rest()) &&
        !AskYesNo(QStringLiteral("Beløpet er større enn det som gjenstår å betale (") +
                      due.Rest().NorwegianText() + QStringLiteral("). Registrere likevel?"),
                  false))
        return Error{};

    if (Status begun = c.Begin(); !begun) return Reported(begun.error());
    Status written = WritePayment(c, id, payment);
    if (written) written = c.Commit();
    // The rollback runs only while a transaction is still open, since a failed commit may already
    // have ended it.
    if (!written && c.InTransaction()) static_cast<void>(c.Rollback());
    // The record is refreshed whatever the outcome, so the window shows the stored `sum_paid` and
    // status.
    static_cast<void>(invoices.RefreshRecord());
    return written ? written : Reported(written.error());
}

}  // namespace sales
