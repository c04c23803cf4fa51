// The product dialog "Hent vare" through its keys: a code that names a product adds it to
// the open order and one that names none shows the red marker, a barcode reader's EAN adds
// one at once, "00" closes; the picked product of the product list; the section list and
// the skip-count box kept between showings.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "SalesWindowsFixture.h"
#include "frame/TextFile.h"
#include "frame/WindowRegistry.h"
#include "sales/SalesModule.h"
#include "sales/ui/ItemsAddForm.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace sales;
using namespace sales_ui;
using testsupport::PressKey;

namespace {

class ItemsAddFormTest : public SalesWindowsFixture {
  protected:
    ItemsAddFormTest() {
        AddProduct("1001", "Kabel", "10", "7038010012345");
        AddProduct("1002", "Stikkontakt", "40", "7038010012352");
        order_ = AddOrder("1");
        EXPECT_TRUE(OpenOrders());
        EXPECT_TRUE(OpenProducts());
        dm_.OpenDocuments().orderId = order_;
        EXPECT_TRUE(dm_.ProductTable().SetFilterSql("productcode='1002'"));
    }
    static void Type(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->setText(text);
        PressKey(field, Qt::Key_Return);
    }
    int order_ = 0;
};

TEST_F(ItemsAddFormTest, CodesEansAndTheClosingCode) {
    ItemsAddForm form;
    ASSERT_TRUE(ShowWindow("ItemsAddForm", "code"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(dm_.ProductTable().FilterSql().isEmpty());  // every product can be found
    EXPECT_TRUE(form.codeField()->isEnabled());

    // A code, then the quantity: added, and the dialog waits for the next code.
    Type(form.codeField(), "1002");
    EXPECT_EQ(form.focusWidget(), form.countField());
    form.markBox()->setEditText("Kjøkken");
    // The quantity on the number pad.
    form.countField()->clear();
    for (const char* key : {"pad2", "pad,", "pad5", "padEnter"})
        form.findChild<QPushButton*>(key)->click();
    EXPECT_EQ(ItemsOf(order_, "productcode,itemcount,mark"), "1002/2.5/Kjøkken");
    EXPECT_FALSE(form.marker()->isVisibleTo(&form));
    EXPECT_EQ(form.focusWidget(), form.codeField());
    EXPECT_TRUE(form.isVisible());

    // A code of no product: the marker, nothing added.
    Type(form.codeField(), "9999");
    Type(form.countField(), "1");
    EXPECT_TRUE(form.marker()->isVisibleTo(&form));
    EXPECT_EQ(db_.Scalar("SELECT COUNT(*) FROM items"), "1");

    // The barcode reader: one of the EAN's product at once, the field emptied for the next.
    form.skipCountBox()->setChecked(true);
    Type(form.codeField(), "7038010012345");
    EXPECT_EQ(ItemsOf(order_, "productcode,itemcount"), "1002/2.5 | 1001/1");
    EXPECT_FALSE(form.marker()->isVisibleTo(&form));
    EXPECT_EQ(form.codeField()->text(), "");
    Type(form.codeField(), "1234567890123");
    EXPECT_TRUE(form.marker()->isVisibleTo(&form));
    EXPECT_EQ(db_.Scalar("SELECT COUNT(*) FROM items"), "2");

    // "00" closes; the box is remembered for the next time.
    Type(form.codeField(), "00");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(db_.Scalar("SELECT COUNT(*) FROM items"), "2");
    form.skipCountBox()->setChecked(false);
    ASSERT_TRUE(ShowWindow("ItemsAddForm", "code"));
    EXPECT_TRUE(form.skipCountBox()->isChecked());
    EXPECT_EQ(form.markBox()->currentText(), "Kjøkken");  // the last section
    EXPECT_EQ(Said(), "");
}

// "Antall:" is read leniently, as typed: blanks between thousands, a decimal comma, a unit
// after the number; the line's sum follows.
TEST_F(ItemsAddFormTest, TheQuantityIsReadAsTyped) {
    ItemsAddForm form;
    ASSERT_TRUE(ShowWindow("ItemsAddForm", "code"));
    for (const char* typed : {"1 000,5", "12 stk", "0,125"}) {
        Type(form.codeField(), "1001");
        Type(form.countField(), QString::fromUtf8(typed));
    }
    EXPECT_EQ(ItemsOf(order_, "itemcount,sum"), "1000.5/10005 | 12/120 | 0.125/1.25");
    EXPECT_EQ(Said(), "");
    form.hide();
}

TEST_F(ItemsAddFormTest, ThePickedProductWithASectionFromTheList) {
    TextFile list;
    ASSERT_TRUE(list.Create(ItemsAddForm::MarkListPath()));
    ASSERT_TRUE(list.WriteLine("Bad"));
    ASSERT_TRUE(list.WriteLine("Stue"));
    ASSERT_TRUE(list.Close());
    ASSERT_TRUE(dm_.ProductTable().Locate("productcode", "1002"));

    ItemsAddForm form;
    ASSERT_TRUE(ShowWindow("ItemsAddForm", "picked"));
    EXPECT_EQ(form.codeField()->text(), "1002");
    EXPECT_FALSE(form.codeField()->isEnabled());
    EXPECT_FALSE(form.skipCountBox()->isEnabled());
    EXPECT_EQ(form.focusWidget(), form.countField());
    EXPECT_EQ(form.countField()->selectedText(), "1");
    ASSERT_EQ(form.markBox()->count(), 2);
    form.markBox()->setCurrentIndex(1);
    Type(form.countField(), "4");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ItemsOf(order_, "productcode,itemcount,mark,price"), "1002/4/Stue/40");
    EXPECT_EQ(Sales().lines().lastMark, "Stue");
}

}  // namespace
