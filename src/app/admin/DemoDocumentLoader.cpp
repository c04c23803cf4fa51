// The demo's offers, purchase orders and invoices, and what their statuses say happened.
#include "app/admin/DemoDocumentLoader.h"

#include <QDate>

#include "accounts/Entries.h"
#include "app/admin/DemoData.h"
#include "app/admin/DemoDocumentWriter.h"
#include "db/Connection.h"
#include "db/Decimal.h"
#include "sales/PurchaseStock.h"
#include "sales/VatRates.h"

using namespace frame;
using namespace db;
using namespace crm;
using namespace sales;
using namespace accounts;

namespace admin {

namespace {

// Formats a date as ISO text (yyyy-MM-dd), the form the invoice's date columns are given in below.
QString Day(const QDate& date) { return date.toString("yyyy-MM-dd"); }

// The VAT code of a rate in percent.
int VatCodeOf(int rate) {
    // The VAT code is the rate's index in VatRateTable, found by a linear search; if a rate
    // appears twice, the first index wins.
    for (std::size_t code = 0; code < VatRateTable.size(); ++code)
        if (VatRateTable[code] == rate) return static_cast<int>(code);
    // A rate missing from the table falls back to code 0, so its approval entry is still posted,
    // under code 0.
    return 0;
}

// Writes each demo document kind through one shared DemoDocumentWriter, then adds the rows its
// status says followed. Each method stops at the first failure and returns it; rolling back is
// left to the transaction the caller holds.
class DocumentEffects {
  public:
    // The writer keeps references to db and ensure, so both must outlive this object.
    DocumentEffects(Connection& db, const EnsureRow& ensure) : db_(db), writer_(db, ensure) {}

    Status Offers() {
        for (const DemoDocument& d : DemoOffers()) {
            const Result<WrittenDocument> offer = Write(DocumentKind::Offer, d);
            if (!offer) return offer.error();
            // Only a newly inserted "Tilsagn" offer gets an order, so running the load again makes
            // no second order. The order is dated two days after the offer: an offer 20 days old
            // gives an order 18 days old.
            if (!offer->inserted || QByteArray(d.status) != "Tilsagn") continue;
            // The order the offer became, on the offer's own lines.
            const Result<WrittenDocument> order =
                writer_.Write(DocumentKind::Order, d.company, d.subject, "Ikke startet",
                              d.daysAgo - 2, d.paymentDays, {}, Totals(*offer));
            if (!order) return order.error();
            // The order is written with no lines and with the offer's totals copied through
            // Totals. Pointing the offer's item rows at it through orderid then gives both
            // documents the same lines.
            if (Status done = db_.Exec("UPDATE items SET orderid=" + QString::number(order->id) +
                                       " WHERE offerid=" + QString::number(offer->id));
                !done)
                return done;
        }
        return {};
    }

    // ownAddress replaces the vendor's address block that the writer puts in deliveryaddress,
    // because the writer applies extra over its header last.
    Status PurchaseOrders(const QString& ownAddress) {
        for (const DemoDocument& d : DemoPurchaseOrders()) {
            const Result<WrittenDocument> po =
                Write(DocumentKind::PurchaseOrder, d, {{"deliveryaddress", ownAddress}});
            if (!po) return po.error();
            // A purchase order already there is skipped, so its stock is never booked twice.
            if (!po->inserted) continue;
            const QByteArray status(d.status);
            // The receipt is booked one day after the purchase order's date.
            const QDate date = po->date.addDays(1);
            // "Alt mottatt" also books the Order step first, so a received order passes through
            // inorder before its full receipt. "Ikke bestilt" books nothing.
            if (status == "Bestilt" || status == "Alt mottatt")
                if (Status done =
                        BookPurchaseStock(db_, po->id, PurchaseStockStep::Order, po->date);
                    !done)
                    return done;
            if (status == "Alt mottatt")
                if (Status done =
                        BookPurchaseStock(db_, po->id, PurchaseStockStep::FullReceipt, date);
                    !done)
                    return done;
        }
        return {};
    }

