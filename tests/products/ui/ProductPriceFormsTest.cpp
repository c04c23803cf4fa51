// The four windows of bulk price changes, through their own buttons, offscreen: reached from
// the product list, the price adjustment, the price list with its preview, modes and "Test",
// the discount list with the recalculation, and what each says; pictures of them when
// VARLOKKEN_RENDER_DIR names a folder.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "../PriceListFiles.h"
#include "ProductWindowsFixture.h"
#include "platform/TextEncoding.h"
#include "products/ui/ProductImportDiscountForm.h"
#include "products/ui/ProductImportForm.h"
#include "products/ui/ProductListForm.h"
#include "products/ui/ProductPriceUpdateForm.h"
#include "products/ui/ProductPriceWeightForm.h"

using namespace platform;
using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace products;
using namespace products_ui;
using namespace pricelists;

namespace {

// Fixture for the four price windows. They run offscreen and save window pictures only when
// VARLOKKEN_RENDER_DIR is set.
class ProductPriceFormsTest : public ProductWindowsFixture {
  protected:
    // The company table on the vendor's row, as the company list leaves it.
    int OpenVendor(const std::string& name) {
        // Leaves the company table open on the new company. The price adjustment's vendor box and
        // the price list import both use it as the vendor.
        const int id = AddCompany(name);
        EXPECT_TRUE(dm_.OpenTableWithRights(dm_.CompanyTable(), true, false));
        EXPECT_TRUE(dm_.CompanyTable().Locate(QStringLiteral("id"), id));
        return id;
    }
    // Clicks the first button whose text matches exactly. When none exists, the test is marked
    // failed but goes on.
    static void Click(QWidget* window, const QString& text) {
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->text() == text) return b->click();
        ADD_FAILURE() << "no button " << text.toStdString();
    }
    QString Render() const { return qEnvironmentVariable("VARLOKKEN_RENDER_DIR"); }

    // Holds the price and discount list files the tests write.
    QTemporaryDir dir_;
};

TEST_F(ProductPriceFormsTest, TheProductListShowsEachWindow) {
    ASSERT_TRUE(OpenProducts());
    ProductListForm list;
    ProductPriceUpdateForm update;
    ProductPriceWeightForm weight;
    ProductImportForm prices;
    ProductImportDiscountForm discounts;
    const struct {
        const char* command;
        QWidget* window;
    } cases[] = {{"Prisjustering", &update},
                 {"Prisjustering på vekt", &weight},
                 {"Importer prisliste", &prices},
                 {"Importer rabattliste", &discounts}};
    // Each command shows its window without making it modal.
    for (const auto& c : cases) {
        ASSERT_NE(list.Command(QString::fromUtf8(c.command)), nullptr) << c.command;
        list.Command(QString::fromUtf8(c.command))->trigger();
        EXPECT_TRUE(c.window->isVisible()) << c.command;
        EXPECT_FALSE(c.window->isModal()) << c.command;
    }
    EXPECT_EQ(Said(), "");
}

