// A demo document and its lines, written as the program would have written them.
#include "app/admin/DemoDocumentWriter.h"

#include "db/Connection.h"
#include "db/Decimal.h"
#include "sales/DocumentNumbering.h"
#include "sales/ItemsView.h"
#include "sales/LineAmounts.h"

using namespace frame;
using namespace db;
using namespace crm;
using namespace sales;

namespace admin {

namespace {

// A null field reads as empty text, so an optional demo field can be nullptr.
QString Text(const char* s) { return QString::fromUtf8(s ? s : ""); }
// Reads an exact decimal from the demo's text, such as the "-2" of a credit note line.
Decimal Exact(const char* s) { return Decimal::FromText(Text(s)); }

// The product columns a line takes, by code; empty when the product is missing.
struct ProductRow {
    QString id, text, piece, ean;
    // Price and cost are read from stored doubles at kLineInputPlaces places, and weight at 6.
    Decimal price, cost, weight;
    int vatCode = 0;
};

// Looks the product up by code and takes the first row the query returns.
Result<ProductRow> ReadProduct(Connection& db, const QString& code) {
    const QueryResult r = db.Query(
        "SELECT id, producttext, piece, EAN, price, real_cost, weight, vatcode FROM product "
        "WHERE productcode=" +
        db.Quote(code));
    if (!r.ok()) return r.error();
    // A missing product ends the document's write before its number is drawn or anything of it is
    // inserted.
    if (r.IsEmpty()) return Error{"varen " + code + " finnes ikke", 0, {}};
    ProductRow p;
    p.id = r.Text(0, 0);
    p.text = r.Text(0, 1);
    p.piece = r.Text(0, 2);
    p.ean = r.Text(0, 3);
    p.price = Decimal::FromDoubleText(r.Text(0, 4), kLineInputPlaces);
    p.cost = Decimal::FromDoubleText(r.Text(0, 5), kLineInputPlaces);
    // An empty weight column is read as 0.
    p.weight = Decimal::FromDoubleText(r.Text(0, 6).isEmpty() ? "0" : r.Text(0, 6), 6);
    p.vatCode = r.Text(0, 7).toInt();
    return p;
}

struct CompanyRow {
    QString id, addressBlock, contact;
};

// When several companies share the name, the one with the lowest id is used.
Result<CompanyRow> ReadCompany(Connection& db, const QString& name) {
    const QueryResult r = db.Query(
        "SELECT id, companyname, streetaddress, postalcode, city, defaultcontact "
        "FROM company WHERE companyname=" +
        db.Quote(name) + " ORDER BY id LIMIT 1");
    if (!r.ok()) return r.error();
    if (r.IsEmpty()) return Error{"firmaet " + name + " finnes ikke", 0, {}};
    // The address block the order window writes when the company is chosen.
    return CompanyRow{
        r.Text(0, 0),
        r.Text(0, 1) + "\r\n" + r.Text(0, 2) + "\r\n" + r.Text(0, 3) + ' ' + r.Text(0, 4),
        r.Text(0, 5).isEmpty() ? QStringLiteral("0") : r.Text(0, 5)};
}

QString Date(const QDate& date) { return date.toString("yyyy-MM-dd"); }

}  // namespace

Result<WrittenDocument> DemoDocumentWriter::Write(DocumentKind kind, const char* companyName,
                                                  const char* subject, const char* status,
                                                  int daysAgo, int paymentDays,
                                                  const std::vector<DemoOrderLine>& demoLines,
                                                  const QMap<QString, QString>& extra) {
    // The document's table name is its kind's numbering key.
    const QString table = NumberingKey(kind);
    const Result<CompanyRow> company = ReadCompany(db_, Text(companyName));
    if (!company) return company.error();
    WrittenDocument written;
    written.companyId = company->id.toInt();
    written.date = QDate::currentDate().addDays(-daysAgo);
    // A document is identified by subject and company. This condition both finds an existing one
    // and serves as ensure_'s key.
    const QString same =
        "subject=" + db_.Quote(Text(subject)) + " AND companyid=" + db_.Quote(company->id);
    const QueryResult there = db_.Query("SELECT id, ordernumber FROM " + table + " WHERE " + same);
    if (!there.ok()) return there.error();
    // For an existing document only the id and number are filled in; its totals stay empty, which
    // is why callers skip documents that were not inserted.
    if (!there.IsEmpty()) {  // counted as there already
        const Result<int> found = ensure_(table, same, {}, nullptr);
        if (!found) return found.error();
        written.id = *found;
        written.number = there.Text(0, 1);
        return written;
    }

    // Every line is built, and every product checked, before anything of the document is written.
    std::vector<QMap<QString, QString>> lines;
    // Purchase order lines name their company in vendorid, every other kind in customerid.
    const QString customerColumn = kind == DocumentKind::PurchaseOrder ? "vendorid" : "customerid";
    for (const DemoOrderLine& l : demoLines) {
        const Result<ProductRow> p = ReadProduct(db_, Text(l.code));
        if (!p) return p.error();
        const Decimal count = Exact(l.quantity), delivered = Exact(l.delivered);
        const LineSums sums = ComputeLineSums(p->price, Decimal(), count, p->cost, delivered);
        // Each line adds to the document's totals by kind, weight and VAT code; Finish is called
        // once, after the last line.
        written.totals.AddLine(kind, sums, count, p->weight, p->vatCode);
        QMap<QString, QString> line{{"productcode", Text(l.code)},
                                    {"producttext", p->text},
                                    {"piece", p->piece},
                                    {"EAN", p->ean},
                                    {"price", p->price.ToString()},
                                    {"cost", p->cost.ToString()},
                                    {"weight", p->weight.ToString()},
                                    {"VATcode", QString::number(p->vatCode)},
                                    {"itemcount", count.ToString()},
                                    {"itemdelivered", delivered.ToString()},
                                    {"itemremain", sums.remain.ToString()},
                                    {"sum", sums.sum.ToString()},
                                    {"sumcost", sums.sumcost.ToString()},
                                    {"discount", "0"},
                                    {"mark", Text(l.mark)},
                                    {customerColumn, company->id},
                                    {"date", Date(written.date) + " 08:00:00"}};
        // An order's delivery remembers what it booked out of stock.
        if (kind == DocumentKind::Order) line.insert("volume", delivered.ToString());
        lines.push_back(line);
    }
    written.totals.Finish(false, Decimal(), 0);

    // The number is drawn only for a new document whose products were all found.
    const Result<qint64> number = DrawDocumentNumber(db_, kind);
    if (!number) return number.error();
    written.number = QString::number(*number);
    // The document is given the lowest user id, or "0" when the users table yields nothing.
    const QueryResult user = db_.Query("SELECT MIN(id) FROM users");
    if (!user.ok()) return user.error();
    QMap<QString, QString> header{
        {"created", QDate::currentDate().toString("dd.MM.yyyy")},
        {"rwx_all", "0"},
        {"companyid", company->id},
        {"external_contact", company->contact},
        {"userid", user.Scalar().isEmpty() ? QStringLiteral("0") : user.Scalar()},
        {"subject", Text(subject)},
        {"ordernumber", written.number},
        {"orderdate", Date(written.date)},
        {"status", Text(status)},
        {"deliveryaddress", company->addressBlock},
        {"payment", QString::number(paymentDays) + " dager"},
        {"deliverycondition", "EXW"},
        {"currency", "NOK"},
        {"vatcode", "0"},
        {"pricelock", "0"},
        {"ordertotal", written.totals.total.ToString()},
        {"ordercost", written.totals.cost.ToString()},
        {"orderVAT", written.totals.vat.ToString()},
        {"profit", written.totals.profit.ToString()},
        {"weight", written.totals.weight.Round(3).ToString()}};
    if (kind == DocumentKind::Order) header.insert("startdate", Date(written.date));
    // extra overrides the header by key: a purchase order's own delivery address, or an invoice's
    // payment and reminder columns.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) header.insert(it.key(), it.value());
    // ensure_ reports through inserted whether the header was new.
    const Result<int> id = ensure_(table, same, header, &written.inserted);
    if (!id) return id.error();
    written.id = *id;
    const QString idColumn = DocumentIdColumn(kind);
    // Each line gets the new document's id in the kind's id column and the header's created date.
    for (QMap<QString, QString>& line : lines) {
        line.insert(idColumn, QString::number(written.id));
        line.insert("created", header.value("created"));
        line.insert("rwx_all", "0");
        // A line is never found again by these values: it is new with its document.
        if (const Result<int> lineId = ensure_("items", "FALSE", line, nullptr); !lineId)
            return lineId.error();
    }
    return written;
}

}  // namespace admin
