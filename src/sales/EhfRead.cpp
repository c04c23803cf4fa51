// An approved invoice, its lines, its company and the setup keys as an EHF invoice, with every
// problem that would make the document invalid named in Norwegian.
#include <QRegularExpression>

#include "data/DataModule.h"
#include "db/Connection.h"
#include "frame/AppContext.h"
#include "frame/ConfigStore.h"
#include "sales/EhfInvoice.h"
#include "sales/EhfUnits.h"
#include "sales/InvoiceStatus.h"
#include "sales/LineAmounts.h"
#include "sales/VatRates.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

// Quantities keep four decimal places, so a count of 2.5 on a credit note becomes -2.5000 once
// ReadLines multiplies it by the sign.
constexpr int kQuantityPlaces = 4;

// The value is trimmed, so a setup key that holds only blanks reads as empty and trips the
// "mangler" checks in ReadSeller and ReadAccount.
QString Setup(const QString& key) {
    return Ctx().config().ReadKey(ConfigStore::StandardSection, key).trimmed();
}

// An empty column becomes a default-constructed Decimal without being parsed; any other text is
// read as floating-point text at kLineInputPlaces.
Decimal DoubleColumn(const QueryResult& r, int row, const QString& column) {
    const QString text = r.Text(row, column);
    return text.isEmpty() ? Decimal() : Decimal::FromDoubleText(text, kLineInputPlaces);
}

// An organisation number as typed: blanks, points and dashes, an optional "NO" before it and
// "MVA" or "Foretaksregisteret" after it. The nine digits, or "" with `problem` set.
struct OrgNumber {
    // Filled only when every check passes, so it is empty whenever `problem` is set.
    QString digits;
    // True when "MVA" followed the digits; set only together with `digits`.
    bool vat = false;
    // Set before the form is checked, so it can be true even for a number that is refused.
    bool register_ = false;
    QString problem;
};

