/*
 * Fills an empty database with sized business data for the benchmarks. GenerateCompany creates the
 * schema, refuses a database that already holds products, and turns off unique checks for the
 * session. It then runs the Generator and after it GenerateCertificates. The Generator writes each
 * table in its own transaction through a BulkInsert, in an order where later tables read what
 * earlier ones kept: Products stores cost, price and text per product id for Items, and Items adds
 * each line to per-document Totals that Documents writes as order, invoice, offer and
 * purchase-order amounts. Every Random is built with a fixed seed.
 */
#include "LargeCompany.h"

#include <QDate>
#include <QElapsedTimer>

#include <algorithm>
#include <vector>

#include "BulkInsert.h"
#include "NorwegianWords.h"
#include "data/schema/Schema.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;
using namespace schema;

using words::Random;

namespace {

// Turns a C string into a QByteArray, so that + with chars and literals builds byte strings.
QByteArray B(const char* s) { return QByteArray(s); }

QByteArray PersonName(Random& r) {
    return B(r.Pick(words::kFirstNames, words::kFirstNameCount)) + ' ' +
           B(r.Pick(words::kSurnames, words::kSurnameCount));
}

// Appends n random decimal digits. Callers put a fixed prefix in front, for example "9" plus 8
// digits for an organisation number.
QByteArray Digits(Random& r, int n) {
    QByteArray s;
    for (int i = 0; i < n; ++i) s += char('0' + r.Below(10));
    return s;
}

// Gives the ISO date form yyyy-MM-dd that the date columns are written with.
QByteArray DateText(const QDate& d) { return d.toString("yyyy-MM-dd").toLatin1(); }

// Document amounts summed from their lines while the lines are made.
struct Totals {
    // Both vectors are indexed by document number 1..n. Slot 0 is never used, which is why each
    // has n + 1 entries.
    std::vector<double> sum, cost;
    explicit Totals(int n) : sum(n + 1, 0.0), cost(n + 1, 0.0) {}
};

class Generator {
  public:
    // The four Totals are sized from the document counts here, before Items adds its line amounts
    // to them.
    Generator(Connection& db, const CompanySize& size,
              const std::function<void(const QString&)>& progress)
        : db_(db),
          n_(size),
          progress_(progress),
          orders_(size.orders),
          invoices_(size.invoices),
          offers_(size.offers),
          pos_(size.pos) {}

    // The order of the steps matters. Products must run before Items, which reads cost_, price_
    // and text_. Items must run before the four Documents steps, which read the Totals. The ||
    // chain stops at the first failing step, and the error that Fail recorded is passed to the
    // caller.
    bool Run(QString* error) {
        if (!Step(
                "users", [this](BulkInsert& b) { Users(b); }, "users",
                "activ,username,realname,initials,email,defaultgroup,parameter,department,"
                "mobilephone,rwx_all,`user`,usergroup") ||
            !Step(
                "groups", [this](BulkInsert& b) { Groups(b); }, "groups",
                "group_id,group_name,group_members,rwx_all") ||
            !Step(
                "firmaer", [this](BulkInsert& b) { Companies(b); }, "company",
                "orgnumber,companyname,email,streetaddress,postaladdress,postalcode,city,"
                "country,phone,customer,vendor,custno,persons,rwx_all,`user`,usergroup") ||
            !Step(
                "kontakter", [this](BulkInsert& b) { Contacts(b); }, "contact",
                "activ,realname,email,mobilephone,companyid,title,initials,rwx_all,`user`,"
                "usergroup") ||
            !Step(
                "varer", [this](BulkInsert& b) { Products(b); }, "product",
                "productcode,EAN,producttext,piece,productgroup,cost,price,vatcode,freight,"
                "addpercent,instock,insale,inorder,vendorid,maxstock,minstock,sale,web,"
                "location") ||
            !Step(
                "varelinjer", [this](BulkInsert& b) { Items(b); }, "items",
                "orderid,invoiceid,offerid,poid,customerid,vendorid,original_productid,"
                "productcode,producttext,price,itemcount,itemdelivered,discount,sum,cost,"
                "sumcost,VATcode,piece,date,usertag,rwx_all,`user`,usergroup") ||
            !Documents("ordrer", "orders", orders_, n_.orders, 0) ||
            !Documents("faktura", "invoice", invoices_, n_.invoices, 1) ||
            !Documents("tilbud", "offer", offers_, n_.offers, 2) ||
            !Documents("innkjøp", "po", pos_, n_.pos, 3) ||
            !Step(
                "prosjekter", [this](BulkInsert& b) { Projects(b); }, "project",
                "projectnumber,projectname,projectcompany,startdate,projectstatus,department,"
                "persons,rwx_all,`user`,usergroup") ||
            !Step(
                "kalender", [this](BulkInsert& b) { Calendar(b); }, "calendar",
                "created,user_created,time_from,time_to,subject,location,userid,hours,status,"
                "event_type,persons,rwx_all,`user`,usergroup,timetype,projectid,hours_50,"
                "hours_100,read_order") ||
            !RunAccounts(error)) {
            *error = error_;
            return false;
        }
        return true;
    }

