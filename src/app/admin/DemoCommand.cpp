// varlokken-admin demo: some forty companies, their contacts, the vendors' products, a dozen
// orders and a chart of accounts in the database (made with its tables first when the server
// has none, as the log-on makes it), so that a new user sees a living
// program (the rows are in DemoData.h), two employees with three projects and a week of their
// calendar and hours, news items and banners; the posting, letterhead, print and working-day
// settings not yet set in this workstation's company ini are the demo company's. Rows that are
// there already (a company by name, a contact by name within its company, a product by code, an
// order by customer and text, an account by number) are left alone, so running it again changes
// nothing. Users are not touched beyond the two employees (staff rows without a log-on).
#include <QDate>
#include <QMap>
#include <QSet>

#include "app/admin/AdminContext.h"
#include "app/admin/AdminDatabase.h"
#include "app/admin/DemoCalendar.h"
#include "app/admin/DemoCertificates.h"
#include "app/admin/DemoData.h"
#include "app/admin/DemoDocumentLoader.h"
#include "app/admin/DemoNews.h"
#include "app/admin/DemoOrderLoader.h"
#include "app/admin/DemoPriceLists.h"
#include "app/admin/DemoSettings.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;
using namespace schema;

namespace admin {

namespace {

QString Text(const char* s) { return QString::fromUtf8(s ? s : ""); }

// Amounts in øre, exact: "32.50" is 3250.
qint64 Ore(const char* kroner) {
    const QStringList parts = QString::fromLatin1(kroner).split('.');
    return parts[0].toLongLong() * 100 +
           (parts.size() > 1 ? parts[1].leftJustified(2, '0').toLongLong() : 0);
}
QString Kroner(qint64 ore) {
    return QString::number(ore / 100) + '.' + QString::number(ore % 100).rightJustified(2, '0');
}
// The price of a cost with an add-on percent, rounded half up to whole øre.
qint64 PriceOre(qint64 costOre, int addpercent) {
    return (costOre * (100 + addpercent) + 50) / 100;
}

// An EAN-13 of the demo's own series 703801, numbered by the product's place.
QString DemoEan(int serial) {
    QString digits = QStringLiteral("703801") + QString::number(serial).rightJustified(6, '0');
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i) sum += digits[i].digitValue() * (i % 2 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

// The vendor's own number: its initials and the product's place, e.g. "BK-1001".
QString VendorCode(const char* vendor, int serial) {
    QString initials;
    for (const QString& word : Text(vendor).split(' ', Qt::SkipEmptyParts))
        if (word != u"AS" && word != u"&" && word != u"og") initials += word[0].toUpper();
    return initials + '-' + QString::number(1000 + serial);
}

const DemoCompany* CompanyNamed(const char* name) {
    if (!name) return nullptr;
    for (const DemoCompany& c : DemoCompanies())
        if (qstrcmp(c.name, name) == 0) return &c;
    return nullptr;
}

class DemoLoader {
  public:
    DemoLoader(Connection& db, AdminIo& io) : db_(db), io_(io) {}

    bool Run() {
        for (const char* table : {"company", "contact", "product", "orders", "items", "offer", "po",
                                  "invoice", "entries", "accounts", "users", "project",
                                  "subproject", "calendar", "certificate", "news", "banner"}) {
            const QueryResult r = db_.Query(
                "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                "AND TABLE_NAME = " +
                db_.Quote(QString::fromLatin1(table)));
            if (!r.ok()) return Fail(r.error().text);
            if (r.Scalar() != "1")
                return Fail("tabellen " + QString::fromLatin1(table) +
                            " finnes ikke (kjør varlokken-admin init først)");
        }
        if (auto begun = db_.Begin(); !begun) return Fail(begun.error().text);
        if (!Companies() || !Contacts() || !DefaultContacts() || !Products() || !Orders() ||
            !Accounts() || !Documents() || !Calendar() || !Certificates() || !News()) {
            static_cast<void>(db_.Rollback());  // the failure above is the one told
            return false;
        }
        if (auto committed = db_.Commit(); !committed) return Fail(committed.error().text);
        return true;
    }

    int added = 0;
    int existed = 0;

  private:
    bool Fail(const QString& error) {
        error_ = error;
        AdminFail(io_, "demo: " + error);
        return false;
    }

    // The id of the first row matching the condition; 0 when none.
    Result<int> FindId(const QString& table, const QString& condition) {
        const QueryResult r =
            db_.Query("SELECT id FROM " + table + " WHERE " + condition + " ORDER BY id LIMIT 1");
        if (!r.ok()) return r.error();
        return r.IsEmpty() ? 0 : r.Scalar().toInt();
    }

    // Inserts the row unless `condition` finds one; the row's id. A failure is told.
    Result<int> Ensure(const QString& table, const QString& condition,
                       const QMap<QString, QString>& values, bool* inserted = nullptr) {
        if (inserted) *inserted = false;
        const Result<int> found = FindId(table, condition);
        if (!found) {
            Fail(found.error().text);
            return found;
        }
        if (*found != 0) {
            ++existed;
            return found;
        }
        if (inserted) *inserted = true;
        QStringList columns, literals;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << Connection::QuoteIdentifier(it.key());
            literals << db_.Quote(it.value());
        }
        if (Status done = db_.Exec("INSERT INTO " + table + " (" + columns.join(',') +
                                   ") VALUES (" + literals.join(',') + ")");
            !done) {
            Fail(done.error().text);
            return done.error();
        }
        ++added;
        return static_cast<int>(db_.InsertId());
    }

    QMap<QString, QString> Header() const {
        return {{"created", QDate::currentDate().toString("dd.MM.yyyy")}, {"rwx_all", "0"}};
    }

    bool Companies() {
        for (const DemoCompany& c : DemoCompanies()) {
            auto flag = [&c](char kind) { return QString::number(c.Is(kind) ? 1 : 0); };
            QMap<QString, QString> v = Header();
            v.insert({{"companyname", Text(c.name)},
                      {"orgnumber", Text(c.orgnumber)},
                      {"streetaddress", Text(c.street)},
                      {"postaladdress", Text(c.postbox)},
                      {"postalcode", Text(c.postalcode)},
                      {"city", Text(c.city)},
                      {"phone", Text(c.phone)},
                      {"email", c.Email()},
                      {"homepage", c.Homepage()},
                      {"branch", Text(c.branch)},
                      {"customer", flag('K')},
                      {"vendor", flag('L')},
                      {"equipvendor", flag('U')},
                      {"partner", flag('P')},
                      {"blacklisted", flag('S')},
                      {"country", "47"},
                      {"tax", "1"}});
            bool inserted = false;
            const Result<int> id =
                Ensure("company", "companyname=" + db_.Quote(Text(c.name)), v, &inserted);
            if (!id) return false;
            companyIds_.insert(Text(c.name), *id);
            if (inserted) newCompanies_.insert(*id);
        }
        return true;
    }

    bool Contacts() {
        int index = 0;
        for (const DemoContact& c : DemoContacts()) {
            const int companyId = c.company ? companyIds_.value(Text(c.company)) : 0;
            const QString sameCompany = c.company
                                            ? "companyid=" + db_.Quote(QString::number(companyId))
                                            : QString("(companyid=0 OR companyid IS NULL)");
            QMap<QString, QString> v = Header();
            v.insert({{"realname", Text(c.name)},
                      {"title", Text(c.title)},
                      {"mobilephone", DemoMobile(index++)},
                      {"email", DemoContactEmail(c, CompanyNamed(c.company))},
                      {"companyid", QString::number(companyId)},
                      {"activ", "1"}});
            const Result<int> id =
                Ensure("contact", "realname=" + db_.Quote(Text(c.name)) + " AND " + sameCompany, v);
            if (!id) return false;
            if (newCompanies_.contains(companyId) && !firstContact_.contains(companyId))
                firstContact_.insert(companyId, *id);
        }
        return true;
    }

    // A company the demo added gets its first contact as default contact.
    bool DefaultContacts() {
        for (auto it = firstContact_.cbegin(); it != firstContact_.cend(); ++it) {
            if (!db_.Exec(
                    "UPDATE company SET defaultcontact=" + db_.Quote(QString::number(it.value())) +
                    " WHERE id=" + db_.Quote(QString::number(it.key())) +
                    " AND (defaultcontact IS NULL OR defaultcontact=0)"))
                return Fail(db_.LastError());
        }
        return true;
    }

    // The stock figures follow the product's place: some below their minimum, some at none.
    bool Products() {
        int serial = 0;
        for (const DemoProductGroup& group : DemoProductGroups()) {
            for (const DemoProduct& p : group.products) {
                ++serial;
                const qint64 cost = Ore(p.cost);
                const int minstock = group.stocked ? 5 + serial * 7 % 40 : 0;
                const int maxstock = minstock * 4;
                const int instock = group.stocked ? serial * 37 % (maxstock + 1) : 0;
                QMap<QString, QString> v = Header();
                v.insert({{"productcode", Text(p.code)},
                          {"producttext", Text(p.text)},
                          {"piece", Text(p.unit)},
                          {"productgroup", Text(group.group)},
                          {"cost", Kroner(cost)},
                          {"real_cost", Kroner(cost)},
                          {"addpercent", QString::number(p.addpercent)},
                          {"price", Kroner(PriceOre(cost, p.addpercent))},
                          {"vatcode", "0"},
                          {"instock", QString::number(instock)},
                          {"minstock", QString::number(minstock)},
                          {"maxstock", QString::number(maxstock)},
                          {"EAN", group.stocked ? DemoEan(serial) : QString()},
                          {"web", group.web ? "1" : "0"},
                          {"value", "100"},
                          {"lastpriceupdate", QDate::currentDate().toString("yyyy-MM-dd")},
                          {"recalc_id", "0"}});
                // Published rows are what the product list shows first.
                if (group.published) v.insert("rwx_all", "5");
                if (group.vendor) {
                    v.insert("vendor", QString::number(companyIds_.value(Text(group.vendor))));
                    v.insert("vendorid", VendorCode(group.vendor, serial));
                }
                if (!Ensure("product", "productcode=" + db_.Quote(Text(p.code)), v)) return false;
            }
        }
        return true;
    }

    EnsureRow Ensurer() {
        return [this](const QString& table, const QString& condition,
                      const QMap<QString, QString>& values,
                      bool* inserted) { return Ensure(table, condition, values, inserted); };
    }

    bool Orders() {
        const Status done = LoadDemoOrders(db_, Ensurer());
        return done || Fail(done.error().text);
    }

    // Offers, purchase orders and invoices with what their statuses say happened.
    bool Documents() {
        const Status done = LoadDemoDocuments(db_, Ensurer());
        return done || Fail(done.error().text);
    }

    // Two employees, three projects and this week of their calendar.
    bool Calendar() {
        const QDate today = QDate::currentDate();
        const Status done = LoadDemoCalendar(db_, Ensurer(), today.addDays(1 - today.dayOfWeek()));
        return done || Fail(done.error().text);
    }

    // The staff's certificates: one expired, one expiring within two weeks.
    bool Certificates() {
        const Status done = LoadDemoCertificates(db_, Ensurer(), QDate::currentDate());
        return done || Fail(done.error().text);
    }

    // News items by the two employees, and banners.
    bool News() {
        const Status done = LoadDemoNews(db_, Ensurer(), QDate::currentDate());
        return done || Fail(done.error().text);
    }

    bool Accounts() {
        for (const DemoAccount& a : DemoAccounts()) {
            QMap<QString, QString> v = Header();
            v.insert({{"account", QString::number(a.number)},
                      {"accountname", Text(a.name)},
                      {"vatcode", QString::number(a.vatcode)},
                      {"vattype", QString::number(a.vattype)},
                      {"bankaccount", a.bank ? "1" : "0"},
                      {"budget", Text(a.budget)},
                      {"sum", "0"},
                      {"lastyearsum", "0"},
                      {"projectid", "0"}});
            if (!Ensure("accounts", "account=" + db_.Quote(QString::number(a.number)), v))
                return false;
        }
        return true;
    }

    Connection& db_;
    AdminIo& io_;
    QString error_;
    QMap<QString, int> companyIds_;
    QMap<int, int> firstContact_;
    QSet<int> newCompanies_;
};

}  // namespace

int RunDemo(const AdminOptions& options, AdminIo& io) {
    if (RefuseArguments(options, io)) return kAdminUsage;
    Connection db;
    // A new user's first command: the database and its tables are made as the log-on makes
    // them.
    if (Status connected = ConnectCreatingAdminDatabase(options, db, io); !connected)
        return AdminFail(io, "demo: " + connected.error().text);
    // The rules that write the documents' stock and entries run as the first user.
    const QueryResult user = db.Query("SELECT IFNULL(MIN(id), 0) FROM users");
    AdminContext context(io, user.ok() ? user.Scalar().toInt() : 0);
    // The settings first: the hours of the demo's week are split by its working day.
    const QString ini = DemoCompanyIniPath();
    QStringList settings;
    if (Status set = WriteDemoSettings(ini, &settings); !set)
        return AdminFail(io, "demo: innstillingene: " + set.error().text);
    context.context().config().OpenCompanyIni(ini);
    DemoLoader loader(db, io);
    if (!loader.Run()) return kAdminFailed;
    io.out << "Demodata i " << options.database << ": " << loader.added << " rader lagt inn, "
           << loader.existed << " fantes fra før.\n";
    if (!settings.isEmpty())
        io.out << "Innstillinger satt i " << ini << ": " << settings.join(", ") << "\n";
    // A vendor's price list and discount list to try the imports with.
    QStringList lists;
    if (Status made =
            WriteDemoPriceLists(context.context().config().sevrantepath("import"), &lists);
        !made)
        return AdminFail(io, "demo: prislistene: " + made.error().Message());
    if (!lists.isEmpty()) io.out << "Prislister skrevet: " << lists.join(", ") << "\n";
    return kAdminOk;
}

}  // namespace admin