TEST_F(ProductPriceFormsTest, PriceAdjustmentRunsTheTickedRowsOrSaysNothingWasChosen) {
    const int vendor = OpenVendor("Rør & VVS Nord AS");
    // A meets both conditions, group AB and the vendor; B has the group but no vendor.
    const long long a = AddProduct("A", "cost,productgroup,vendor,addpercent",
                                   "100,'AB'," + std::to_string(vendor) + ",50");
    const long long b = AddProduct("B", "cost,productgroup", "100,'AB'");
    ASSERT_TRUE(OpenProducts());
    ProductPriceUpdateForm w;
    w.show();
    EXPECT_TRUE(w.VendorBox()->isEnabled());

    // Only the conditions: nothing runs, nothing is logged.
    w.GroupEdit()->setText(QStringLiteral("AB"));
    // setText does not emit textEdited, so the test emits it to act as typing, which ticks the
    // group box.
    emit w.GroupEdit()->textEdited(QStringLiteral("AB"));
    EXPECT_TRUE(w.GroupBox()->isChecked());
    w.VendorBox()->setChecked(true);
    // Ticked conditions alone change nothing, and nothing is logged.
    Click(&w, QStringLiteral("Oppdater priser"));
    EXPECT_EQ(Said(), "Prisoppdatering: Ingen endringer valgt");
    EXPECT_FALSE(LogMentions(QStringLiteral("PRISJUSTERING")));

    // Typing into a number box ticks it.
    prompter_->ClearEvents();
    // Row 0 raises cost by a percentage and row 1 sets the discount, as the logged statement
    // shows.
    w.RowEdit(0)->setText(QStringLiteral("10"));
    emit w.RowEdit(0)->textEdited(QStringLiteral("10"));
    w.RowEdit(1)->setText(QStringLiteral("5"));
    emit w.RowEdit(1)->textEdited(QStringLiteral("5"));
    EXPECT_TRUE(w.RowBox(0)->isChecked() && w.RowBox(1)->isChecked());
    Click(&w, QStringLiteral("Oppdater priser"));
    EXPECT_EQ(Said(), "");
    EXPECT_EQ(w.Status()->text(), QStringLiteral("1 varer endret"));
    // Only A meets both group and vendor: 100 plus 10 % is 110, with discount 5. B keeps 100.
    EXPECT_EQ(Column(a, "cost") + "|" + Column(a, "discount"), "110|5");
    EXPECT_EQ(Column(b, "cost"), "100");
    EXPECT_TRUE(Logged(QStringLiteral("PRISJUSTERING: set cost=cost+(cost*(10/100)),discount=5 "
                                      "WHERE productgroup='AB' AND vendor=") +
                       QString::number(vendor)));
    Click(&w, QStringLiteral("Rekalkuler alle varer"));
    // 110 less 5 % is 104.5, plus 50 %.
    EXPECT_EQ(Column(a, "real_cost") + "|" + Column(a, "price"), "104.5|156.75");

    if (!Render().isEmpty()) {
        EXPECT_TRUE(w.grab().save(Render() + "/products-price-update.png"));
    }
}

TEST_F(ProductPriceFormsTest, WeightAdjustmentReadsKronerWithAComma) {
    const long long p = AddProduct("K", "cost,weight,productgroup", "1,2,'KG'");
    ASSERT_TRUE(OpenProducts());
    ProductPriceWeightForm w;
    w.show();
    w.GroupEdit()->setText(QStringLiteral("KG"));
    w.AmountEdit()->setText(QStringLiteral("12,50"));
    Click(&w, QStringLiteral("Oppdater priser"));
    // Weight 2 times 12,50 kroner per kg gives a cost of 25, and a price of 25 with no markup.
    EXPECT_EQ(Column(p, "cost") + "|" + Column(p, "price"), "25|25");
    w.AmountEdit()->setText(QStringLiteral("tolv"));
    Click(&w, QStringLiteral("Oppdater priser"));
    // Text that is not a number is refused, and the message names the field's label.
    EXPECT_EQ(Said(), "FEIL: \"tolv\" er ikke et tall (Kr pr KG:)");
    if (!Render().isEmpty()) {
        EXPECT_TRUE(w.grab().save(Render() + "/products-price-weight.png"));
    }
}

// A failed recalculation is shown as the failure it is; the status does not say "1 varer
// endret".
TEST_F(ProductPriceFormsTest, WeightAdjustmentShowsAFailedRecalculation) {
    const long long p = AddProduct("K", "cost,weight,productgroup", "1,2,'KG'");
    ASSERT_TRUE(OpenProducts());
    // The trigger refuses any update that changes real_cost. The cost write passes, but the
    // recalculation after it fails.
    Exec(
        QStringLiteral("CREATE TRIGGER locked_prices BEFORE UPDATE ON product FOR EACH ROW "
                       "IF NOT (NEW.real_cost <=> OLD.real_cost) THEN SIGNAL SQLSTATE '45000' "
                       "SET MESSAGE_TEXT='Prisene er sperret'; END IF"));
    ProductPriceWeightForm w;
    w.show();
    w.GroupEdit()->setText(QStringLiteral("KG"));
    w.AmountEdit()->setText(QStringLiteral("12,50"));
    Click(&w, QStringLiteral("Oppdater priser"));
    EXPECT_EQ(Said(),
              "FEIL: Kostprisen er endret for 1 varer, men prisene ble ikke rekalkulert\n"
              "Prisene er sperret");
    // The status stays empty instead of counting the changed row, while cost is still 25.
    EXPECT_EQ(w.Status()->text(), QString());
    EXPECT_EQ(Column(p, "cost"), "25");
}

