// The purchase order list through its own commands: the open purchase orders first, every
// filter, the row colours, "Sett status" without stock effects, the status summary and the
// related list of a company.
#include <QAction>

#include "OrderWindowsFixture.h"
#include "crm/RelatedLists.h"
#include "sales/ui/DocumentStatusForm.h"
#include "sales/ui/POListForm.h"

using namespace sales_ui;

namespace {

// Builds six purchase orders for two vendors and two user ids, with one status each, and one
// product line on order 31.
class POListFormTest : public OrderWindowsFixture {
  protected:
    void SetUp() override {
        vendor_ = AddCompany("Rørgrossisten AS");
        other_ = AddCompany("Elgrossisten AS");
        const QString v = QString::number(vendor_), o = QString::number(other_);
        // Each row fills ordernumber, status, userid, companyid, ordercost and orderVAT. Userid 7
        // is on 31, 33, 34 and 36, the rows that the filters starting with "Mine" and "Alle mine"
        // expect. Costs add up to 1050 and VAT to 250.
        const QString rows[] = {
            "'31','Ikke bestilt',7," + v + ",100,25",   "'32','Bestilt',8," + o + ",200,50",
            "'33','Delvis mottatt',7," + v + ",300,75", "'34','Alt mottatt',7," + o + ",400,100",
            "'35','Prisforespørsel',8," + v + ",0,0",   "'36','Kansellert',7," + v + ",50,0",
        };
        for (const QString& r : rows)
            Exec(
                "INSERT INTO po (ordernumber,status,userid,companyid,ordercost,orderVAT) VALUES (" +
                r + ")");
        AddProduct("RØR", "Rør", "100");
        // Only order 31 gets a line, five units of RØR, so booking stock would be visible in
        // inorder if the list's "Bestilt" did book it.
        Exec(
            "INSERT INTO items (poid, productcode, itemcount) SELECT id, 'RØR', 5 FROM po WHERE "
            "ordernumber='31'");
        ASSERT_TRUE(dm_.OpenLookups());
    }
    Table& Po() { return dm_.POTable(); }
    // Reads the purchase order table, unlike the fixture's Numbers, which reads the orders table.
    // FetchMore pulls in every row first so the count covers the whole result.
    QStringList Numbers() {
        QStringList out;
        Po().FetchMore(100000);
        for (int i = 0; i < Po().FetchedCount(); ++i)
            out << Po().TextAt(i, QStringLiteral("ordernumber"));
        return out;
    }
    // ASSERT_NE returns only from this helper, so the test goes on after a missing command, with
    // the failure recorded.
    void Trigger(POListForm& list, const QString& command) {
        QAction* action = list.Command(command);
        ASSERT_NE(action, nullptr) << command.toStdString();
        action->trigger();
    }

    int vendor_ = 0, other_ = 0;
};

TEST_F(POListFormTest, FiltersColoursAndStatus) {
    POListForm list;
    list.show();
    EXPECT_EQ(list.windowTitle(), "Innkjøp");
    // By default the list leaves out Alt mottatt (34) and Kansellert (36).
    EXPECT_EQ(Numbers(), (QStringList{"31", "32", "33", "35"}));
    // Commands are looked up by their exact text, including the trailing space in "Mine ".
    const struct {
        const char* command;
        QStringList shown;
    } filters[] = {
        {"Ikke bestilt", {"31"}},
        {"Ikke mottatt", {"31", "32", "33", "35"}},
        {"Mine ", {"31", "33"}},
        {"Mine ikke mottatt", {"31", "33"}},
        {"Levert", {"34"}},
        {"Alle mine", {"31", "33", "34", "36"}},
        {"Vis alle", {"31", "32", "33", "34", "35", "36"}},
    };
    // Each filter replaces the one before it instead of narrowing it: "Ikke mottatt" shows four
    // rows right after "Ikke bestilt" showed one.
    for (const auto& f : filters) {
        Trigger(list, QString::fromUtf8(f.command));
        EXPECT_EQ(Numbers(), f.shown) << f.command;
    }
    ASSERT_TRUE(Po().Locate("ordernumber", "32"));
    // Order 32 belongs to other_, so "Leverandør" keeps that company's orders, 32 and 34.
    Trigger(list, "Leverandør");
    EXPECT_EQ(Numbers(), (QStringList{"32", "34"}));
    // Row 0 is 32 (Bestilt) in dark red and row 1 is 34 (Alt mottatt) in grey.
    EXPECT_EQ(list.RowTextColour(0), QColor(128, 0, 0));
    EXPECT_EQ(list.RowTextColour(1), QColor(128, 128, 128));

    // The summary over the purchase orders shown.
    Trigger(list, "Vis alle");
    // Row 0 is now 31, Ikke bestilt, which has no colour of its own, so the returned QColor is
    // invalid.
    EXPECT_FALSE(list.RowTextColour(0).isValid());
    DocumentStatusForm* status = list.statusForm();
    status->Recompute();
    EXPECT_EQ(status->windowTitle(), "Innkjøpsstatus");
    // All six orders are counted: cost 100+200+300+400+0+50 = 1050.00, and with VAT
    // 25+50+75+100+0+0 added it is 1300.00.
    EXPECT_EQ(status->CountText(), "Sum 6 bestillinger:");
    EXPECT_EQ(status->TotalText(), "1 050.00");
    EXPECT_EQ(status->TotalWithVatText(), "1 300.00");

    // "Sett status" saves the status without booking stock.
    ASSERT_TRUE(Po().Locate("ordernumber", "31"));
    EXPECT_EQ(list.Command("Bestilt")->shortcut(), QKeySequence("Ctrl+Shift+B"));
    EXPECT_EQ(list.Command("Ordrebekreftet")->shortcut(), QKeySequence("Ctrl+Shift+O"));
    Trigger(list, "Bestilt");
    EXPECT_EQ(Scalar("SELECT status FROM po WHERE ordernumber='31'"), "Bestilt");
    // Order 31's five units would show here as booked, so 0 means the status changed without a
    // stock effect.
    EXPECT_EQ(Scalar("SELECT inorder FROM product"), "0");
    EXPECT_EQ(Said(), "");

    // "Vis tilhørende" > "Innkjøp" of the company list.
    list.hide();
    // The related list shows all four of the vendor's orders, Kansellert 36 included, which the
    // default filter would hide.
    EXPECT_TRUE(crm::ShowCompanyRelated(crm::RelatedList::PurchaseOrders, vendor_));
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(Numbers(), (QStringList{"31", "33", "35", "36"}));
}

}  // namespace
