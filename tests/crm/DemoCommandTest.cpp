// varlokken-admin demo against the private server: the demo rows, loaded twice.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "PeppolRules.h"
#include "SchemaParams.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "UblDocument.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "frame/IniFile.h"

using namespace frame;
using namespace db;
using namespace data;

namespace {

struct AdminRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The home the tool runs in (its folder tree and company ini), one per test process.
QTemporaryDir& AdminHome() {
    static QTemporaryDir home;
    return home;
}
QString CompanyIni() { return AdminHome().path() + "/Sevrante/etc/sevrante.ini"; }

AdminRun RunAdmin(const QStringList& args) {
    static int argc = 1;
    static char name[] = "demo_command_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("APPDATA", AdminHome().path());
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(AdminHome().path());
    p.start(VARLOKKEN_ADMIN, args);
    AdminRun run;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "varlokken-admin did not finish: " << p.errorString().toStdString();
        return run;
    }
    run.exitCode = p.exitCode();
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

QStringList Args(const testsupport::TestDatabase& db, const QString& command,
                 const std::string& database = "") {
    const testsupport::ServerParams& s = db.server();
    return {"--socket",   QString::fromStdString(s.socket),
            "--user",     QString::fromStdString(s.user),
            "--password", QString::fromStdString(s.password),
            "--database", QString::fromStdString(database.empty() ? db.schema() : database),
            command};
}

// Every demo row with the columns a user sees, as one text.
std::string Rows(const testsupport::TestDatabase& db) {
    return db.Scalar(
               "SELECT GROUP_CONCAT(CONCAT_WS('|', id, companyname, postalcode, city, customer, "
               "vendor, "
               "defaultcontact) ORDER BY id SEPARATOR '\\n') FROM company") +
           "\n" +
           db.Scalar(
               "SELECT GROUP_CONCAT(CONCAT_WS('|', c.id, c.realname, c.companyid, "
               "IFNULL(k.companyname,'-')) "
               "ORDER BY c.id SEPARATOR '\\n') FROM contact c LEFT JOIN company k ON "
               "c.companyid=k.id") +
           "\n" +
           db.Scalar(
               "SELECT GROUP_CONCAT(CONCAT_WS('|', id, productcode, producttext, price, vendor, "
               "instock) ORDER BY id SEPARATOR '\\n') FROM product") +
           "\n" +
           db.Scalar(
               "SELECT GROUP_CONCAT(CONCAT_WS('|', id, ordernumber, companyid, status, "
               "ordertotal) ORDER BY id SEPARATOR '\\n') FROM orders") +
           "\n" + db.Scalar("SELECT COUNT(*) FROM items") + "\n" +
           db.Scalar(
               "SELECT GROUP_CONCAT(CONCAT_WS('|', id, account, accountname) ORDER BY id "
               "SEPARATOR '\\n') FROM accounts");
}

TEST(DemoCommand, LoadsTheDemoRowsOnceAndAddsNoLogOn) {
    testsupport::TestDatabase db;
    // A database with tables of its own but not the program's: it says what to do.
    db.Exec("CREATE TABLE other (id INT PRIMARY KEY)");
    const AdminRun partial = RunAdmin(Args(db, "demo"));
    EXPECT_EQ(partial.exitCode, 1);
    EXPECT_TRUE(partial.err.startsWith("varlokken-admin: demo: tabellen company finnes ikke"))
        << partial.err.toStdString();
    db.Exec("DROP TABLE other");

    ASSERT_EQ(RunAdmin(Args(db, "init")).exitCode, 0);
    // A company that is there already stays as it is, and is not doubled.
    db.Exec("INSERT INTO company (companyname, city) VALUES ('Nidaros Elektro AS', 'EGEN BY')");

    const AdminRun first = RunAdmin(Args(db, "demo"));
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains("fantes fra før")) << first.out.toStdString();
    const std::string rows = Rows(db);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM company WHERE companyname='Nidaros Elektro AS'"),
              "1");
    EXPECT_EQ(db.Scalar("SELECT city FROM company WHERE companyname='Nidaros Elektro AS'"),
              "EGEN BY");
    EXPECT_GE(std::stoi(db.Scalar("SELECT COUNT(*) FROM company")), 5);
    EXPECT_GE(std::stoi(db.Scalar("SELECT COUNT(*) FROM contact")), 5);
    EXPECT_GE(std::stoi(db.Scalar("SELECT COUNT(*) FROM product")), 5);
    // Certificates of the staff: one expired, one expiring within two weeks, each with its holder.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM certificate WHERE date_expire<CURDATE()"), "1");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM certificate WHERE date_expire>=CURDATE() AND "
                        "date_expire<CURDATE() + INTERVAL 14 DAY"),
              "1");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM certificate c JOIN users u ON c.certowner=u.id"),
              db.Scalar("SELECT COUNT(*) FROM certificate"));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM certificate WHERE date_expire<date_renewed"), "0");
    // Names with "&" and Norwegian letters arrive as written; vendors and contacts are tied.
    EXPECT_EQ(
        db.Scalar("SELECT COUNT(*) FROM company WHERE companyname='Solberg & Sønn Maskin AS'"),
        "1");
    EXPECT_EQ(
        db.Scalar(
            "SELECT COUNT(*) FROM product p JOIN company c ON p.vendor=c.id WHERE c.vendor=1 OR "
            "c.companyname='Nidaros Elektro AS'"),
        db.Scalar("SELECT COUNT(*) FROM product WHERE vendor IS NOT NULL"));
    EXPECT_EQ(
        db.Scalar("SELECT k.realname FROM company c JOIN contact k ON c.defaultcontact=k.id AND "
                  "k.companyid=c.id WHERE c.companyname='Fjellheim Rørleggerservice AS'"),
        "Kari Fjellheim");
    EXPECT_EQ(
        db.Scalar("SELECT defaultcontact FROM company WHERE companyname='Nidaros Elektro AS'"),
        "NULL");
    // Two employees, in the staff register only: no log-on, so no database account.
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(CONCAT(initials, '/', username) ORDER BY initials) "
                        "FROM users"),
              "KN/,OH/");
    // A living program: some forty companies of every kind, their people, products in groups.
    EXPECT_GE(std::stoi(db.Scalar("SELECT COUNT(*) FROM company")), 40);
    EXPECT_GE(std::stoi(db.Scalar("SELECT COUNT(*) FROM contact")), 80);
    EXPECT_GE(std::stoi(db.Scalar("SELECT COUNT(*) FROM product")), 150);
    EXPECT_GE(std::stoi(db.Scalar("SELECT COUNT(DISTINCT productgroup) FROM product")), 8);
    for (const char* kind : {"customer", "vendor", "equipvendor", "partner", "blacklisted"})
        EXPECT_NE(db.Scalar(std::string("SELECT COUNT(*) FROM company WHERE ") + kind + "=1"), "0")
            << kind;
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM company c WHERE NOT EXISTS (SELECT 1 FROM contact k "
                        "WHERE k.companyid=c.id)"),
              "0");
    // Prices are the cost with its add-on, exact to the øre.
    EXPECT_EQ(db.Scalar("SELECT CONCAT_WS('|', cost, addpercent, price) FROM product WHERE "
                        "productcode='KONT-A4-500'"),
              "32.5|60|52");
    EXPECT_EQ(db.Scalar("SELECT price FROM product WHERE productcode='EL-BRYT-1P'"), "73.13");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM product WHERE CAST(price AS DECIMAL(15,2)) <> "
                        "ROUND(CAST(cost AS DECIMAL(15,2)) * (100 + CAST(addpercent AS "
                        "DECIMAL(5,0))) / 100, 2)"),
              "0");

    // A dozen orders in different statuses, and the one an accepted offer became, numbered as
    // the program numbers them, whose totals are those of their lines; what they delivered
    // left the stock.
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(ordernumber ORDER BY id) FROM orders"),
              "1,2,3,4,5,6,7,8,9,10,11,12,13");
    EXPECT_GE(std::stoi(db.Scalar("SELECT COUNT(DISTINCT status) FROM orders")), 6);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM orders o WHERE ordertotal <> (SELECT "
                        "ROUND(SUM(`sum`), 2) FROM items WHERE orderid=o.id) OR orderVAT <> "
                        "ROUND(ordertotal * 0.25, 2) OR profit <> ordertotal - ordercost"),
              "0");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM items i JOIN orders o ON i.orderid=o.id WHERE "
                        "i.customerid <> o.companyid OR i.volume <> i.itemdelivered OR "
                        "i.itemremain <> i.itemcount - i.itemdelivered"),
              "0");
    EXPECT_EQ(db.Scalar("SELECT CONCAT_WS('|', ordertotal, orderVAT) FROM orders WHERE "
                        "status='Kreditordre'"),
              "-348.60|-87.15");

    // Offers in every status; the accepted one's lines are its order's.
    EXPECT_EQ(
        db.Scalar("SELECT GROUP_CONCAT(status ORDER BY ordernumber SEPARATOR '|') FROM offer"),
        "Utsendt|Ikke utsendt|Avslått|Tilsagn");
    EXPECT_EQ(
        db.Scalar("SELECT COUNT(*) FROM items i JOIN offer f ON i.offerid=f.id JOIN orders "
                  "o ON i.orderid=o.id WHERE f.status='Tilsagn' AND o.ordertotal=f.ordertotal"),
        "3");
    // Purchase orders to our own address: the ordered one's quantities are on order, the
    // received one's in stock.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM po WHERE deliveryaddress LIKE 'Varlokken Demo AS%'"),
              "3");
    EXPECT_EQ(db.Scalar("SELECT CONCAT_WS('|', SUM(i.po_inorder), SUM(i.po_instock)) FROM items i "
                        "JOIN po ON i.poid=po.id WHERE po.status='Bestilt'"),
              "170|0");
    EXPECT_EQ(db.Scalar("SELECT CONCAT_WS('|', SUM(i.po_inorder), SUM(i.po_instock), "
                        "SUM(i.itemremain)) FROM items i JOIN po ON i.poid=po.id WHERE "
                        "po.status='Alt mottatt'"),
              "0|80|0");
    // Invoices open, paid, reminded, credited: each approved one posted from sales to
    // receivables with its own totals, the paid one's payment to the bank.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM invoice"), "9");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM invoice i WHERE status<>'Ikke fakturert' AND "
                        "(SELECT CONCAT(SUM(`sum`), '|', SUM(vatsum)) FROM entries WHERE "
                        "invoiceno=i.ordernumber AND from_account=3000 AND to_account=1500) = "
                        "CONCAT(ordertotal, '|', orderVAT)"),
              "8");
    EXPECT_EQ(db.Scalar("SELECT CONCAT_WS('|', e.`sum` + e.vatsum, i.sum_paid, i.payd) FROM "
                        "entries e JOIN invoice i ON e.invoiceno=i.ordernumber WHERE "
                        "e.to_account=1920"),
              db.Scalar("SELECT CONCAT_WS('|', ordertotal + orderVAT, ordertotal, 1) FROM "
                        "invoice WHERE status='Betalt'"));
    EXPECT_EQ(db.Scalar("SELECT CONCAT_WS('|', remaindersum1, payd) FROM invoice WHERE "
                        "status='Purring' AND paymentdate < CURDATE()"),
              "62|0");
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(entryno ORDER BY id) FROM entries"),
              "1,2,3,4,5,6,7,8,9,10");
    // News by the two employees, published, not yet published and in the history; banners
    // around today.
    EXPECT_EQ(db.Scalar("SELECT CONCAT_WS('|', COUNT(*), SUM(n.rwx_all=5), SUM(n.status=10), "
                        "COUNT(u.id)) FROM news n LEFT JOIN users u ON u.id=n.author AND "
                        "u.initials IN ('KN', 'OH')"),
              "4|3|1|4");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM banner WHERE time_from<=NOW() AND time_to>=NOW()"),
              "2");

    const AdminRun second = RunAdmin(Args(db, "demo"));
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains(": 0 rader lagt inn")) << second.out.toStdString();
    EXPECT_EQ(Rows(db), rows);
}