TEST_F(ProductPriceFormsTest, PriceListPreviewTestImportAndRecalculation) {
    const int vendor = OpenVendor("Sandnes Byggevarer AS");
    const long long old = AddProduct("VVS1", "producttext,cost,addpercent", "'Gammel',10,40");
    ASSERT_TRUE(OpenProducts());
    // The first line begins with blanks of its own; the second is in code page 865.
    QByteArray bytes = EncodeWindows1252(
        PriceLine("VVS1", "Kuleventil O'Neil ½\"", "stk", "00012,50", "VVS", QString()) + "\r\n" +
        PriceLine("VVS2", "R?rklips", "pk", "1 234,50", "VVS") + "\r\n" +
        PriceLine("VVS3", "Uten pris", "pk", "-", "VVS") + "\r\n");
    const QString path = dir_.filePath(QStringLiteral("prisliste.txt"));
    ASSERT_TRUE(WriteBytes(path, bytes));

    ProductImportForm w;
    w.show();
    prompter_->OpenFile(path);
    Click(&w, QStringLiteral("..."));
    // The last prompt is the file chooser, which starts in a folder ending in /import/.
    const testsupport::ScriptedPrompter::Event& asked = prompter_->events().back();
    EXPECT_EQ(asked.caption, QStringLiteral("Veg importfil"));
    EXPECT_TRUE(asked.text.endsWith(QStringLiteral("/import/"))) << asked.text.toStdString();
    EXPECT_EQ(w.FileEdit()->text(), path);
    using F = ProductImportForm;
    const QStringList preview{w.PreviewEdit(F::Code)->text(), w.PreviewEdit(F::Text)->text(),
                              w.PreviewEdit(F::Price)->text(), w.PreviewEdit(F::Unit)->text(),
                              w.PreviewEdit(F::Group)->text()};
    // The preview reads the first line: the apostrophe in O'Neil shows as an acute accent, and
    // 00012,50 as 12.50.
    EXPECT_EQ(preview, (QStringList{"VVS1", "Kuleventil O´Neil ½\"", "12.50", "stk", "VVS"}));

    // A position that is not a whole number stops before anything is read.
    prompter_->ClearEvents();
    // A comma in a position field is refused before the file is read.
    w.PositionEdit(F::Price)->setText(QStringLiteral("7,4"));
    Click(&w, QStringLiteral("Importer"));
    EXPECT_EQ(Said(), "FEIL: '7,4' er ikke et gyldig heltall");
    w.PositionEdit(F::Price)->setText(QStringLiteral("74"));

    // "Test" writes nothing and says what an import would do; with verbose logging on, the
    // log holds the statement it would run.
    prompter_->ClearEvents();
    ctx_.log().SetVerbose(true);
    // UpdateAndAdd updates VVS1 and adds VVS2; VVS3, which has no price, is the rejected line.
    w.ModeButton(PriceImportMode::UpdateAndAdd)->setChecked(true);
    Click(&w, QStringLiteral("Test"));
    EXPECT_EQ(Said(),
              "Importer prisliste: Test av prisliste: 3 linjer lest, 2 kan lagres, 1 avvist");
    // Test mode leaves VVS1's cost at 10.
    EXPECT_EQ(Column(old, "cost"), "10");
    EXPECT_TRUE(LogMentions(QStringLiteral(
        "SQL (Test, ikke kjørt): INSERT INTO product (productcode,producttext,cost,piece,"
        "productgroup,vendor) VALUES ('VVS1',")));
    ctx_.log().SetVerbose(false);

    prompter_->ClearEvents();
    Click(&w, QStringLiteral("Importer"));
    EXPECT_EQ(Said(), "Importer prisliste: Prisliste: 3 linjer lest, 2 lagret, 1 avvist");
    EXPECT_EQ(w.LastSummary().stored, 2);
    // VVS1 now has cost 12.5 and the text from the file.
    EXPECT_EQ(Column(old, "cost") + "|" + Column(old, "producttext"), "12.5|Kuleventil O´Neil ½\"");
    // "1 234,50" is read as 1234.5, and the new row takes the vendor the company table is on.
    EXPECT_EQ(ColumnOf("VVS2", "cost") + "|" + ColumnOf("VVS2", "vendor"),
              "1234.5|" + std::to_string(vendor));
    // The list shows the new rows at once.
    EXPECT_TRUE(LocateCode(QStringLiteral("VVS2")));
    Click(&w, QStringLiteral("Rekalkuler alle varer"));
    // 12.5 with VVS1's 40 % markup gives 17.5.
    EXPECT_EQ(Column(old, "price"), "17.5");

    // "Konverter tegn" repairs the letters of an OEM file in the preview.
    const QString oem = dir_.filePath(QStringLiteral("oem.txt"));
    QByteArray line = EncodeWindows1252(PriceLine("O1", "R?rklips", "pk", "1", "VVS"));
    // Overwrites one byte of the text, so the preview shows a different letter with and without
    // "Konverter tegn".
    line[19] = '\x9B';
    ASSERT_TRUE(WriteBytes(oem, line));
    w.FileEdit()->setText(oem);
    w.RefreshPreview();
    EXPECT_EQ(w.PreviewEdit(F::Text)->text(), QStringLiteral("R›rklips"));
    // Ticking the box refreshes the preview with no other call.
    w.ConvertBox()->setChecked(true);
    EXPECT_EQ(w.PreviewEdit(F::Text)->text(), QStringLiteral("Rørklips"));
    w.ConvertBox()->setChecked(false);

    if (!Render().isEmpty()) {
        w.FileEdit()->setText(path);
        w.RefreshPreview();
        w.adjustSize();
        EXPECT_TRUE(w.grab().save(Render() + "/products-price-list.png"));
    }
}