    // Accounts and entries need no state from the other steps, so GenerateAccounts can run this
    // part on its own.
    bool RunAccounts(QString* error) {
        if (!Step(
                "kontoer", [this](BulkInsert& b) { Accounts(b); }, "accounts",
                "account,accountname,bankaccount,vatcode,vattype,budget,sum,rwx_all,`user`,"
                "usergroup") ||
            !Step(
                "posteringer", [this](BulkInsert& b) { Entries(b); }, "entries",
                "entryno,entrydate,from_account,to_account,sum,vatcode,vatsum,companyid,"
                "entrytext,invoiceno,rwx_all,`user`,usergroup")) {
            *error = error_;
            return false;
        }
        return true;
    }

  private:
    // Runs one table in its own transaction. fill appends the rows, Finish sends the last batch,
    // and the commit follows. On any failure the transaction is rolled back and false is returned,
    // with error_ set.
    template <typename Fill>
    bool Step(const char* caption, Fill fill, const QString& table, const QString& columns) {
        QElapsedTimer t;
        t.start();
        BulkInsert b(db_, table, columns);
        // When Begin fails, nothing is filled. The BulkInsert destructor then finds no pending
        // rows and sends nothing.
        if (!db_.Begin()) return Fail();
        fill(b);
        if (!b.Finish() || !db_.Commit()) {
            // Fail is called before Rollback, so error_ holds the error of the failed insert or
            // commit and not that of the rollback.
            bool failed = Fail();
            static_cast<void>(db_.Rollback());
            return failed;
        }
        if (progress_)
            progress_(QString("%1: %2 rader (%3 ms)")
                          .arg(QString::fromUtf8(caption))
                          .arg(b.Rows())
                          .arg(t.elapsed()));
        return true;
    }

    // Always returns false, so a caller can return its result directly.
    bool Fail() {
        error_ = db_.LastError();
        return false;
    }

    void Users(BulkInsert& b) {
        Random r(1);
        for (int i = 1; i <= n_.users; ++i) {
            // User 1 is the administrator, with initials ADM and every right. Users from 2 on get
            // username bruker<i>, initials U<i> and email u<i>@firma.no.
            QByteArray name = i == 1 ? B("Ola Administrator") : PersonName(r);
            QByteArray initials = i == 1 ? B("ADM") : "U" + QByteArray::number(i);
            b.BeginRow();
            b.Int(1);
            b.Text(i == 1 ? B("admin") : "bruker" + QByteArray::number(i));
            b.Text(name);
            b.Text(initials);
            b.Text(initials.toLower() + "@firma.no");
            // The default group alternates by number: user 1 gets group 2, user 2 gets group 1.
            b.Int(i % 2 + 1);
            b.Text(i == 1 ? AllRights()
                          : B("company=RW;\r\ncontact=RW;\r\norders=RWDI;\r\n"
                              "product=R;\r\ncalendar=RWDI;\r\ntask=RW;\r\n"));
            b.Text(i % 2 ? B("Service") : B("Salg"));
            b.Text("9" + Digits(r, 7));
            b.Int(0);
            b.Int(1);
            b.Int(1);
        }
    }

    // Builds one "key=RWDIAF;" line ending in \r\n for each of the 24 keys, for example
    // "offer=RWDIAF;\r\norders=RWDIAF;\r\n…".
    static QByteArray AllRights() {
        static const char* const keys[] = {
            "offer",   "orders",     "po",          "invoice",  "items",   "calendar",
            "project", "subproject", "document",    "news",     "asset",   "jobs",
            "package", "product",    "productview", "accounts", "entries", "groups",
            "users",   "banner",     "company",     "contact",  "task",    "participant"};
        QByteArray s;
        for (const char* k : keys) s += B(k) + "=RWDIAF;\r\n";
        return s;
    }