// Separators go first, then the register word wherever it stands, then the rest must be an
// optional "NO", digits and an optional "MVA". For example, "NO 123 456 789 MVA
// Foretaksregisteret" becomes "NO123456789MVA", which gives digits "123456789", vat true and
// register true, provided its mod-11 check digit holds.
OrgNumber ReadOrgNumber(const QString& typed) {
    OrgNumber n;
    QString rest = typed;
    rest.remove(QRegularExpression(QStringLiteral("[\\s.\\-]")));
    static const QRegularExpression registerWord(QStringLiteral("foretaksregisteret"),
                                                 QRegularExpression::CaseInsensitiveOption);
    n.register_ = rest.contains(registerWord);
    rest.remove(registerWord);
    static const QRegularExpression form(QStringLiteral("^(NO)?([0-9]*)(MVA)?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(rest);
    // The checks run in order and only the first failing one is reported; the blank test looks at
    // the typed text, so an all-blank entry says "mangler" rather than naming a bad digit count.
    if (typed.trimmed().isEmpty()) {
        n.problem = QStringLiteral("mangler");
    } else if (!m.hasMatch()) {
        n.problem = QStringLiteral("«%1» har tegn som ikke hører hjemme i et organisasjonsnummer")
                        .arg(typed.trimmed());
    } else if (m.captured(2).size() != 9) {
        n.problem = QStringLiteral("«%1» har ikke ni sifre").arg(typed.trimmed());
    } else if (!HasMod11CheckDigit(m.captured(2))) {
        n.problem = QStringLiteral(
                        "«%1» er ikke et gyldig organisasjonsnummer (kontrollsifferet "
                        "stemmer ikke)")
                        .arg(typed.trimmed());
    } else {
        n.digits = m.captured(2);
        n.vat = !m.captured(3).isEmpty();
    }
    return n;
}

// A bank account as typed: eleven digits with their check digit, or an IBAN.
QString ReadAccount(const QString& typed, QStringList& problems) {
    QString account = typed;
    account.remove(QRegularExpression(QStringLiteral("[\\s.\\-]")));
    account = account.toUpper();
    static const QRegularExpression iban(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{8,30}$"));
    if (typed.trimmed().isEmpty())
        problems << QStringLiteral("Kontonr. (bankkonto) mangler i oppsettet.");
    else if (iban.match(account).hasMatch())
        return account;
    else if (account.size() != 11 || !HasMod11CheckDigit(account))
        problems << QStringLiteral(
                        "Kontonr. «%1» i oppsettet er ikke et gyldig kontonummer "
                        "(elleve sifre med kontrollsiffer).")
                        .arg(typed.trimmed());
    else
        return account;
    return QString();
}

// Aksjeselskap, allmennaksjeselskap and a foreign company's branch are registered in
// "Foretaksregisteret" and must say so.
bool NameShowsRegisteredForm(const QString& name) {
    static const QRegularExpression form(QStringLiteral("\\b(AS|ASA|NUF)$"));
    return form.match(name.trimmed()).hasMatch();
}

// The delivery address block ("name", "street", ..., "postal code city") as an address.
void ReadDeliveryAddress(const QString& block, EhfInvoice& doc) {
    QStringList lines;
    for (const QString& line : block.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
        if (!line.trimmed().isEmpty()) lines << line.trimmed();
    if (lines.isEmpty()) return;
    doc.hasDeliveryAddress = true;
    static const QRegularExpression place(QStringLiteral("^([0-9]{4})\\s+(.+)$"));
    if (const QRegularExpressionMatch m = place.match(lines.back()); m.hasMatch()) {
        doc.deliveryAddress.postalZone = m.captured(1);
        doc.deliveryAddress.city = m.captured(2);
        lines.removeLast();
    }
    // With one line left, that line is taken as the street rather than the name, so "Gate 1 / 0150
    // Oslo" gives no delivery name.
    if (lines.size() > 1) doc.deliveryName = lines.takeFirst();
    if (!lines.isEmpty()) doc.deliveryAddress.street = lines.takeFirst();
    if (!lines.isEmpty()) doc.deliveryAddress.additionalStreet = lines.join(QStringLiteral(", "));
}

// A seller without a VAT number gets category "O" with a default rate whatever the code. Otherwise
// a zero rate gives "Z" and any other rate gives "S" with that rate.
EhfTaxCategory CategoryOf(bool sellerVat, int vatCode) {
    const Decimal rate = VatRate(vatCode);
    if (!sellerVat) return {QStringLiteral("O"), Decimal()};
    return {rate.IsZero() ? QStringLiteral("Z") : QStringLiteral("S"), rate};
}

// ReadSeller must run before ReadBuyer, ReadLines and the price adjustment, because all three
// decide VAT handling from `doc.seller.vatNumber`, which is set here only when the org number
// ended in "MVA".
void ReadSeller(EhfInvoice& doc, QStringList& problems) {
    EhfParty& s = doc.seller;
    s.name = Setup(QStringLiteral("Firma_Navn"));
    if (s.name.isEmpty()) problems << QStringLiteral("Firmanavn mangler i oppsettet.");
    const QString typed = Setup(QStringLiteral("Firma_OrgNr"));
    const OrgNumber org = ReadOrgNumber(typed);
    if (!org.problem.isEmpty())
        problems << QStringLiteral("Org.nr. i oppsettet %1.").arg(org.problem);
    s.orgNumber = org.digits;
    if (org.vat) s.vatNumber = QStringLiteral("NO") + org.digits + QStringLiteral("MVA");
    s.enterpriseRegister = org.register_ || NameShowsRegisteredForm(s.name);
    const QString street = Setup(QStringLiteral("Firma_GateAdresse"));
    const QString box = Setup(QStringLiteral("Firma_PostAdresse"));
    // The street falls back to the postal address. The postal address is kept as the additional
    // street only when both are set and differ: "Gate 1" and "Postboks 5" give both, while an
    // empty street gives only "Postboks 5".
    s.address.street = street.isEmpty() ? box : street;
    if (!street.isEmpty() && box != street) s.address.additionalStreet = box;
    s.address.city = Setup(QStringLiteral("Firma_PostSted"));
    s.address.postalZone = Setup(QStringLiteral("Firma_PostNr"));
    s.contactPhone = Setup(QStringLiteral("Firma_Telefon"));
    s.contactEmail = Setup(QStringLiteral("Firma_Epost"));
}

// A failed query and a missing row give the same problem, and the buyer is then left empty.
void ReadBuyer(Connection& db, qint64 companyId, EhfInvoice& doc, QStringList& problems) {
    const QueryResult r = db.Query(
        QStringLiteral("SELECT companyname, orgnumber, streetaddress, postaladdress, postalcode, "
                       "city, country, custno FROM company WHERE id=%1")
            .arg(companyId));
    if (!r || r.IsEmpty()) {
        problems << QStringLiteral("Fakturaen har ikke noe firma (kunde).");
        return;
    }
    EhfParty& b = doc.buyer;
    b.name = r.Text(0, QStringLiteral("companyname")).trimmed();
    if (b.name.isEmpty()) problems << QStringLiteral("Kunden mangler navn.");
    const QString who =
        b.name.isEmpty() ? QStringLiteral("kunden") : QStringLiteral("kunden «%1»").arg(b.name);
    const OrgNumber org = ReadOrgNumber(r.Text(0, QStringLiteral("orgnumber")));
    if (!org.problem.isEmpty())
        problems << QStringLiteral("Org.nr. til %1 %2.").arg(who, org.problem);
    b.orgNumber = org.digits;
    // The buyer gets a VAT number only when its own number ended in "MVA" and the seller is
    // VAT-registered.
    if (org.vat && !doc.seller.vatNumber.isEmpty())
        b.vatNumber = QStringLiteral("NO") + org.digits + QStringLiteral("MVA");
    const QString country = r.Text(0, QStringLiteral("country")).trimmed();
    // An empty country, "0" or "47" counts as Norway; any other value is a problem.
    if (!country.isEmpty() && country != u"0" && country != u"47")
        problems << QStringLiteral("Landkoden til %1 er %2: EHF lages bare for norske kunder.")
                        .arg(who, country);
    b.identification = r.Text(0, QStringLiteral("custno")).trimmed();
    const QString street = r.Text(0, QStringLiteral("streetaddress")).trimmed();
    const QString box = r.Text(0, QStringLiteral("postaladdress")).trimmed();
    b.address.street = street.isEmpty() ? box : street;
    if (!street.isEmpty() && box != street) b.address.additionalStreet = box;
    b.address.city = r.Text(0, QStringLiteral("city")).trimmed();
    b.address.postalZone = r.Text(0, QStringLiteral("postalcode")).trimmed();
}

// The lines are ordered by date, mark and id. A failed query adds the error text and stops. An
// empty result adds a problem but continues with no lines. The columns after `producttext` are
// read by their position in the SELECT list, so reordering that list breaks these reads.
void ReadLines(Connection& db, int invoiceId, EhfInvoice& doc, QStringList& problems) {
    const QueryResult r = db.Query(
        QStringLiteral("SELECT id, productcode, producttext, price, itemcount, discount, piece, "
                       "mark, VATcode FROM items WHERE invoiceid=%1 ORDER BY date, mark, id")
            .arg(invoiceId));
    if (!r) {
        problems << QStringLiteral("Kan ikke lese varelinjene: %1").arg(r.error().text);
        return;
    }
    if (r.IsEmpty()) problems << QStringLiteral("Fakturaen har ingen varelinjer.");
    const Decimal sign = Decimal::FromInteger(doc.creditNote ? -1 : 1);
    const bool sellerVat = !doc.seller.vatNumber.isEmpty();
    bool taxedWithoutVatNumber = false;
    doc.lines.reserve(r.RowCount());
    for (int i = 0; i < r.RowCount(); ++i) {
        EhfLine line;
        line.id = r.Text(i, 0);
        line.sellersCode = r.Text(i, 1).trimmed();
        line.name = r.Text(i, 2).trimmed();
        // A line without text takes its product code as its name, and the line is a problem only
        // when both are empty.
        if (line.name.isEmpty()) line.name = line.sellersCode;
        if (line.name.isEmpty())
            problems
                << QStringLiteral("Varelinje %1 har verken varetekst eller varenr.").arg(i + 1);
        const Decimal price = DoubleColumn(r, i, QStringLiteral("price"));
        const Decimal count = DoubleColumn(r, i, QStringLiteral("itemcount"));
        line.discount = DoubleColumn(r, i, QStringLiteral("discount"));
        line.unitCode = EhfUnitCode(r.Text(i, 6));
        line.mark = r.Text(i, 7).trimmed();
        const int vatCode = r.Text(i, 8).toInt();
        line.category = CategoryOf(sellerVat, vatCode);
        // This is collected over all lines so that only one problem is reported after the loop,
        // however many lines carry VAT.
        if (!sellerVat && !VatRate(vatCode).IsZero()) taxedWithoutVatNumber = true;
        // A credit note credits the amounts; a negative price (a discount typed as a line)
        // is a negative quantity of a positive price.
        const LineSums sums = ComputeLineSums(price, line.discount, count, Decimal(), Decimal());
        line.amount = Decimal::Multiply(sums.sum, sign, kAmountPlaces);
        line.quantity = Decimal::Multiply(count, sign, kQuantityPlaces);
        line.price = price;
        // For example, price -100 and count 2 on an invoice give price 100 and quantity -2, so
        // gross is -200.
        if (price.IsNegative()) {
            line.price = -price;
            line.quantity = -line.quantity;
        }
        line.gross = Decimal::Multiply(line.quantity, line.price, kAmountPlaces);
        // Allowance is whatever separates gross from the computed line sum. With quantity 2 and
        // price 100, a sum of 180 gives gross 200 and allowance 20.
        line.allowance = line.gross - line.amount;
        doc.lines.push_back(std::move(line));
    }
    if (taxedWithoutVatNumber)
        problems << QStringLiteral(
            "Varelinjene har merverdiavgift, men org.nr. i oppsettet slutter ikke på «MVA» "
            "(firmaet er ikke merverdiavgiftsregistrert).");
}

}  // namespace

// An unreadable or missing invoice, or one that is not posted, is refused at once. After that
// every problem is collected, so the user sees them all in one error. Totals are computed only on
// a document without problems.
Result<EhfInvoice> ReadEhfInvoice(int invoiceId) {
    Connection& db = DM().connection();
    const QueryResult r =
        db.Query(QStringLiteral(
                     "SELECT i.ordernumber, i.orderdate, i.deliverydate, i.paymentdate, i.subject, "
                     "i.currency, i.status, i.payd, i.pricelock, i.lockedprice, i.pricelocktext, "
                     "i.vatcode, i.payment, i.deliveryaddress, i.companyid, u.realname AS ours, "
                     "c.realname AS theirs FROM invoice i LEFT JOIN users u ON u.id=i.userid "
                     "LEFT JOIN contact c ON c.id=i.external_contact WHERE i.id=%1")
                     .arg(invoiceId));
    if (!r) return r.error().In(QStringLiteral("Kan ikke lese fakturaen"));
    if (r.IsEmpty()) return Error{QStringLiteral("Finner ikke fakturaen."), 0, QString()};
    // Every column read through this helper is trimmed; the delivery address is read directly
    // because ReadDeliveryAddress trims each of its lines itself.
    const auto text = [&](const char* column) {
        return r.Text(0, QLatin1String(column)).trimmed();
    };
    EhfInvoice doc;
    doc.number = text("ordernumber");
    const QString status = text("status");
    // Posting is decided from both the status and `payd`.
    if (!IsInvoicePosted(status, text("payd").toLongLong()))
        return Error{QStringLiteral("Faktura %1 er ikke godkjent (status «%2»): skriv den ut og "
                                    "godkjenn den før EHF-fakturaen lages.")
                         .arg(doc.number, status),
                     0, QString()};
    doc.creditNote = status == kCreditNote;

    QStringList problems;
    if (doc.number.isEmpty()) problems << QStringLiteral("Fakturaen har ikke noe fakturanummer.");
    // Only the issue date is required; an unparsable delivery or due date stays an invalid QDate
    // and is not reported.
    doc.issueDate = QDate::fromString(text("orderdate"), Qt::ISODate);
    if (!doc.issueDate.isValid()) problems << QStringLiteral("Fakturaen mangler dato.");
    doc.deliveryDate = QDate::fromString(text("deliverydate"), Qt::ISODate);
    doc.dueDate = QDate::fromString(text("paymentdate"), Qt::ISODate);
    doc.currency = text("currency").toUpper();
    // Empty defaults to NOK, and the value is upper-cased before the check, so "nok" passes while
    // "kr" is a problem.
    if (doc.currency.isEmpty()) doc.currency = QStringLiteral("NOK");
    static const QRegularExpression currency(QStringLiteral("^[A-Z]{3}$"));
    if (!currency.match(doc.currency).hasMatch())
        problems << QStringLiteral("Valuta «%1» er ikke en valutakode (NOK, EUR, SEK, ...).")
                        .arg(doc.currency);
    doc.orderReference = text("subject");
    doc.buyerReference = text("theirs");
    if (doc.orderReference.isEmpty() && doc.buyerReference.isEmpty())
        problems << QStringLiteral(
            "Fakturaen mangler både «Deres kontakt» og «Tekst»: kunden "
            "trenger en av dem som referanse.");
    doc.paymentId = doc.number;
    doc.paymentTerms = text("payment");
    ReadDeliveryAddress(r.Text(0, QStringLiteral("deliveryaddress")), doc);

    ReadSeller(doc, problems);
    doc.seller.contactName = text("ours");
    // A credit note carries no bank account, so its setup key is neither read nor checked.
    if (!doc.creditNote)
        doc.account = ReadAccount(Setup(QStringLiteral("Firma_KontoNr")), problems);
    ReadBuyer(db, text("companyid").toLongLong(), doc, problems);
    doc.buyer.contactName = doc.buyerReference;
    ReadLines(db, invoiceId, doc, problems);

    // The adjustment brings the line amounts to the locked price. A locked price of 1000 against
    // lines summing to 950 gives +50. On a credit note the lines are already negative, so -1000 -
    // (-950) gives -50.
    if (text("pricelock") == u"1") {
        const Decimal locked = Decimal::FromText(text("lockedprice"), kAmountPlaces);
        Decimal lines;
        for (const EhfLine& line : doc.lines) lines += line.amount;
        doc.priceAdjustment = (doc.creditNote ? -locked : locked) - lines;
        doc.adjustmentReason = text("pricelocktext");
        if (doc.adjustmentReason.isEmpty()) doc.adjustmentReason = QStringLiteral("Fast pris");
        doc.adjustmentCategory =
            CategoryOf(!doc.seller.vatNumber.isEmpty(), text("vatcode").toInt());
    }
    // Each problem becomes its own "- " line under one heading.
    if (!problems.isEmpty())
        return Error{QStringLiteral("EHF-fakturaen kan ikke lages:\n- ") +
                         problems.join(QStringLiteral("\n- ")),
                     0, QString()};
    doc.ComputeTotals();
    return doc;
}

}  // namespace sales