// A new user's first command, on a server without the database: the demo makes it and every
// table as the log-on makes them, then loads; an empty database gets its tables the same way.
TEST(DemoCommand, MakesAMissingDatabaseAndItsTablesFirst) {
    testsupport::TestDatabase db;
    const std::string fresh = db.schema() + "_demo";
    const std::string tables =
        "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" + fresh +
        "' AND TABLE_NAME IN ('company','product','invoice','items','entries','calendar')";
    const AdminRun made = RunAdmin(Args(db, "demo", fresh));
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.contains(QString::fromStdString("Databasen " + fresh + " er opprettet")))
        << made.out.toStdString();
    EXPECT_TRUE(made.out.contains(
        QString::fromStdString("Tabellene i databasen " + fresh + " er opprettet")));
    EXPECT_EQ(db.Scalar(tables), "6");
    EXPECT_EQ(db.Scalar("SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA "
                        "WHERE SCHEMA_NAME='" +
                        fresh + "'"),
              "utf8mb4");
    EXPECT_NE(db.Scalar("SELECT COUNT(*) FROM `" + fresh + "`.invoice"), "0");

    const AdminRun again = RunAdmin(Args(db, "demo", fresh));
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_FALSE(again.out.contains("opprettet")) << again.out.toStdString();
    EXPECT_TRUE(again.out.contains(": 0 rader lagt inn")) << again.out.toStdString();
    db.Exec("DROP DATABASE `" + fresh + "`");

    // The test's own database is there without tables.
    const AdminRun empty = RunAdmin(Args(db, "demo"));
    ASSERT_EQ(empty.exitCode, 0) << empty.err.toStdString();
    EXPECT_FALSE(empty.out.contains("Databasen ")) << empty.out.toStdString();
    EXPECT_TRUE(empty.out.contains("Tabellene i databasen")) << empty.out.toStdString();
    EXPECT_NE(db.Scalar("SELECT COUNT(*) FROM invoice"), "0");
}

