// Lines shared by several documents, through the windows' own commands: a line that also
// belongs to an invoiced order or to an approved invoice cannot be typed into, deleted, cut,
// merged or re-priced from the offer or purchase-order window, and a purchase order's totals
// leave the customer of the offer's lines alone. An invoice not yet approved edits the lines
// its order gave it.
#include <QAction>
#include <QFile>

#include "LineTyping.h"
#include "OrderWindowsFixture.h"
#include "sales/LineClipboard.h"
#include "sales/ui/InvoiceDataForm.h"
#include "sales/ui/ItemsButtonsFram.h"
#include "sales/ui/LineGrid.h"
#include "sales/ui/LineMenu.h"
#include "sales/ui/OfferDataForm.h"
#include "sales/ui/PODataForm.h"
#include "ui/DatasetTableModel.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;
using namespace sales_ui;
using testsupport::TypeCell;

namespace {

const QString kLocked =
    "FEIL: Varelinjen hører til en fakturert ordre eller faktura og kan ikke endres.";

class SharedLinesTest : public OrderWindowsFixture {
  protected:
    void SetUp() override {
        customer_ = AddCompany("Nordlys Elektro AS");
        vendor_ = AddCompany("Rør og Rør AS");
        AddProduct("EL-1", "Kabel", "120", "", "60");
        const QString c = QString::number(customer_);
        // An accepted offer, its order invoiced, the invoice approved, and a purchase of the
        // goods from the vendor.
        offer_ = Add("offer", "'1', 'Tilsagn', " + c);
        order_ = Add("orders", "'2', 'Faktura', " + c);
        invoice_ = Add("invoice", "'3', 'Fakturert', " + c);
        po_ = Add("po", "'4', 'Ikke bestilt', " + QString::number(vendor_));
        // On the invoice, on the invoiced order only, and on the offer and purchase order only.
        invoiced_ = Line(order_, invoice_, "EL-1", "99.5", "2");
        ordered_ = Line(order_, 0, "EL-2", "50", "1");
        free_ = Line(0, 0, "EL-1", "99.5", "3");
        ASSERT_TRUE(dm_.OpenLookups());
    }
    int Add(const QString& table, const QString& values) {
        Exec("INSERT INTO " + table +
             " (ordernumber, status, companyid, vatcode, pricelock, orderdate) VALUES (" + values +
             ", 0, 0, '2026-12-01')");
        return std::stoi(Scalar("SELECT MAX(id) FROM " + table));
    }
    int Line(int order, int invoice, const QString& code, const QString& price,
             const QString& count) {
        Exec(QString("INSERT INTO items (offerid, orderid, invoiceid, poid, customerid, "
                     "productcode, producttext, price, itemcount, itemremain, discount, VATcode) "
                     "VALUES (%1, %2, %3, %4, %5, '%6', 'Vare %6', %7, %8, %8, 0, 0)")
                 .arg(offer_)
                 .arg(order)
                 .arg(invoice)
                 .arg(po_)
                 .arg(customer_)
                 .arg(code, price, count));
        return std::stoi(Scalar("SELECT MAX(id) FROM items"));
    }
    // The lines' values "id:value" in id order.
    QString Lines(const QString& column) {
        return ScalarText("SELECT GROUP_CONCAT(CONCAT(id, ':', " + column +
                          ") ORDER BY id SEPARATOR ' ') FROM items");
    }
    QString Of(int line, const QString& column) {
        return ScalarText("SELECT " + column + " FROM items WHERE id=" + QString::number(line));
    }
    static void Run(QAction* command) {
        ASSERT_NE(command, nullptr);
        command->trigger();
    }
    bool Editable(LineGrid* grid, int line, const char* field) {
        EXPECT_TRUE(dm_.ItemsQuery().Locate("id", line));
        const QModelIndex cell = grid->model()->index(grid->lineModel()->CurrentRow(),
                                                      grid->ColumnOf(QString::fromLatin1(field)));
        return grid->model()->flags(cell).testFlag(Qt::ItemIsEditable);
    }