TEST_F(ProductPriceFormsTest, DiscountListSetsDiscountsAndRecalculates) {
    const long long a = AddProduct("A1", "cost,productgroup,addpercent", "100,'EL',50");
    const long long b = AddProduct("B1", "cost,productgroup,addpercent", "100,'VVS',50");
    ASSERT_TRUE(OpenProducts());
    const QString path = dir_.filePath(QStringLiteral("rabatt.txt"));
    // Three lines: group VVS at 20 %, product A1 at 10 %, and a line without a valid discount.
    ASSERT_TRUE(WriteLines(path, {DiscountLine("VVS", "20", "G"), DiscountLine("A1", "10", "V"),
                                  DiscountLine("X", "?", "V")}));
    ProductImportDiscountForm w;
    w.show();
    w.FileEdit()->setText(path);
    Click(&w, QStringLiteral("Importer rabattliste"));
    EXPECT_EQ(Said(),
              "Importer rabattliste: Rabattliste: 3 linjer lest, 2 lagret, 1 avvist. "
              "Prisene er rekalkulert.");
    // A1: 100 less 10 % is 90, plus 50 % gives 135. B1, in group VVS: 80 plus 50 % gives 120.
    EXPECT_EQ(Column(a, "discount") + "|" + Column(a, "price"), "10|135");
    EXPECT_EQ(Column(b, "discount") + "|" + Column(b, "price"), "20|120");
    // A file that is not there says so.
    prompter_->ClearEvents();
    w.FileEdit()->setText(dir_.filePath(QStringLiteral("borte.txt")));
    Click(&w, QStringLiteral("Importer rabattliste"));
    // A missing file gives an opening error that names the file.
    EXPECT_TRUE(Said().starts_with("FEIL: Feil under åpning av ")) << Said();
    if (!Render().isEmpty()) {
        w.FileEdit()->setText(path);
        EXPECT_TRUE(w.grab().save(Render() + "/products-discount-list.png"));
    }
}

}  // namespace