    // Creates the three groups with ids 1 to 3. These are the values that the usergroup columns of
    // the other tables draw with Between(1, 3).
    void Groups(BulkInsert& b) {
        static const char* const names[] = {"Service", "Salg", "Ledelse"};
        for (int i = 0; i < 3; ++i) {
            b.BeginRow();
            b.Int(i + 1);
            b.Text(B(names[i]));
            b.Text(B("ADM, U2, U3"));
            b.Int(0);
        }
    }

    void Companies(BulkInsert& b) {
        Random r(2);
        for (int i = 1; i <= n_.companies; ++i) {
            // The place is drawn once, so the address line, postal code and city of a row agree.
            // The city inside the second name form is a separate draw.
            const auto& place = words::kPlaces[r.Below(words::kPlaceCount)];
            QByteArray name =
                r.Below(3) == 0 ? B(r.Pick(words::kSurnames, words::kSurnameCount)) + ' ' +
                                      B(r.Pick(words::kCompanyWords, words::kCompanyWordCount))
                                : B(r.Pick(words::kCompanyWords, words::kCompanyWordCount)) + ' ' +
                                      B(r.Pick(words::kPlaces, words::kPlaceCount).city).toLower();
            name += ' ' + B(r.Pick(words::kCompanyForms, words::kCompanyFormCount));
            // Every company whose number is a multiple of 20 is a vendor only, and all the others
            // are customers only.
            bool vendor = i % 20 == 0;
            b.BeginRow();
            b.Text("9" + Digits(r, 8));
            b.Text(name);
            b.Text("post@firma" + QByteArray::number(i) + ".no");
            b.Text(B(r.Pick(words::kStreets, words::kStreetCount)) + ' ' +
                   QByteArray::number(r.Between(1, 120)));
            b.Text(B(place.code) + ' ' + place.city);
            b.Text(B(place.code));
            b.Text(B(place.city));
            b.Int(47);
            b.Text(Digits(r, 8));
            b.Int(vendor ? 0 : 1);
            b.Int(vendor ? 1 : 0);
            // The customer number is 10000 + i, for example 10001 for company 1.
            b.Text(QByteArray::number(10000 + i));
            b.Text(r.Below(4) == 0 ? B("U2, U3") : B(""));
            b.Int(0);
            b.Int(r.Between(1, n_.users));
            b.Int(r.Between(1, 3));
        }
    }

    void Contacts(BulkInsert& b) {
        Random r(3);
        static const char* const titles[] = {"Daglig leder", "Innkjøper",   "Prosjektleder",
                                             "Økonomi",      "Driftsleder", "Selger"};
        for (int i = 1; i <= n_.contacts; ++i) {
            QByteArray name = PersonName(r);
            b.BeginRow();
            b.Int(1);
            b.Text(name);
            // Contacts are assigned to companies in turn, (i - 1) % companies + 1, so with 100
            // companies contact 101 belongs to company 1. The email domain repeats that company's
            // firma<id>.no domain.
            b.Text(name.toLower().replace(' ', '.') + "@firma" +
                   QByteArray::number((i - 1) % n_.companies + 1) + ".no");
            b.Text("9" + Digits(r, 7));
            b.Int((i - 1) % n_.companies + 1);
            b.Text(B(titles[r.Below(6)]));
            const QString n = QString::fromUtf8(name);
            // The initials are the first letter of the name plus the first letter after the first
            // space, for example "Ola Administrator" gives "OA".
            b.Text((n.left(1) + n.mid(n.indexOf(' ') + 1, 1)).toUtf8());
            b.Int(0);
            b.Int(r.Between(1, n_.users));
            b.Int(r.Between(1, 3));
        }
    }