// A small chart of accounts, and the posting settings of this workstation's company ini that
// are not set yet pointing at it; a setting already made stays.
TEST(DemoCommand, TheChartOfAccountsAndThePostingSettingsPointingAtIt) {
    testsupport::TestDatabase db;
    ASSERT_EQ(RunAdmin(Args(db, "init")).exitCode, 0);
    ASSERT_TRUE(QDir().mkpath(AdminHome().path() + "/Sevrante/etc"));
    {
        QFile ini(CompanyIni());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(
            "[STANDARD]\r\nFirma_Navn=Eget Firma AS\r\nPosteringKontoBank=1930\r\n"
            "PosteringKontoFaktura=0\r\n");
    }
    const AdminRun first = RunAdmin(Args(db, "demo"));
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_EQ(
        db.Scalar("SELECT GROUP_CONCAT(CONCAT_WS('|', account, bankaccount, vattype) ORDER "
                  "BY account) FROM accounts WHERE account IN (1500, 1920, 2400, 3000, 4000)"),
        "1500|0|0,1920|1|0,2400|0|0,3000|0|4,4000|0|1");
    EXPECT_GE(std::stoi(db.Scalar("SELECT COUNT(*) FROM accounts WHERE account BETWEEN 2700 AND "
                                  "2799")),
              2)
        << "VAT accounts";
    frame::IniFile ini;
    ASSERT_TRUE(ini.Load(CompanyIni()));
    EXPECT_EQ("3000", ini.Value("STANDARD", "PosteringKontoFaktura"));
    EXPECT_EQ("1500", ini.Value("STANDARD", "PosteringKontoFordring"));
    EXPECT_EQ("2400", ini.Value("STANDARD", QString::fromUtf8("PosteringKontoInnkjøp")));
    EXPECT_EQ("1930", ini.Value("STANDARD", "PosteringKontoBank")) << "set already";
    EXPECT_EQ("Eget Firma AS", ini.Value("STANDARD", "Firma_Navn"));
    // Every field of the program setup's company page has a value.
    for (const char* key : {"Firma_PostAdresse", "Firma_GateAdresse", "Firma_PostNr",
                            "Firma_PostSted", "Firma_Epost", "Firma_Telefon", "Firma_Telefax",
                            "Firma_Mobil", "Firma_OrgNr", "Firma_KontoNr", "HTML_HomePage"})
        EXPECT_FALSE(ini.Value("STANDARD", key).isEmpty()) << key;

    const AdminRun second = RunAdmin(Args(db, "demo"));
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_FALSE(second.out.contains("Innstillinger")) << second.out.toStdString();
    EXPECT_EQ("12", db.Scalar("SELECT COUNT(*) FROM accounts"));
}

