// A picture of the order list with a dozen orders in different statuses, for looking at it:
// written when VARLOKKEN_RENDER_DIR names a folder, skipped otherwise.
#include <QApplication>
#include <QPixmap>

#include "OrderWindowsFixture.h"
#include "sales/ui/OrderDataForm.h"
#include "sales/ui/OrderListForm.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales_ui;

namespace {

class OrderWindowRenderTest : public OrderWindowsFixture {};

TEST_F(OrderWindowRenderTest, OrderList) {
    // An empty value skips the test, and qEnvironmentVariable also returns an empty string when
    // the variable is not set at all, so no picture is written unless a folder is named.
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    // Holds the company ids as text, in the order inserted; the orders table below picks a company
    // by index 0 to 4 into this list.
    QStringList companies;
    for (const char* name : {"Nordlys Elektro AS", "Fjordbygg AS", "Tromsø Rør & VVS",
                             "Hansen Eiendom", "Kvaløya Barnehage"})
        companies << QString::number(AddCompany(QString::fromUtf8(name)));
    // Per Hansen belongs to companies[0] and Lise Berg to companies[1]; the order loop finds them
    // again through MIN(id) and MAX(id) of contact, so company 0 gets the lower id and company 1
    // the higher.
    Exec("INSERT INTO contact (realname, companyid) VALUES ('Per Hansen', " + companies[0] +
         "), ('Lise Berg', " + companies[1] + ")");
    Exec(
        "INSERT INTO users (initials, realname) VALUES ('KN', 'Kari Nilsen'), "
        "('PO', 'Pål Olsen')");
    // The fixture logs on with the initials KN, so the orders given Kari's id belong to the
    // current user and those given Pål's id do not.
    const QString kari = ScalarText("SELECT id FROM users WHERE initials='KN'");
    const QString paal = ScalarText("SELECT id FROM users WHERE initials='PO'");
    // The start date is a bare date or the word NULL and is quoted in the loop, while delivered is
    // already an SQL literal (a quoted date or NULL) and is pasted in as it stands.
    const struct {
        const char* status;
        int company;
        const char* subject;
        const char* total;
        const char* start;
        const char* delivered;
    } orders[] = {
        {"Ikke startet", 0, "Ny sikringstavle bolig", "18450.00", "2026-12-14", "NULL"},
        {"Pågående", 1, "Baderom 2. etasje", "74210.50", "2026-12-01", "NULL"},
        {"Pågående", 2, "Varmekabler kjeller", "12990.00", "2026-11-28", "'2026-12-05'"},
        {"Utsatt", 3, "Utelys parkeringsplass", "33100.00", "2027-01-10", "NULL"},
        {"Venter på andre", 1, "Kjøkken, el-arbeid", "9875.00", "2026-12-08", "NULL"},
        {"Venter på kontroll", 4, "Nødlys avdeling B", "21500.00", "2026-11-20", "'2026-12-02'"},
        {"Ferdig", 0, "Service varmepumpe", "3450.00", "2026-11-15", "'2026-11-16'"},
        {"Ferdig", 2, "Bytte av varmtvannsbereder", "15620.00", "2026-11-10", "'2026-11-12'"},
        {"Pågående", 4, "Ladestasjoner (6 stk)", "128400.00", "2026-12-03", "NULL"},
        {"Ikke startet", 3, "Befaring tilbygg", "0.00", "NULL", "NULL"},
        {"Kreditordre", 1, "Retur feilbestilte armaturer", "-2380.00", "2026-12-09", "NULL"},
        {"Utsatt", 0, "Termografering", "4200.00", "2027-02-01", "NULL"},
    };
    // The row index gives each order its number, 2041 + n, and decides its user.
    int n = 0;
    for (const auto& o : orders) {
        // Rows with n = 1, 4, 7 and 10 go to Pål and the other eight go to Kari, so the picture
        // shows both users.
        const bool ours = n % 3 != 1;
        // The column and value texts each begin with ", " because AddOrderWith appends them after
        // its own three columns; companies 2 to 4 get 0 as external_contact.
        AddOrderWith(
            QString::number(2041 + n), QString::fromUtf8(o.status),
            ", companyid, userid, external_contact, subject, ordertotal, startdate, "
            "deliverydate",
            ", " + companies[o.company] + ", " + (ours ? kari : paal) + ", " +
                (o.company == 0   ? ScalarText("SELECT MIN(id) FROM contact")
                 : o.company == 1 ? ScalarText("SELECT MAX(id) FROM contact")
                                  : QStringLiteral("0")) +
                ", " + dm_.connection().Quote(QString::fromUtf8(o.subject)) + ", " + o.total +
                ", " +
                (QString::fromLatin1(o.start) == "NULL" ? "NULL" : QString("'") + o.start + "'") +
                ", " + o.delivered);
        ++n;
    }
    // Older orders were taken earlier.
    Exec("UPDATE orders SET orderdate=DATE_SUB('2026-12-12', INTERVAL (2053-ordernumber)*2 DAY)");
    // Only the company, contact and user lookups are opened, which the list needs to show names
    // instead of ids.
    for (Lookup l : {Lookup::Companies, Lookup::Contacts, Lookup::Users})
        ASSERT_TRUE(dm_.LookupQuery(l).Open());

    OrderListForm list;
    list.show();
    list.resize(1180, 400);
    list.Command("Vis alle")->trigger();
    // Ordernumber 2042 is row n = 1, a Pågående order of company 1 for Pål, so the picture shows a
    // current row that is not the first.
    ASSERT_TRUE(Orders().Locate("ordernumber", "2042"));
    // Lets pending layout and paint events run so grab() captures the list at its new size with
    // its rows filled.
    QApplication::processEvents();
    EXPECT_TRUE(list.grab().save(folder + "/orders-list.png"));
}

// Builds one Pågående order with a full header and twenty lines spread over five marks, then saves
// a picture of the order window.
TEST_F(OrderWindowRenderTest, OrderWindowWithTwentyLines) {
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    const QString company = QString::number(AddCompany("Nordlys Elektro AS"));
    Exec("INSERT INTO contact (realname, companyid) VALUES ('Per Hansen', " + company + ")");
    Exec("INSERT INTO users (initials, realname) VALUES ('KN', 'Kari Nilsen')");
    // Contact and user are chosen by MAX(id) subqueries, which here are the single rows inserted
    // just above; vatcode and pricelock are 0.
    const QString order = QString::number(
        AddOrderWith("2042", "Pågående",
                     ", companyid, external_contact, userid, subject, deliveryaddress, payment, "
                     "deliverycondition, vatcode, pricelock, persons, transport, object_text",
                     ", " + company +
                         ", (SELECT MAX(id) FROM contact), (SELECT MAX(id) FROM users), "
                         "'Ny sikringstavle og kurser, enebolig', 'Nordlys Elektro AS\r\nStorgata "
                         "1\r\n9008 Tromsø', '14 dager', 'EXW', 0, 0, 'KN, PO', 'Egen bil', "
                         "'Nøkkel hos nabo'"));
    // Every line has VAT code 0 except the last, which has 4, so the totals show more than one VAT
    // rate.
    const struct {
        const char* code;
        const char* text;
        const char* price;
        const char* count;
        const char* unit;
        const char* cost;
        int vat;
        const char* mark;
    } lines[] = {
        {"1001", "Kabel PFSP 3x1,5 mm²", "19.90", "50", "m", "8.50", 0, "A Tavle"},
        {"1002", "Kabel PFSP 3x2,5 mm²", "27.50", "40", "m", "12.10", 0, "A Tavle"},
        {"1010", "Sikringsskap 36 moduler", "2890.00", "1", "stk", "1450.00", 0, "A Tavle"},
        {"1011", "Jordfeilbryter 2P 40A 30mA", "689.00", "4", "stk", "310.00", 0, "A Tavle"},
        {"1012", "Automatsikring C16 1P+N", "329.00", "12", "stk", "140.00", 0, "A Tavle"},
        {"1013", "Overspenningsvern type 2", "1490.00", "1", "stk", "690.00", 0, "A Tavle"},
        {"1020", "Stikkontakt jordet 2-veis hvit", "119.00", "14", "stk", "48.00", 0, "B Kurser"},
        {"1021", "Lysbryter 1-pol hvit", "99.00", "8", "stk", "41.00", 0, "B Kurser"},
        {"1022", "Koblingsboks IP55 grå", "59.00", "10", "stk", "22.00", 0, "B Kurser"},
        {"1023", "Downlight LED 8W dimbar", "349.00", "12", "stk", "155.00", 0, "B Kurser"},
        {"1024", "Dimmer LED 5-150W", "549.00", "3", "stk", "240.00", 0, "B Kurser"},
        {"1030", "Varmekabel 10 W/m 60 m", "2190.00", "1", "stk", "990.00", 0, "C Bad"},
        {"1031", "Termostat gulv med føler", "890.00", "1", "stk", "380.00", 0, "C Bad"},
        {"1040", "Rør 16 mm grå", "6.90", "60", "m", "2.40", 0, "B Kurser"},
        {"1041", "Festeklammer 16 mm (100)", "89.00", "2", "pk", "31.00", 0, "B Kurser"},
        {"3001", "Arbeid montør", "720.00", "22.5", "time", "420.00", 0, "D Arbeid"},
        {"3002", "Arbeid lærling", "480.00", "14", "time", "250.00", 0, "D Arbeid"},
        {"3010", "Kjøring", "6.50", "86", "km", "4.20", 0, "D Arbeid"},
        {"3020", "Samsvarserklæring og dokumentasjon", "950.00", "1", "stk", "0.00", 0, "D Arbeid"},
        {"9000", "Miljøgebyr avfall", "150.00", "1", "stk", "150.00", 4, "E Diverse"},
    };
    // The server computes sum and sumcost as ROUND(price*count, 2) and ROUND(cost*count, 2); for
    // 3001 that gives 720.00*22.5 = 16200.00 and 420.00*22.5 = 9450.00. Discount and itemdelivered
    // are 0 on every line.
    for (const auto& l : lines) {
        const QString count = QString::fromLatin1(l.count);
        Exec(
            "INSERT INTO items (orderid, productcode, producttext, price, itemcount, piece, cost, "
            "VATcode, mark, discount, itemdelivered, sum, sumcost) VALUES (" +
            order + ", '" + l.code + "', " + dm_.connection().Quote(QString::fromUtf8(l.text)) +
            ", " + l.price + ", " + count + ", '" + l.unit + "', " + l.cost + ", " +
            QString::number(l.vat) + ", " + dm_.connection().Quote(QString::fromUtf8(l.mark)) +
            ", 0, 0, ROUND(" + l.price + "*" + count + ", 2), ROUND(" + l.cost + "*" + count +
            ", 2))");
    }
    ASSERT_TRUE(dm_.OpenLookups());
    ASSERT_TRUE(OpenOrders());
    // The order table is placed on the new order before the window is built, and the window shows
    // the row the table stands on.
    ASSERT_TRUE(Orders().Locate("id", order));

    OrderDataForm window;
    window.show();
    window.resize(1180, 820);
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(folder + "/order-window.png"));
    window.hide();
}

}  // namespace