    void Products(BulkInsert& b) {
        Random r(4);
        // These vectors are indexed by product id 1..products, so slot 0 stays unused.
        cost_.assign(n_.products + 1, 0.0);
        price_.assign(n_.products + 1, 0.0);
        text_.assign(n_.products + 1, QByteArray());
        for (int i = 1; i <= n_.products; ++i) {
            double cost = r.Between(50, 500000) / 100.0;
            double add = r.Between(10, 80);
            // Cost is drawn in cents and the markup in whole percent. The price is rounded to
            // cents, for example cost 100.00 with add 25 gives 125.00.
            double price = std::round(cost * (1 + add / 100.0) * 100.0) / 100.0;
            QByteArray text = B(r.Pick(words::kProductWords, words::kProductWordCount)) + ' ' +
                              B(r.Pick(words::kProductMaterials, words::kProductMaterialCount));
            cost_[i] = cost;
            price_[i] = price;
            text_[i] = text;
            // Stock may be negative. maxstock is the stock plus 50 to 500, so it always lies above
            // the stock.
            int stock = r.Between(-5, 400);
            b.BeginRow();
            b.Text(ProductCode(i));
            b.Text("70" + Digits(r, 11));
            b.Text(text);
            b.Text(r.Below(5) == 0 ? B("m") : B("stk"));
            b.Text(QByteArray::number(r.Between(10, 99)));
            b.Num(cost);
            b.Num(price);
            b.Int(0);
            b.Num(0);
            b.Num(add);
            b.Int(stock);
            b.Int(r.Between(0, 20));
            b.Int(r.Between(0, 20));
            // Always a multiple of 20, the ids that Companies writes as vendors.
            b.Int(20 * (r.Between(1, n_.companies / 20 + 1)));
            b.Int(stock + r.Between(50, 500));
            b.Int(r.Between(0, 20));
            b.Int(r.Below(10) != 0);
            b.Int(r.Below(3) == 0);
            b.Text("Hylle " + QByteArray::number(r.Between(1, 60)));
        }
    }

    // Codes are 100000 + id, so Items can rebuild a product's code from its id alone.
    static QByteArray ProductCode(int i) { return QByteArray::number(100000 + i); }

    // Lines: 60 % on orders, 20 % on invoices, 15 % on offers, 5 % on purchase orders.
    void Items(BulkInsert& b) {
        Random r(5);
        QDate start(2024, 1, 1);
        for (int i = 0; i < n_.items; ++i) {
            // Buckets 0–11 of i % 20 are orders, 12–15 invoices, 16–18 offers and 19 purchase
            // orders. For example, i = 17 is an offer line.
            int bucket = i % 20;
            int kind = bucket < 12 ? 0 : bucket < 16 ? 1 : bucket < 19 ? 2 : 3;
            int docCount = kind == 0   ? n_.orders
                           : kind == 1 ? n_.invoices
                           : kind == 2 ? n_.offers
                                       : n_.pos;
            // The document is drawn at random, so some documents can get no lines and end with
            // totals of 0.
            int doc = r.Between(1, docCount);
            int product = r.Between(1, n_.products);
            double count = r.Between(1, 40);
            double discount = r.Below(5) == 0 ? 10 : 0;
            // Purchase-order lines are priced at cost, and all other lines at the sales price.
            double price = kind == 3 ? cost_[product] : price_[product];
            // The discount is applied in percent and the result rounded to cents. For example,
            // 125.00 × 4 at 10 % gives round(45000) / 100 = 450.00.
            double sum = std::round(price * count * (100 - discount)) / 100.0;
            double sumcost = std::round(cost_[product] * count * 100.0) / 100.0;
            Totals& t = kind == 0 ? orders_ : kind == 1 ? invoices_ : kind == 2 ? offers_ : pos_;
            t.sum[doc] += sum;
            t.cost[doc] += sumcost;
            b.BeginRow();
            // Of the orderid, invoiceid, offerid and poid columns, only the one for this line's
            // kind holds the document number. The others are 0.
            for (int k = 0; k < 4; ++k) {
                if (k == kind)
                    b.Int(doc);
                else
                    b.Raw("0");
            }
            // The customer uses the same rotation as the companyid that Documents writes for
            // orders, invoices and offers, so a line and its document name the same company.
            // Purchase-order lines get customer 0 and vendor 20.
            b.Int(kind == 3 ? 0 : (doc - 1) % n_.companies + 1);
            b.Int(kind == 3 ? 20 : 0);
            b.Int(product);
            b.Text(ProductCode(product));
            b.Text(text_[product]);
            b.Num(price);
            b.Num(count, 0);
            // Only order lines can be delivered. For those, when Below(2) is non-zero, the whole
            // count is marked delivered.
            b.Num(kind == 0 && r.Below(2) ? count : 0, 0);
            b.Num(discount, 0);
            b.Num(sum);
            b.Num(cost_[product]);
            b.Num(sumcost);
            b.Int(0);
            b.Text(B("stk"));
            b.Text(DateText(start.addDays(r.Below(1000))) + " 12:00:00");
            b.Int(kind == 0 ? 1 : kind == 1 ? 2 : kind == 2 ? 3 : 4);
            b.Int(0);
            b.Int(r.Between(1, n_.users));
            b.Int(r.Between(1, 3));
        }
    }