// The demo's documents print from the command line as the windows print them to "PDF": the
// letterhead and texts the demo set, the document's lines and amounts, real text in the PDF.
TEST(DemoCommand, DemoDocumentsPrintToPdfFromTheCommandLine) {
    testsupport::TestDatabase db;
    ASSERT_EQ(RunAdmin(Args(db, "init")).exitCode, 0);
    const AdminRun demo = RunAdmin(Args(db, "demo"));
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    EXPECT_TRUE(QFileInfo(AdminHome().path() + "/Sevrante/PDF").isDir());
    const QString invoice = QString::fromStdString(
        db.Scalar("SELECT ordernumber FROM invoice WHERE status='Fakturert' ORDER BY id LIMIT 1"));
    const QString file = AdminHome().path() + "/F" + invoice + ".pdf";
    const AdminRun printed =
        RunAdmin(Args(db, "pdf") << "--invoice" << invoice << "--file" << file);
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    QProcess text;
    text.start("pdftotext", {"-layout", file, "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains("FAKTURA")) << words.toStdString();
    EXPECT_TRUE(words.contains("Varlokken Demo AS")) << words.toStdString();
    EXPECT_TRUE(words.contains(QString::fromUtf8("Takk for handelen!"))) << words.toStdString();
    const std::string total = db.Scalar(
        "SELECT REPLACE(FORMAT(ordertotal + orderVAT, 2, 'en_US'), "
        "',', ' ') FROM invoice WHERE ordernumber='" +
        invoice.toStdString() + "'");
    EXPECT_TRUE(words.contains(QString::fromStdString(total))) << total << "\n"
                                                               << words.toStdString();

    // A number that is no invoice, and a command line without the file.
    const AdminRun missing = RunAdmin(Args(db, "pdf") << "--invoice"
                                                      << "999999"
                                                      << "--file" << file + "x");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err.trimmed().count('\n'), 0) << missing.err.toStdString();
    EXPECT_FALSE(QFile::exists(file + "x"));
    EXPECT_EQ(RunAdmin(Args(db, "pdf") << "--order"
                                       << "1")
                  .exitCode,
              2);
}

// The demo's approved invoice and credit note as EHF from the command line: read back, their
// sums those the invoices state, and valid by the official rules; an invoice not yet approved
// gives no file.
TEST(DemoCommand, DemoInvoiceAndCreditNoteAsEhfFromTheCommandLine) {
    testsupport::TestDatabase db;
    ASSERT_EQ(RunAdmin(Args(db, "init")).exitCode, 0);
    const AdminRun demo = RunAdmin(Args(db, "demo"));
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    QStringList files;
    for (const char* status : {"Fakturert", "Kreditnota"}) {
        SCOPED_TRACE(status);
        const std::string where = std::string(" FROM invoice WHERE status='") + status + "'";
        const QString invoice =
            QString::fromStdString(db.Scalar("SELECT ordernumber" + where + " LIMIT 1"));
        const QString file = AdminHome().path() + "/F" + invoice + ".xml";
        const AdminRun made =
            RunAdmin(Args(db, "ehf") << "--invoice" << invoice << "--file" << file);
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        const testsupport::UblDocument doc(read.readAll());
        EXPECT_EQ(doc.Root(), QString(status) == "Kreditnota" ? "CreditNote" : "Invoice");
        EXPECT_EQ(doc.Text("cbc:ID"), invoice);
        EXPECT_EQ(doc.Text("cbc:DocumentCurrencyCode"), "NOK");
        EXPECT_EQ(doc.Text("cac:AccountingSupplierParty/cac:Party/cac:PartyName/cbc:Name"),
                  "Varlokken Demo AS");
        EXPECT_EQ(doc.Text("cac:AccountingSupplierParty/cac:Party/cbc:EndpointID"), "987654325");
        EXPECT_EQ(doc.Text("cac:AccountingCustomerParty/cac:Party/cac:PartyName/cbc:Name"),
                  QString::fromStdString(db.Scalar(
                      "SELECT c.companyname FROM invoice i JOIN company c ON c.id=i.companyid "
                      "WHERE i.ordernumber='" +
                      invoice.toStdString() + "'")));
        // The sums the invoice states, credited as positive amounts.
        EXPECT_EQ(doc.Text("cac:LegalMonetaryTotal/cbc:TaxExclusiveAmount") + "|" +
                      doc.Text("cac:TaxTotal/cbc:TaxAmount") + "|" +
                      doc.Text("cac:LegalMonetaryTotal/cbc:PayableAmount"),
                  QString::fromStdString(db.Scalar(
                      "SELECT CONCAT_WS('|', ABS(ordertotal), ABS(orderVAT), ABS(ordertotal + "
                      "orderVAT))" +
                      where + " LIMIT 1")));
        EXPECT_EQ(doc.Texts("cac:TaxTotal/cac:TaxSubtotal").size(), 1);
        files << file;
    }
    testsupport::ExpectPeppolValid(files);

    const QString open = QString::fromStdString(
        db.Scalar("SELECT ordernumber FROM invoice WHERE status='Ikke fakturert' LIMIT 1"));
    const AdminRun refused = RunAdmin(Args(db, "ehf") << "--invoice" << open << "--file"
                                                      << AdminHome().path() + "/open.xml");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("er ikke godkjent")) << refused.err.toStdString();
    EXPECT_EQ(refused.err.trimmed().count('\n'), 0) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(AdminHome().path() + "/open.xml"));
}