    Status Invoices() {
        for (const DemoDocument& d : DemoInvoices()) {
            const QByteArray status(d.status);
            // The dates are worked out here because extra needs them before the write. The writer
            // uses the same currentDate minus daysAgo, so they match. An invoice 40 days old with
            // 14 payment days is due 26 days ago.
            const QDate date = QDate::currentDate().addDays(-d.daysAgo);
            const QDate due = date.addDays(d.paymentDays);
            QMap<QString, QString> extra{
                {"paymentdate", Day(due)}, {"deliverydate", Day(date)}, {"payd", "0"}};
            // A paid invoice was paid 3 days before its due date: "Betalt" at 40 days old is paid
            // 29 days ago. A reminder comes 21 days after due: "Purring" at 45 days old with 14
            // payment days is due 31 days ago and reminded 10 days ago.
            const QDate paid = due.addDays(-3);
            const QDate reminded = due.addDays(21);
            // QMap::insert replaces a key's value, so these overwrite the unpaid defaults above.
            if (status == "Betalt") {
                extra.insert("payd", "1");
                extra.insert("paymentdate", Day(paid));
            }
            // Both the credited invoice and its credit note are marked paid, so neither shows as
            // outstanding.
            if (status == "Kreditert" || status == "Kreditnota") extra.insert("payd", "1");
            if (status == "Purring") {
                extra.insert("remainderdate1", Day(reminded));
                // The first reminder carries a fixed fee of 62.
                extra.insert("remaindersum1", "62");
            }
            const Result<WrittenDocument> invoice = Write(DocumentKind::Invoice, d, extra);
            if (!invoice) return invoice.error();
            // "Ikke fakturert" is written but gets no entries; every other status, a credit note
            // included, is approved.
            if (!invoice->inserted || status == "Ikke fakturert") continue;
            if (Status done = Approve(*invoice, d.subject); !done) return done;
            // Only "Betalt" gets a payment entry; the other approved invoices stay open on
            // receivables.
            if (status == "Betalt") {
                const Decimal total = invoice->totals.total;
                if (Status done = Pay(*invoice, paid, total, invoice->totals.vat); !done)
                    return done;
                // sum_paid is set to the invoice's full total, matching the single payment entry.
                if (Status done = db_.Exec("UPDATE invoice SET sum_paid=" + total.ToString() +
                                           " WHERE id=" + QString::number(invoice->id));
                    !done)
                    return done;
            }
        }
        return {};
    }

  private:
    // Passes the demo row's fields to the writer; extra defaults to empty.
    Result<WrittenDocument> Write(DocumentKind kind, const DemoDocument& d,
                                  const QMap<QString, QString>& extra = {}) {
        return writer_.Write(kind, d.company, d.subject, d.status, d.daysAgo, d.paymentDays,
                             d.lines, extra);
    }

    // The header totals the order takes from its offer, since the order is written without lines
    // of its own.
    static QMap<QString, QString> Totals(const WrittenDocument& d) {
        return {{"ordertotal", d.totals.total.ToString()},
                {"ordercost", d.totals.cost.ToString()},
                {"orderVAT", d.totals.vat.ToString()},
                {"profit", d.totals.profit.ToString()}};
    }

    // The fields every entry of an invoice shares; the caller fills in the sums, accounts and
    // text.
    EntryValues Entry(const WrittenDocument& invoice, const QDate& date) const {
        EntryValues e;
        e.date = date;
        e.companyId = invoice.companyId;
        e.invoiceNo = invoice.number;
        return e;
    }

    // The approval's entries: one per VAT rate of the lines, with that rate's own VAT.
    Status Approve(const WrittenDocument& invoice, const char* subject) {
        // One entry per VAT rate that has a base; a rate with no entry in vatByRate gets a
        // default-constructed Decimal as its VAT.
        for (const auto& [rate, base] : invoice.totals.baseByRate) {
            EntryValues e = Entry(invoice, invoice.date);
            e.sum = base;
            const auto vat = invoice.totals.vatByRate.find(rate);
            e.vatsum = vat == invoice.totals.vatByRate.end() ? Decimal() : vat->second;
            e.vatCode = VatCodeOf(rate);
            // Approval moves the rate's base from the sales account to receivables.
            e.fromAccount = kDemoSalesAccount;
            e.toAccount = kDemoReceivablesAccount;
            e.text = QString::fromUtf8(subject);
            if (const Result<WrittenEntry> written = InsertEntry(db_, e); !written)
                return written.error();
        }
        return {};
    }

    // One entry for the whole sum, from receivables to the bank, carrying the invoice's total VAT.
    Status Pay(const WrittenDocument& invoice, const QDate& date, const Decimal& sum,
               const Decimal& vat) {
        EntryValues e = Entry(invoice, date);
        e.sum = sum;
        e.vatsum = vat;
        e.fromAccount = kDemoReceivablesAccount;
        e.toAccount = kDemoBankAccount;
        e.text = "Betaling faktura " + invoice.number;
        if (const Result<WrittenEntry> written = InsertEntry(db_, e); !written)
            return written.error();
        return {};
    }

    Connection& db_;
    DemoDocumentWriter writer_;
};

}  // namespace

// Writes the offers first, then the purchase orders, then the invoices; the first failing step
// ends the load with its status.
Status LoadDemoDocuments(Connection& db, const EnsureRow& ensure) {
    DocumentEffects effects(db, ensure);
    if (Status done = effects.Offers(); !done) return done;
    // Our own address as a purchase order gets it: the demo has no settings of its own, so the
    // company is the demo's.
    const QString ownAddress = "Varlokken Demo AS\r\nPostboks 1\r\nStorgata 1\r\n0150 OSLO";
    if (Status done = effects.PurchaseOrders(ownAddress); !done) return done;
    return effects.Invoices();
}

}  // namespace admin