    // Writes the rows of one document kind, numbered 1..count, using the line totals that Items
    // collected. Invoices (kind 1) add the paymentdate and payd columns. The lambda captures t and
    // count by reference, which holds because Step calls it before returning.
    bool Documents(const char* caption, const QString& table, const Totals& t, int count,
                   int kind) {
        static const char* const statuses[4][4] = {
            {"Ikke startet", "Startet", "Ferdig", "Faktura"},
            {"Ikke fakturert", "Fakturert", "Betalt", "Betalt"},
            {"Ikke utsendt", "Utsendt", "Tilsagn", "Avslått"},
            {"Ikke bestilt", "Bestilt", "Alt mottatt", "Betalt"}};
        QString columns =
            "regnumber,companyid,userid,subject,ordertotal,ordercost,orderVAT,sum,profit,"
            "orderdate,deliverydate,status,currency,vatcode,rwx_all,`user`,usergroup";
        if (kind == 1) columns += ",paymentdate,payd";
        return Step(
            caption,
            [&](BulkInsert& b) {
                Random r(10 + kind);
                QDate start(2024, 1, 1);
                for (int i = 1; i <= count; ++i) {
                    // Spreads the document dates evenly over about 1000 days by number. For
                    // example, with count 500, document 250 falls on day 500. std::max keeps the
                    // divisor from being zero.
                    QDate date = start.addDays(i * 1000 / std::max(count, 1));
                    // The totals are rounded to cents, because sums of many doubles can pick up
                    // fractions of a cent.
                    double total = std::round(t.sum[i] * 100.0) / 100.0;
                    double cost = std::round(t.cost[i] * 100.0) / 100.0;
                    b.BeginRow();
                    b.Int(kind == 0   ? 200000 + i
                          : kind == 1 ? 300000 + i
                          : kind == 2 ? 400000 + i
                                      : 500000 + i);
                    b.Int(kind == 3 ? 20 * r.Between(1, n_.companies / 20 + 1)
                                    : (i - 1) % n_.companies + 1);
                    b.Int(r.Between(1, n_.users));
                    b.Text(B(r.Pick(words::kSubjects, words::kSubjectCount)));
                    b.Num(total);
                    b.Num(cost);
                    // VAT is 25 % and sum is 125 % of the total, both rounded to cents. For
                    // example, a total of 450.00 gives VAT 112.50 and a sum of 562.50. Profit is
                    // the total minus the cost.
                    b.Num(std::round(total * 25.0) / 100.0);
                    b.Num(std::round(total * 125.0) / 100.0);
                    b.Num(total - cost);
                    b.Text(DateText(date));
                    b.Text(DateText(date.addDays(14)));
                    // The status is one of four per kind. For invoices, two of the four slots are
                    // "Betalt", and payd is 1 only for those.
                    const char* status = statuses[kind][r.Below(4)];
                    b.Text(B(status));
                    b.Text(B("NOK"));
                    b.Int(0);
                    b.Int(0);
                    b.Int(r.Between(1, n_.users));
                    b.Int(r.Between(1, 3));
                    if (kind == 1) {
                        b.Text(DateText(date.addDays(14)));
                        b.Int(QByteArray(status) == "Betalt" ? 1 : 0);
                    }
                }
            },
            table, columns);
    }

    // Projects of the customers, numbered P-10001 on.
    void Projects(BulkInsert& b) {
        Random r(8);
        for (int i = 1; i <= n_.projects; ++i) {
            b.BeginRow();
            b.Text("P-" + QByteArray::number(10000 + i));
            b.Text(B(r.Pick(words::kSubjects, words::kSubjectCount)));
            b.Int(r.Between(1, n_.companies));
            // Start dates fall within 900 days from 2024-01-01 and are written with a midnight
            // time.
            b.Text(DateText(QDate(2024, 1, 1).addDays(r.Below(900))) + " 00:00:00");
            b.Int(r.Below(3));
            b.Text(i % 2 ? "Service" : "Prosjekt");
            b.Text("ADM");
            b.Int(0);
            b.Int(1);
            b.Int(1);
        }
    }