// Every unit the demo's products are sold in is on an approved demo invoice, each as a unit
// code of its own (none is "one" for want of a better), and every approved invoice's EHF
// passes the official rules.
TEST(DemoCommand, EveryUnitOfTheDemoIsOnAnInvoiceWhoseEhfPassesTheRules) {
    testsupport::TestDatabase db;
    ASSERT_EQ(RunAdmin(Args(db, "init")).exitCode, 0);
    const AdminRun demo = RunAdmin(Args(db, "demo"));
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    const std::string approved = " FROM invoice WHERE status<>'Ikke fakturert'";
    EXPECT_EQ(db.Scalar("SELECT COUNT(DISTINCT p.piece) FROM product p WHERE NOT EXISTS (SELECT "
                        "1 FROM items i JOIN invoice v ON i.invoiceid=v.id WHERE v.status<>'Ikke "
                        "fakturert' AND i.piece=p.piece)"),
              "0");
    const QStringList numbers =
        QString::fromStdString(db.Scalar("SELECT GROUP_CONCAT(ordernumber ORDER BY id)" + approved))
            .split(',');
    ASSERT_GE(numbers.size(), 5);
    QStringList files;
    QSet<QString> codes;
    int lines = 0;
    for (const QString& invoice : numbers) {
        SCOPED_TRACE(invoice.toStdString());
        const QString file = AdminHome().path() + "/units-" + invoice + ".xml";
        const AdminRun made =
            RunAdmin(Args(db, "ehf") << "--invoice" << invoice << "--file" << file);
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        const testsupport::UblDocument doc(read.readAll());
        for (const char* quantity :
             {"cac:InvoiceLine/cbc:InvoicedQuantity", "cac:CreditNoteLine/cbc:CreditedQuantity"})
            for (const auto& e : doc.All(quantity)) {
                codes.insert(e.attributes.value("unitCode"));
                ++lines;
            }
        files << file;
    }
    EXPECT_EQ(QString::number(lines),
              QString::fromStdString(
                  db.Scalar("SELECT COUNT(*) FROM items i JOIN invoice v ON i.invoiceid=v.id WHERE "
                            "v.status<>'Ikke fakturert'")));
    EXPECT_FALSE(codes.contains("C62")) << "a demo unit without its code";
    for (const char* code : {"HUR", "H87", "MTR", "KMT", "KGM", "LTR", "MTK", "MTQ", "XPK", "XBX",
                             "SET", "DAY", "MON"})
        EXPECT_TRUE(codes.contains(code)) << code;
    testsupport::ExpectPeppolValid(files);
}