    int customer_ = 0, vendor_ = 0;
    int offer_ = 0, order_ = 0, invoice_ = 0, po_ = 0;
    int invoiced_ = 0, ordered_ = 0, free_ = 0;
};

TEST_F(SharedLinesTest, TheOfferWindowLeavesInvoicedLinesAlone) {
    ASSERT_TRUE(dm_.OpenTableWithRights(dm_.OfferTable(), true, false));
    ASSERT_TRUE(dm_.OfferTable().SetFilterSql(QString()));
    ASSERT_TRUE(dm_.OfferTable().Locate("id", offer_));
    OfferDataForm window;
    window.show();
    LineGrid* grid = window.lineGrid();
    LineMenu* menu = window.lineMenu();
    ItemsButtonsFram* frame = window.itemFrame();
    ASSERT_EQ(grid->model()->rowCount(), 3);
    const QString prices = Lines("price");

    // Nothing can be typed into a locked line; the free one takes what is typed.
    EXPECT_FALSE(Editable(grid, invoiced_, "price"));
    EXPECT_FALSE(Editable(grid, ordered_, "itemcount"));
    EXPECT_FALSE(grid->model()->setData(
        grid->model()->index(grid->lineModel()->CurrentRow(), grid->ColumnOf("itemcount")), "7"));
    EXPECT_TRUE(Editable(grid, free_, "price"));
    TypeCell(grid, "itemcount", "4");
    EXPECT_EQ(Of(free_, "itemcount"), "4");
    // A change that reaches the line anyway (as a list of lines could make it) is refused.
    ASSERT_TRUE(dm_.ItemsQuery().Locate("id", invoiced_));
    ASSERT_TRUE(dm_.ItemsQuery().Edit());
    dm_.ItemsQuery().SetString("price", "1");
    EXPECT_FALSE(grid->PostLine());
    EXPECT_FALSE(dm_.ItemsQuery().IsEditing());
    EXPECT_EQ(Messages(), QStringList{kLocked});
    prompter_->ClearEvents();

    // "Slett vare", "Oppdater vare" and "Legg til arbeid i pris" on a locked line: refused.
    ASSERT_TRUE(dm_.ItemsQuery().Locate("id", invoiced_));
    Run(menu->Command("Slett vare"));
    ASSERT_TRUE(dm_.ItemsQuery().Locate("id", invoiced_));
    Run(menu->Command("Oppdater vare"));
    ASSERT_TRUE(dm_.ItemsQuery().Locate("id", ordered_));
    Run(menu->Command("Legg til arbeid i pris"));
    EXPECT_EQ(Messages(), (QStringList{kLocked, kLocked, kLocked}));
    EXPECT_EQ(Lines("price"), prices);
    prompter_->ClearEvents();

    // The commands on every line pass the locked ones over and say so.
    ASSERT_TRUE(dm_.ItemsQuery().Locate("id", free_));
    prompter_->Yes();
    Run(frame->Command("Rund opp utpriser på all varelinjer"));
    EXPECT_EQ(Of(free_, "price"), "100");
    EXPECT_EQ(Lines("price"), prices.left(prices.lastIndexOf(':') + 1) + "100");
    EXPECT_EQ(Messages(),
              QStringList{"INFO: 2 varelinjer hører til en fakturert ordre eller faktura og er "
                          "ikke endret."});
    prompter_->ClearEvents();

    // "Samle alle like varelinjer": the locked line of the same product stays apart.
    prompter_->Yes();
    Run(frame->Command("Samle alle like varelinjer"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM items"), "3");
    EXPECT_EQ(Of(invoiced_, "itemcount"), "2");
    EXPECT_EQ(Of(free_, "itemcount"), "4");

    // "Klipp ut" moves the lines as a whole or not at all.
    QFile::remove(ItemsClipboardPath());
    Run(frame->Command("Klipp ut vareliste"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM items"), "3");
    EXPECT_FALSE(QFile::exists(ItemsClipboardPath()));
    EXPECT_EQ(Messages(),
              QStringList{"FEIL: Varelisten har linjer som hører til en fakturert ordre eller "
                          "faktura og kan ikke klippes ut."});
    prompter_->ClearEvents();

    // "Vareliste" > "Slett" deletes the free line only.
    Run(menu->Command("Slett"));
    EXPECT_EQ(Lines("itemcount"), QString("%1:2 %2:1").arg(invoiced_).arg(ordered_));
    window.hide();
}

// The purchase order's vendor never becomes the customer of the offer's lines; a line of its
// own takes it, as before.
TEST_F(SharedLinesTest, APurchaseOrderKeepsItsHeaderOutOfSharedLines) {
    Exec(QString("INSERT INTO items (poid, productcode, price, cost, itemcount, itemremain, "
                 "VATcode) VALUES (%1, 'RØR', 0, 10.2, 1, 1, 0)")
             .arg(po_));
    const int own = std::stoi(Scalar("SELECT MAX(id) FROM items"));
    ASSERT_TRUE(dm_.OpenTableWithRights(dm_.POTable(), true, false));
    ASSERT_TRUE(dm_.POTable().SetFilterSql(QString()));
    ASSERT_TRUE(dm_.POTable().Locate("id", po_));
    PODataForm window;
    window.show();
    ASSERT_EQ(window.lineGrid()->model()->rowCount(), 4);
    const QString c = QString::number(customer_);
    EXPECT_EQ(Lines("customerid"), QString("%1:%2 %3:%2 %4:%2 %5:%6")
                                       .arg(invoiced_)
                                       .arg(c)
                                       .arg(ordered_)
                                       .arg(free_)
                                       .arg(own)
                                       .arg(vendor_));
    // Nothing can be typed into the invoiced lines here either; "0,-" passes them over.
    EXPECT_FALSE(Editable(window.lineGrid(), invoiced_, "cost"));
    prompter_->Yes();
    Run(window.itemFrame()->Command("Sett utpris til null på alle varelinjer"));
    EXPECT_EQ(Lines("price"),
              QString("%1:99.5 %2:50 %3:0 %4:0").arg(invoiced_).arg(ordered_).arg(free_).arg(own));
    window.hide();
    EXPECT_EQ(Of(free_, "customerid"), c) << "closing writes the totals again";
}

// An invoice made of an order edits the lines the order gave it while it is not approved:
// the order's "Faktura" does not lock them there.
TEST_F(SharedLinesTest, AnInvoiceNotYetApprovedEditsTheLinesOfItsOrder) {
    const int order = Add("orders", "'5', 'Faktura', " + QString::number(customer_));
    const int draft = Add("invoice", "'6', 'Ikke fakturert', " + QString::number(customer_));
    Exec(QString("INSERT INTO items (orderid, invoiceid, productcode, price, itemcount, "
                 "itemremain, VATcode) VALUES (%1, %2, 'EL-1', 100, 2, 2, 0)")
             .arg(order)
             .arg(draft));
    const int line = std::stoi(Scalar("SELECT MAX(id) FROM items"));
    ASSERT_TRUE(dm_.OpenTableWithRights(dm_.InvoiceTable(), true, false));
    ASSERT_TRUE(dm_.InvoiceTable().SetFilterSql(QString()));
    ASSERT_TRUE(dm_.InvoiceTable().Locate("id", draft));
    InvoiceDataForm window;
    window.show();
    EXPECT_TRUE(Editable(window.lineGrid(), line, "price"));
    TypeCell(window.lineGrid(), "price", "80");
    EXPECT_EQ(Of(line, "price"), "80");
    EXPECT_EQ(ScalarText("SELECT ordertotal FROM invoice WHERE id=" + QString::number(draft)),
              "160.00");
    EXPECT_EQ(Messages(), QStringList{});
    window.hide();
}

}  // namespace
