// Pictures of the purchase order list and window, for looking at them: written when
// VARLOKKEN_RENDER_DIR names a folder, skipped otherwise.
#include <QAction>
#include <QApplication>
#include <QPixmap>

#include "OrderWindowsFixture.h"
#include "sales/ui/PODataForm.h"
#include "sales/ui/POListForm.h"

using namespace sales_ui;

namespace {

using POWindowRenderTest = OrderWindowsFixture;

// Builds six purchase orders, one per status, and four partly received lines on one of them, then
// saves pictures of the list and of that order's window.
TEST_F(POWindowRenderTest, PurchaseOrderListAndWindow) {
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    const QString vendor = QString::number(AddCompany("Rørgrossisten AS"));
    const QString other = QString::number(AddCompany("Elgrossisten Nord AS"));
    Exec("INSERT INTO users (initials, realname) VALUES ('KN', 'Kari Nilsen')");
    // The company field refers to the vendor and other strings above, so the table is valid only
    // while they are in scope.
    const struct {
        const char* status;
        const QString& company;
        const char* subject;
        const char* cost;
    } orders[] = {
        {"Ikke bestilt", vendor, "Rør til bad, Storgata 1", "4812.50"},
        {"Prisforespørsel", other, "Kabel til ladestasjoner", "0.00"},
        {"Bestilt", vendor, "Varmekabler kjeller", "12990.00"},
        {"Ordrebekreftet", other, "Sikringsskap og vern", "8450.00"},
        {"Delvis mottatt", vendor, "Armaturer lager", "22100.00"},
        {"Alt mottatt", other, "Downlights 50 stk", "7750.00"},
    };
    // n is raised before it is used, so the orders are numbered 301 to 306 and dated the first to
    // the sixth of the month. The single "0" before the day works only for up to nine rows.
    int n = 0;
    for (const auto& o : orders) {
        ++n;
        // orderVAT is sent as the expression cost*0.25 and computed by the server.
        Exec(
            "INSERT INTO po (ordernumber, orderdate, status, companyid, userid, subject, "
            "ordercost, orderVAT, vatcode, pricelock, deliveryaddress, deliverycondition, "
            "payment) VALUES ('" +
            QString::number(300 + n) + "', '2026-12-0" + QString::number(n) + "', '" +
            QString::fromUtf8(o.status) + "', " + o.company + ", (SELECT MAX(id) FROM users), " +
            dm_.connection().Quote(QString::fromUtf8(o.subject)) + ", " + o.cost + ", " + o.cost +
            "*0.25, 0, 0, 'Varlokken AS\r\nPostboks 12\r\nStorgata 1\r\n9008 Tromsø', 'EXW', "
            "'30 dager')");
    }
    // Order 305 is the fifth row, Delvis mottatt, which gets the lines.
    const QString po = ScalarText("SELECT id FROM po WHERE ordernumber='305'");
    const struct {
        const char* code;
        const char* text;
        const char* cost;
        const char* count;
        const char* received;
    } lines[] = {
        {"2001", "Downlight LED 8W dimbar", "155.00", "60", "40"},
        {"2002", "Armatur industri 1500 mm", "610.00", "12", "12"},
        {"2003", "Nødlysarmatur", "890.00", "6", "0"},
        {"2004", "Festemateriell (pk)", "45.00", "20", "20"},
    };
    // The server computes itemremain as count minus received and sumcost as cost times count; the
    // first line gives 60-40 = 20 remaining and 155.00*60 = 9300.00.
    for (const auto& l : lines)
        Exec(
            "INSERT INTO items (poid, productcode, producttext, cost, itemcount, itemdelivered, "
            "itemremain, piece, VATcode, sumcost) VALUES (" +
            po + ", '" + l.code + "', " + dm_.connection().Quote(QString::fromUtf8(l.text)) + ", " +
            l.cost + ", " + l.count + ", " + l.received + ", " + l.count + "-" + l.received +
            ", 'stk', 0, " + l.cost + "*" + l.count + ")");
    for (Lookup l : {Lookup::Companies, Lookup::Contacts, Lookup::Users})
        ASSERT_TRUE(dm_.LookupQuery(l).Open());

    POListForm list;
    list.show();
    list.resize(1000, 320);
    list.Command("Vis alle")->trigger();
    // Lets the resize and the filter finish laying out and painting before grab().
    QApplication::processEvents();
    EXPECT_TRUE(list.grab().save(folder + "/po-list.png"));
    list.hide();

    // The table is placed on 305 before the window is built, so the window opens on that order.
    ASSERT_TRUE(dm_.POTable().Locate("ordernumber", "305"));
    PODataForm window;
    window.show();
    window.resize(1100, 640);
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(folder + "/po-window.png"));
}

}  // namespace