// Two employees with three projects and this week of their calendar: appointments, to-dos and
// hours split into the ordinary, 50 % and 100 % bands by the demo's working day.
TEST(DemoCommand, AWeekOfTheEmployeesCalendarOnTheirProjects) {
    testsupport::TestDatabase db;
    ASSERT_EQ(RunAdmin(Args(db, "init")).exitCode, 0);
    const AdminRun demo = RunAdmin(Args(db, "demo"));
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(CONCAT(p.projectnumber, ':', (SELECT COUNT(*) FROM "
                        "subproject s WHERE s.project=p.id)) ORDER BY p.projectnumber) FROM "
                        "project p"),
              "P-1001:2,P-1002:2,P-1003:2");
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(DISTINCT u.initials ORDER BY u.initials) FROM "
                        "calendar c JOIN users u ON u.id=c.userid WHERE c.timetype>0"),
              "KN,OH");
    EXPECT_GE(std::stoi(db.Scalar("SELECT COUNT(*) FROM calendar WHERE event_type=1024")), 3);
    EXPECT_GE(std::stoi(db.Scalar("SELECT COUNT(*) FROM calendar WHERE timetype=0 AND "
                                  "event_type<>1024")),
              4);
    // A working day 07:30-15:30 with half an hour's pause: 7.5 ordinary hours; a day to 19:00
    // adds 50 %, one to 23:00 also 100 %, and a Saturday is all 50 % (less the pause).
    EXPECT_EQ(db.Scalar("SELECT CONCAT_WS('/', hours, hours_50, hours_100) FROM calendar WHERE "
                        "subject='Riving bad'"),
              "7.5/0/0");
    EXPECT_EQ(db.Scalar("SELECT CONCAT_WS('/', hours, hours_50, hours_100) FROM calendar WHERE "
                        "subject='Ny kurs til røntgenrom'"),
              "7.5/3.5/0");
    EXPECT_EQ(db.Scalar("SELECT CONCAT_WS('/', hours, hours_50, hours_100) FROM calendar WHERE "
                        "subject='Montering og igangkjøring'"),
              "7.5/5.5/2");
    EXPECT_EQ(db.Scalar("SELECT CONCAT_WS('/', hours, hours_50, hours_100) FROM calendar WHERE "
                        "subject='Kjøkkenbenk, montering'"),
              "0/2.5/0");
    const AdminRun again = RunAdmin(Args(db, "demo"));
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM calendar"), std::to_string(18));
}

// The product list opens with its default filter ("web=1 OR sale=1 OR rwx_all=5"): on demo
// data it shows the published products and the web shop's, not an empty list.
TEST(DemoCommand, TheProductListsDefaultFilterShowsProducts) {
    testsupport::TestDatabase db;
    ASSERT_EQ(RunAdmin(Args(db, "init")).exitCode, 0);
    ASSERT_EQ(RunAdmin(Args(db, "demo")).exitCode, 0);
    AppContext ctx{std::make_unique<testsupport::ScriptedPrompter>()};
    ctx.logon().AdminMode = true;
    DataModule dm;
    ASSERT_TRUE(dm.connection().Connect(testsupport::SchemaParams(db)));
    Table& products = dm.ProductTable();
    ASSERT_TRUE(dm.OpenTableWithRights(products, false, false));
    const int shown = products.ServerRecordCount();
    EXPECT_GE(shown, 50);
    EXPECT_LT(shown, std::stoi(db.Scalar("SELECT COUNT(*) FROM product"))) << "not every product";
}

}  // namespace