    // Appointments and, for two in five rows, time registrations on a project.
    void Calendar(BulkInsert& b) {
        // The time-registration columns draw only from t, so the draws from r stay the same
        // whichever rows become registrations.
        Random r(6);
        Random t(7);
        QDate start(2024, 1, 1);
        for (int i = 1; i <= n_.calendar; ++i) {
            QDate d = start.addDays(r.Below(1000));
            int from = r.Between(7, 15);
            int hours = r.Between(1, 4);
            int user = r.Between(1, n_.users);
            b.BeginRow();
            // The created column is written as dd.MM.yyyy text, unlike the ISO form of time_from
            // and time_to.
            b.Text(d.toString("dd.MM.yyyy").toLatin1());
            b.Int(user);
            // For example, from 9 with hours 3 gives 09:00:00 to 12:00:00. rightJustified pads
            // single-digit hours with a leading zero.
            b.Text(DateText(d) + ' ' + QByteArray::number(from).rightJustified(2, '0') + ":00:00");
            b.Text(DateText(d) + ' ' + QByteArray::number(from + hours).rightJustified(2, '0') +
                   ":00:00");
            b.Text(B(r.Pick(words::kSubjects, words::kSubjectCount)));
            b.Text(B(r.Pick(words::kPlaces, words::kPlaceCount).city));
            b.Int(user);
            b.Num(hours, 1);
            b.Int(r.Below(3) == 0 ? 20 : 0);
            b.Int(r.Below(4));
            b.Text(user == 1 ? B("ADM") : "U" + QByteArray::number(user));
            b.Int(0);
            b.Int(user);
            b.Int(r.Between(1, 3));
            // A row becomes a time registration on a random project for two of t.Below(5)'s five
            // results. Such a row also gets one 50 % hour when it lasts more than 2 hours.
            const bool work = t.Below(5) < 2;
            b.Int(work ? 1 : 0);
            b.Int(work ? t.Between(1, n_.projects) : 0);
            b.Num(work && hours > 2 ? 1 : 0, 1);
            b.Num(0, 1);
            b.Int(0);
        }
    }

    // Account i is 1000 + 10·i, so i = 92 gives 1920. IsBank accepts 1920 through 1940 inclusive,
    // which means 1920, 1930 and 1940 whenever the chart reaches them.
    static int AccountNumber(int i) { return 1000 + 10 * i; }
    static bool IsBank(int account) { return account >= 1920 && account <= 1940; }

    void Accounts(BulkInsert& b) {
        Random r(7);
        static const char* const kinds[] = {"Inventar", "Varelager", "Fordringer", "Bank",
                                            "Gjeld",    "Salg",      "Varekjøp",   "Lønn",
                                            "Husleie",  "Reise"};
        for (int i = 0; i < n_.accounts; ++i) {
            const int account = AccountNumber(i);
            b.BeginRow();
            b.Int(account);
            // The name's kind comes from (account / 500) % 10. For example, 1930 gives index 3,
            // "Bank", and 3000 gives index 6, "Varekjøp".
            b.Text(B(kinds[(account / 500) % 10]) + ' ' + QByteArray::number(account));
            b.Int(IsBank(account) ? 1 : 0);
            b.Int(0);
            // vattype is 4 for accounts 3000–3999, 1 for accounts from 4000 up, and 0 below 3000.
            b.Int(account >= 3000 && account < 4000 ? 4 : account >= 4000 ? 1 : 0);
            b.Num(r.Between(0, 1000000));
            b.Num(0);
            b.Int(0);
            b.Int(1);
            b.Int(1);
        }
    }

