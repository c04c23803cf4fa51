/*
 * Builds the information rows of a document's first page from the current row of its dataset,
 * choosing the rows by kind of document. RowWriter reads the document's columns and appends label
 * and value pairs to the block's vector. It holds references to both, so it must not outlive them.
 * InformationOf first looks up the company and returns a block without rows when there is none.
 * Otherwise it writes the number and date rows, the rows for the document's kind, the reference
 * and phone rows, the payment rows and the project rows, in that order. PrintRows prints the first
 * row, the number row, in bold.
 */
#include "print/layouts/InfoRows.h"

#include "db/Dataset.h"
#include "print/layouts/LayoutSettings.h"
#include "print/layouts/SalesLayouts.h"

namespace layouts {

namespace {

// Reads the document's columns and adds the rows.
class RowWriter {
  public:
    RowWriter(const db::Dataset& document, std::vector<InfoRow>& rows)
        : document_(document), rows_(rows) {}

    // Each reader takes the named column of the dataset's current row.
    QString Text(const char* column) const { return document_.AsString(QLatin1String(column)); }
    QDate Date(const char* column) const { return document_.AsDate(QLatin1String(column)); }
    long long Id(const char* column) const { return document_.AsInteger(QLatin1String(column)); }

    void Row(const char* label, const QString& value) {
        rows_.push_back({QString::fromUtf8(label), value});
    }
    // The row only when it has a value.
    void RowWhenSet(const char* label, const QString& value) {
        if (!value.isEmpty()) Row(label, value);
    }
    // A row with an empty label and value prints as a blank line.
    void Blank() { rows_.push_back({}); }

  private:
    const db::Dataset& document_;
    std::vector<InfoRow>& rows_;
};

// The order, offer and purchase order show their payment block with prices only; the order
// leaves out the rows without a value too. The invoice shows payment and currency always.
void PaymentRows(InfoOf of, RowWriter& w, const InfoChoices& c) {
    const bool invoice = of == InfoOf::Invoice;
    // Orders, offers and purchase orders without prices get no payment block at all.
    if (!invoice && !c.showPrices) return;
    auto row = [&](const char* label, const QString& value, bool always) {
        if (always)
            w.Row(label, value);
        else
            w.RowWhenSet(label, value);
    };
    // The offer and the purchase order print their payment, delivery and currency rows even when
    // empty. The order prints each one only when it has a value.
    const bool offerOrPo = of == InfoOf::Offer || of == InfoOf::PurchaseOrder;
    row("Betalingsbetingelse:", w.Text("payment"), offerOrPo || invoice);
    if (invoice) {
        // The account number comes from the settings rather than from the invoice row.
        w.Row("Kontonummer:", Setting(QStringLiteral("Firma_KontoNr")));
        const QString due = DateText(w.Date("paymentdate"));
        // A reminder shows a due date of "2024-01-31" as "OMGÅENDE (2024-01-31)", in DateText's
        // format.
        w.Row("Forfallsdato:",
              c.reminderMode ? QStringLiteral("OMGÅENDE (") + due + QLatin1Char(')') : due);
    }
    // The invoice is not in the always-set here, so its delivery condition row appears only when
    // set.
    row("Leveringsbetingelse:", w.Text("deliverycondition"), offerOrPo);
    row("Valuta:", w.Text("currency"), offerOrPo || invoice);
}

void CompanyPhoneRows(RowWriter& w, const CompanyFacts& company) {
    w.RowWhenSet("Deres telefon:", company.phone);
    w.RowWhenSet("Deres faxnr:", company.telefax);
}

void ProjectRows(RowWriter& w) {
    // A project row appears only when the id is non-zero and the project exists. A row whose
    // number is empty still prints.
    if (const auto number = ProjectNumber(w.Id("projectid"))) w.Row("Prosjektnr:", *number);
    if (const auto number = SystemNumber(w.Id("systemid"))) w.Row("Systemnr:", *number);
    w.RowWhenSet("Avdeling:", w.Text("department"));
}

}  // namespace

InformationBlock InformationOf(InfoOf of, const db::Dataset& document, const InfoChoices& c) {
    InformationBlock block;
    block.company = CompanyOf(document.AsInteger(QStringLiteral("companyid")));
    // Without a company the block keeps no address, subject or rows, and PrintInformationBlock
    // prints nothing.
    if (!block.company) return block;
    block.deliveryAddress = document.AsString(QStringLiteral("deliveryaddress"));
    block.subject = document.AsString(QStringLiteral("subject"));
    RowWriter w(document, block.rows);
    const QString ours = UserName(w.Id("userid"));
    // The delivery print always writes all of its rows, and "Deres referanse:" always has an empty
    // value. It has no payment rows.
    if (of == InfoOf::Delivery) {
        w.Row("Ordrenummer:", w.Text("ordernumber"));
        w.Row("Dato:", DateText(w.Date("orderdate")));
        w.Row("Leveringstid:", DateText(w.Date("deliverydate")));
        w.Row("Vår referanse:", ours);
        w.Row("Deres referanse:", QString());
        w.Row("Leveringsbetingelse:", w.Text("deliverycondition"));
        CompanyPhoneRows(w, *block.company);
        ProjectRows(w);
        return block;
    }
    w.Row("Nummer:", w.Text("ordernumber"));
    w.Row("Dato:", DateText(w.Date("orderdate")));
    if (of == InfoOf::Order) {
        // An order titled "ORDREBEKREFTELSE" leaves out the start date. Any other title shows it
        // when it is set.
        if (c.title != QLatin1String("ORDREBEKREFTELSE"))
            w.RowWhenSet("Startdato:", DateText(w.Date("startdate")));
        w.RowWhenSet("Leveringsdato:", DateText(w.Date("deliverydate")));
    } else if (of == InfoOf::Offer) {
        // The offer's delivery time may be written in words counted from c.today. The row is left
        // out when the text is empty.
        w.RowWhenSet("Leveringstid:", DeliveryTimeText(w.Date("deliverydate"), c.today));
    } else {
        // The purchase order and the invoice always show the delivery row, even when the date is
        // empty.
        w.Row("Leveringstid:", DateText(w.Date("deliverydate")));
    }
    w.Row("Vår referanse:", ours);
    w.Row("Deres referanse:", ContactName(w.Id("external_contact")));
    CompanyPhoneRows(w, *block.company);
    // The purchase order and the invoice get a blank line between the phone rows and the payment
    // rows.
    if (of == InfoOf::PurchaseOrder || of == InfoOf::Invoice) w.Blank();
    PaymentRows(of, w, c);
    ProjectRows(w);
    return block;
}

}  // namespace layouts
