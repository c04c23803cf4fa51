// A picture of a document window with an order of twenty lines in three sections, for
// looking at it: written under the test program's folder (or VARLOKKEN_RENDER_DIR).
#include <QDir>
#include <QPixmap>

#include "SalesWindowsFixture.h"
#include "TestOrderWindow.h"
#include "sales/ui/LineGrid.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace sales_ui;

namespace {

// Uses the sales windows fixture with nothing added.
class DocumentWindowRenderTest : public SalesWindowsFixture {};

TEST_F(DocumentWindowRenderTest, AnOrderOfTwentyLines) {
    // An empty or unset VARLOKKEN_RENDER_DIR falls back to a render folder beside the test
    // program.
    QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath() + "/render";
    // mkpath creates any missing parent folders and also succeeds when the folder already exists.
    ASSERT_TRUE(QDir().mkpath(folder));
    const int order = AddOrder("1042");
    db_.Exec("UPDATE orders SET subject='Nytt bad og kjøkken, Storgata 12' WHERE id=" +
             std::to_string(order));
    // One order line per entry, grouped into three sections by mark. The entry with an empty code
    // and zero price and count gives a text-only line.
    const struct {
        const char* code;
        const char* text;
        const char* price;
        const char* count;
        const char* piece;
        const char* discount;
        const char* mark;
        const char* cost;
        int vat;
        const char* delivered;
    } lines[] = {
        {"1001", "Kabel PFSP 3x1,5 mm²", "18.90", "120", "m", "10", "Bad", "8.50", 0, "120"},
        {"1002", "Stikkontakt jordet 2-veis hvit", "89.00", "6", "stk", "10", "Bad", "42", 0, "6"},
        {"1003", "Koblingsboks IP55 grå", "59.00", "4", "stk", "0", "Bad", "31", 0, "2"},
        {"1004", "Lysbryter 1-pol hvit", "99.00", "3", "stk", "0", "Bad", "55", 0, "0"},
        {"2001", "Kobberrør 15 mm", "119.00", "14", "m", "5", "Bad", "62", 0, "14"},
        {"2002", "Kuleventil ½\"", "229.00", "2", "stk", "5", "Bad", "118", 0, "2"},
        {"2003", "Pressfitting bend 90° 15 mm", "49.00", "18", "stk", "0", "Bad", "24.90", 0, "0"},
        {"2010", "Gulvsluk 110 mm m/rist", "1 249.00", "1", "stk", "0", "Bad", "690", 0, "1"},
        {"2011", "Varmekabel 17 W/m, 10 m", "2 890.00", "1", "stk", "15", "Bad", "1580", 0, "1"},
        {"3001", "Arbeid montør (time)", "720.00", "12.5", "TIM", "0", "Bad", "520", 0, "12.5"},
        {"1001", "Kabel PFSP 3x1,5 mm²", "18.90", "80", "m", "10", "Kjøkken", "8.50", 0, "0"},
        {"1002", "Stikkontakt jordet 2-veis hvit", "89.00", "10", "stk", "10", "Kjøkken", "42", 0,
         "0"},
        {"1005", "Downlight LED 7 W dimbar", "329.00", "8", "stk", "12", "Kjøkken", "168", 0, "0"},
        {"1006", "Dimmer LED 5-150 W", "649.00", "2", "stk", "12", "Kjøkken", "340", 0, "0"},
        {"2020", "Oppvaskmaskinventil", "189.00", "1", "stk", "0", "Kjøkken", "96", 0, "0"},
        {"3001", "Arbeid montør (time)", "720.00", "9", "TIM", "0", "Kjøkken", "520", 0, "0"},
        {"3002", "Kjøring (km)", "4.50", "86", "km", "0", "Reise", "4.50", 4, "86"},
        {"3003", "Bompenger", "62.00", "4", "stk", "0", "Reise", "62", 4, "4"},
        {"", "Tekstlinje: fargevalg avtales med kunden", "0", "0", "", "0", "Reise", "0", 0, "0"},
        {"4001", "Avfallshåndtering, container", "1 450.00", "1", "stk", "0", "Reise", "980", 1,
         "0"},
    };
    for (const auto& l : lines) {
        // The space is taken out of the price so "1 249.00" becomes the SQL number 1249.00.
        const std::string price = QString(l.price).remove(' ').toStdString();
        // delivered fills both itemdelivered and volume, and every line gets weight 0.4.
        db_.Exec(std::string("INSERT INTO items (orderid,productcode,producttext,price,itemcount,"
                             "piece,discount,mark,cost,VATcode,itemdelivered,volume,weight) "
                             "VALUES (") +
                 std::to_string(order) + ",'" + l.code + "','" + l.text + "'," + price + "," +
                 l.count + ",'" + l.piece + "'," + l.discount + ",'" + l.mark + "'," + l.cost +
                 "," + std::to_string(l.vat) + "," + l.delivered + "," + l.delivered + ",0.4)");
    }
    ASSERT_TRUE(OpenOrders());
    TestOrderWindow window;
    // A fixed size keeps pictures from successive runs comparable.
    window.resize(1280, 720);
    window.show();
    // The columns are fitted once the window is laid out.
    QApplication::processEvents();
    // A second pass handles events posted while the first was being handled.
    QApplication::processEvents();
    // All twenty lines must be in the grid before the picture is taken.
    EXPECT_EQ(window.lineGrid()->model()->rowCount(), 20);
    // grab paints the window into a pixmap that is saved as PNG; save fails if the file cannot be
    // written.
    EXPECT_TRUE(window.grab().save(folder + "/sales-document-window.png"));
}

}  // namespace
