// The demo's orders and their lines, written as the program would have written them.
#include "app/admin/DemoOrderLoader.h"

#include <QDate>

#include "app/admin/DemoData.h"
#include "db/Connection.h"
#include "db/Decimal.h"
#include "sales/DocumentNumbering.h"
#include "sales/DocumentTotals.h"
#include "sales/LineAmounts.h"

using namespace frame;
using namespace db;
using namespace crm;
using namespace sales;

namespace admin {

namespace {

QString Text(const char* s) { return QString::fromUtf8(s ? s : ""); }
Decimal Exact(const char* s) { return Decimal::FromText(Text(s)); }

// The product columns a line takes, by code; empty when the product is missing.
struct ProductRow {
    QString id, text, piece, ean;
    Decimal price, cost, weight;
    int vatCode = 0;
};

Result<ProductRow> ReadProduct(Connection& db, const QString& code) {
    const QueryResult r = db.Query(
        "SELECT id, producttext, piece, EAN, price, real_cost, weight, vatcode FROM product "
        "WHERE productcode=" +
        db.Quote(code));
    if (!r.ok()) return r.error();
    if (r.IsEmpty()) return Error{"varen " + code + " finnes ikke", 0, {}};
    ProductRow p;
    p.id = r.Text(0, 0);
    p.text = r.Text(0, 1);
    p.piece = r.Text(0, 2);
    p.ean = r.Text(0, 3);
    p.price = Decimal::FromDoubleText(r.Text(0, 4), kLineInputPlaces);
    p.cost = Decimal::FromDoubleText(r.Text(0, 5), kLineInputPlaces);
    p.weight = Decimal::FromDoubleText(r.Text(0, 6).isEmpty() ? "0" : r.Text(0, 6), 6);
    p.vatCode = r.Text(0, 7).toInt();
    return p;
}

struct CompanyRow {
    QString id, addressBlock, contact;
};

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

class OrderWriter {
  public:
    OrderWriter(Connection& db, const EnsureRow& ensure) : db_(db), ensure_(ensure) {}

    Status Write(const DemoOrder& order) {
        const Result<CompanyRow> company = ReadCompany(db_, Text(order.company));
        if (!company) return company.error();
        const QString sameOrder = "subject=" + db_.Quote(Text(order.subject)) +
                                  " AND companyid=" + db_.Quote(company->id);
        const QueryResult there = db_.Query("SELECT id FROM orders WHERE " + sameOrder);
        if (!there.ok()) return there.error();
        if (!there.IsEmpty()) {  // counted as there already
            if (const Result<int> found = ensure_("orders", sameOrder, {}, nullptr); !found)
                return found.error();
            return {};
        }

        std::vector<QMap<QString, QString>> lines;
        std::vector<std::pair<QString, Decimal>> booked;  // product id, delivered
        DocumentTotals totals;
        const QDate date = QDate::currentDate().addDays(-order.daysAgo);
        for (const DemoOrderLine& l : order.lines) {
            const Result<ProductRow> p = ReadProduct(db_, Text(l.code));
            if (!p) return p.error();
            const Decimal count = Exact(l.quantity), delivered = Exact(l.delivered);
            const LineSums sums = ComputeLineSums(p->price, Decimal(), count, p->cost, delivered);
            totals.AddLine(DocumentKind::Order, sums, count, p->weight, p->vatCode);
            lines.push_back({{"productcode", Text(l.code)},
                             {"producttext", p->text},
                             {"piece", p->piece},
                             {"EAN", p->ean},
                             {"price", p->price.ToString()},
                             {"cost", p->cost.ToString()},
                             {"weight", p->weight.ToString()},
                             {"VATcode", QString::number(p->vatCode)},
                             {"itemcount", count.ToString()},
                             {"itemdelivered", delivered.ToString()},
                             {"volume", delivered.ToString()},
                             {"itemremain", sums.remain.ToString()},
                             {"sum", sums.sum.ToString()},
                             {"sumcost", sums.sumcost.ToString()},
                             {"discount", "0"},
                             {"mark", Text(l.mark)},
                             {"customerid", company->id},
                             {"date", Date(date) + " 08:00:00"}});
            if (!delivered.IsZero()) booked.emplace_back(p->id, delivered);
        }
        totals.Finish(false, Decimal(), 0);

        const Result<qint64> number = DrawDocumentNumber(db_, DocumentKind::Order);
        if (!number) return number.error();
        const QueryResult user = db_.Query("SELECT MIN(id) FROM users");
        if (!user.ok()) return user.error();
        const bool delivering = !booked.empty();
        QMap<QString, QString> header{
            {"created", QDate::currentDate().toString("dd.MM.yyyy")},
            {"rwx_all", "0"},
            {"companyid", company->id},
            {"external_contact", company->contact},
            {"userid", user.Scalar().isEmpty() ? QStringLiteral("0") : user.Scalar()},
            {"subject", Text(order.subject)},
            {"ordernumber", QString::number(*number)},
            {"orderdate", Date(date)},
            {"startdate", Date(date)},
            {"status", Text(order.status)},
            {"deliveryaddress", company->addressBlock},
            {"payment", QString::number(order.paymentDays) + " dager"},
            {"deliverycondition", "EXW"},
            {"currency", "NOK"},
            {"vatcode", "0"},
            {"pricelock", "0"},
            {"ordertotal", totals.total.ToString()},
            {"ordercost", totals.cost.ToString()},
            {"orderVAT", totals.vat.ToString()},
            {"profit", totals.profit.ToString()},
            {"weight", totals.weight.Round(3).ToString()}};
        if (delivering) header.insert("deliverydate", Date(date.addDays(1)));
        bool inserted = false;
        const Result<int> orderId = ensure_("orders", sameOrder, header, &inserted);
        if (!orderId) return orderId.error();
        for (QMap<QString, QString>& line : lines) {
            line.insert("orderid", QString::number(*orderId));
            line.insert("created", header.value("created"));
            line.insert("rwx_all", "0");
            // A line is never found again by these values: it is new with its order.
            if (const Result<int> id = ensure_("items", "FALSE", line, nullptr); !id)
                return id.error();
        }
        // What was delivered left the stock, as a delivery books it.
        for (const auto& [productId, delivered] : booked) {
            const QString d = delivered.ToString();
            if (Status done = db_.Exec(
                    "UPDATE product SET instock=instock-" + d + ", insale=insale-" + d +
                    ", lastsale=" + db_.Quote(Date(date)) + " WHERE id=" + db_.Quote(productId));
                !done)
                return done;
        }
        return {};
    }

  private:
    Connection& db_;
    const EnsureRow& ensure_;
};

}  // namespace

Status LoadDemoOrders(Connection& db, const EnsureRow& ensure) {
    OrderWriter writer(db, ensure);
    for (const DemoOrder& order : DemoOrders())
        if (Status done = writer.Write(order); !done) return done;
    return {};
}

}  // namespace admin