    // Half of the entries are sales to receivables (3000 to 1500), the rest between any two
    // accounts of the chart.
    void Entries(BulkInsert& b) {
        Random r(8);
        QDate start(2024, 1, 1);
        for (int i = 1; i <= n_.entries; ++i) {
            const bool sale = i % 2 == 0;
            const int from = sale ? 3000 : AccountNumber(r.Below(n_.accounts));
            const int to = sale ? 1500 : AccountNumber(r.Below(n_.accounts));
            // Four in five entries get VAT code 0. The rest draw a code from 0 to 4, which indexes
            // rates.
            const int code = r.Below(5) == 0 ? r.Below(5) : 0;
            static const int rates[] = {25, 15, 12, 8, 0};
            const double sum = r.Between(100, 5000000) / 100.0;
            b.BeginRow();
            b.Int(i);
            b.Text(DateText(start.addDays(r.Below(1000))));
            b.Int(from);
            b.Int(to);
            b.Num(sum);
            b.Int(code);
            // vatsum is the sum times the rate, rounded to cents. For example, 1000.00 at code 0
            // (25 %) gives 250.00.
            b.Num(std::round(sum * rates[code]) / 100.0);
            b.Int(sale ? r.Between(1, n_.companies) : 0);
            // Sale entries are the even ones and refer to invoice 300000 + i / 2, the numbering
            // that Documents gives invoices. For example, entry 4 refers to invoice 300002.
            b.Text(sale ? "Faktura " + QByteArray::number(300000 + i / 2)
                        : B(r.Pick(words::kSubjects, words::kSubjectCount)));
            b.Text(sale ? QByteArray::number(300000 + i / 2) : QByteArray());
            b.Int(0);
            b.Int(r.Between(1, n_.users));
            b.Int(r.Between(1, 3));
        }
    }

  private:
    Connection& db_;
    CompanySize n_;
    std::function<void(const QString&)> progress_;
    // The per-document totals that Items fills and that Documents reads.
    Totals orders_, invoices_, offers_, pos_;
    // Per-product values that Products fills and that Items reads by product id. error_ holds the
    // last error recorded by Fail.
    std::vector<double> cost_, price_;
    std::vector<QByteArray> text_;
    QString error_;
};

}  // namespace

CompanySize CompanySize::Scaled(double factor) const {
    auto s = [factor](int n) { return std::max(1, static_cast<int>(n * factor)); };
    CompanySize c;
    c.users = users;
    c.companies = s(companies);
    c.contacts = s(contacts);
    c.products = s(products);
    c.orders = s(orders);
    c.invoices = s(invoices);
    c.pos = s(pos);
    c.offers = s(offers);
    c.items = s(items);
    c.calendar = s(calendar);
    c.projects = s(projects);
    c.accounts = s(accounts);
    c.entries = s(entries);
    c.certificates = s(certificates);
    return c;
}

bool GenerateCompany(Connection& db, const CompanySize& size,
                     const std::function<void(const QString&)>& progress, QString* error) {
    schema::SchemaReport created = schema::CreateSchema(db);
    if (!created.ok) {
        *error = created.error;
        return false;
    }
    // Refuses any database whose product table is not empty, so generated ids never collide with
    // existing rows.
    QueryResult existing = db.Query("SELECT COUNT(*) FROM product");
    if (!existing.ok() || existing.Scalar() != "0") {
        *error = existing.ok() ? QString("Databasen har allerede varer; velg en tom database.")
                               : existing.error().text;
        return false;
    }
    // Bulk loading: the server need not check uniqueness row by row.
    if (auto off = db.Exec("SET SESSION unique_checks=0"); !off) {
        *error = off.error().text;
        return false;
    }
    Generator g(db, size, progress);
    // The && skips the certificates when the Generator fails. Certificates are written only after
    // the users and companies they point to exist.
    bool ok = g.Run(error) && GenerateCertificates(db, size, progress, error);
    // Unique checks are turned back on whatever the outcome, and the result of this statement is
    // ignored.
    static_cast<void>(db.Exec("SET SESSION unique_checks=1"));
    return ok;
}

// Only checks that accounts is empty. Unlike GenerateCompany, it neither creates the schema nor
// changes unique_checks before writing accounts and entries.
bool GenerateAccounts(Connection& db, const CompanySize& size,
                      const std::function<void(const QString&)>& progress, QString* error) {
    QueryResult existing = db.Query("SELECT COUNT(*) FROM accounts");
    if (!existing.ok() || existing.Scalar() != "0") {
        *error = existing.ok() ? QString("Databasen har allerede kontoer.") : existing.error().text;
        return false;
    }
    Generator g(db, size, progress);
    return g.RunAccounts(error);
}
