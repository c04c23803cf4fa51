// Pictures of the offer list and the offer window, for looking at them: written when
// VARLOKKEN_RENDER_DIR names a folder, skipped otherwise.
#include <QApplication>
#include <QPixmap>

#include "OrderWindowsFixture.h"
#include "sales/ui/OfferDataForm.h"
#include "sales/ui/OfferListForm.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales_ui;

namespace {

// Adds nothing to the order windows' fixture: the test inserts every row it draws.
class OfferWindowRenderTest : public OrderWindowsFixture {};

TEST_F(OfferWindowRenderTest, OfferListAndWindow) {
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    // Without the folder the test is skipped as a whole, before any row is written.
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    const QString a = QString::number(AddCompany("Nordlys Elektro AS"));
    const QString b = QString::number(AddCompany("Fjordbygg AS"));
    // The contact and the user come first, since the first offer picks each by MAX(id).
    Exec("INSERT INTO contact (realname, companyid) VALUES ('Per Hansen', " + a + ")");
    Exec("INSERT INTO users (initials, realname) VALUES ('KN', 'Kari Nilsen')");
    // One offer of each status, so the list picture shows every status and its row colour.
    Exec(
        "INSERT INTO offer (ordernumber, orderdate, status, companyid, external_contact, userid, "
        "subject, deliveryaddress, payment, deliverycondition, deliverydate, currency, vatcode, "
        "pricelock, object_text) VALUES "
        "('3001', '2026-12-01', 'Utsendt', " +
        a +
        ", (SELECT MAX(id) FROM contact), (SELECT MAX(id) FROM users), 'Ny sikringstavle, "
        "enebolig', 'Nordlys Elektro AS\r\nStorgata 1\r\n9008 Tromsø', '14 dager', 'EXW', "
        "'2027-01-15', 'NOK', 0, 0, 'Befaring 3. januar'),"
        "('3002', '2026-12-03', 'Ikke utsendt', " +
        b +
        ", 0, NULL, 'Baderom 2. etasje', '', '30 dager', '', NULL, 'NOK', 0, 0, ''),"
        "('3003', '2026-12-05', 'Tilsagn', " +
        a +
        ", 0, NULL, 'Ladestasjoner (6 stk)', '', '', '', NULL, 'NOK', 0, 0, ''),"
        "('3004', '2026-12-08', 'Avslått', " +
        b + ", 0, NULL, 'Utelys parkeringsplass', '', '', '', NULL, 'NOK', 0, 0, '')");
    // The lowest id is the first offer inserted, 3001, whose lines and window are drawn.
    const QString offer = ScalarText("SELECT MIN(id) FROM offer");
    Exec(
        "INSERT INTO items (offerid, productcode, producttext, price, itemcount, piece, cost, "
        "VATcode, mark, discount, sum, sumcost) VALUES (" +
        offer +
        ", '1010', 'Sikringsskap 36 moduler', 2890, 1, 'stk', 1450, 0, 'A', 0, 2890, 1450), (" +
        offer +
        ", '1012', 'Automatsikring C16 1P+N', 329, 12, 'stk', 140, 0, 'A', 0, 3948, 1680), (" +
        offer + ", '3001', 'Arbeid montør', 720, 10, 'time', 420, 0, 'B', 0, 7200, 4200)");
    // The second line also belongs to an invoiced order: it shows locked (grey).
    Exec("INSERT INTO orders (ordernumber, status) VALUES ('5001', 'Faktura')");
    // Links the 1012 line to the invoiced order 5001, which makes it show locked in the offer
    // window.
    Exec("UPDATE items SET orderid=(SELECT MAX(id) FROM orders) WHERE productcode='1012'");
    ASSERT_TRUE(dm_.OpenLookups());

    OfferListForm list;
    list.show();
    // Resized, and "Vis alle" triggered, before processEvents, so layout and rows settle before
    // the grab; by default the list shows only the open offers.
    list.resize(900, 300);
    list.Command("Vis alle")->trigger();
    QApplication::processEvents();
    // A false result from save fails the check but still lets the window's picture be taken.
    EXPECT_TRUE(list.grab().save(folder + "/offer-list.png"));
    list.hide();

    // Positioned before the window is made, since the offer window shows the offer the table
    // stands on.
    ASSERT_TRUE(dm_.OfferTable().Locate("id", offer));
    OfferDataForm window;
    window.show();
    window.resize(1180, 700);
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(folder + "/offer-window.png"));
    window.hide();
}

}  // namespace
