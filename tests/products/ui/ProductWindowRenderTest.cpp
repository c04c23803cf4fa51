// Pictures of the product list with a handful of products and of the product window with
// every panel and a barcode, for looking at them: written when VARLOKKEN_RENDER_DIR names a
// folder, skipped otherwise.
#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QTableView>

#include "ProductWindowsFixture.h"
#include "products/ProductBulk.h"
#include "products/ui/ProductDataForm.h"
#include "products/ui/ProductListForm.h"
#include "products/ui/ProductTecDataForm.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace schema;
using namespace data;
using namespace products;
using namespace products_ui;

namespace {

// An empty subclass of ProductWindowsFixture, so that this test gets its own suite name and the
// fixture's temporary home, data module and QApplication.
class ProductWindowRenderTest : public ProductWindowsFixture {};

TEST_F(ProductWindowRenderTest, ProductListAndProductWindow) {
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    // qEnvironmentVariable gives an empty string both when the variable is unset and when it is
    // set to nothing, so either case skips before any rows are written.
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    // The company ids are turned into text so they can be spliced unquoted into the values strings
    // as the vendor column of each product.
    const std::string el = std::to_string(AddCompany("Elektro Grossisten AS"));
    const std::string vvs = std::to_string(AddCompany("Rør & VVS Nord AS"));
    // Each values string below must give exactly these 18 columns in this order, as SQL literals,
    // because AddProduct pastes columns and values straight into one INSERT.
    const std::string cols =
        "producttext,piece,productgroup,cost,discount,freight,addpercent,instock,minstock,maxstock,"
        "vendor,vendorid,"
        "user_favorite,EAN,lastsale,lastorder,firstsale,vatcode";
    // Binds the shared column list, so each row gives only its code and its values.
    auto add = [&](const std::string& code, const std::string& values) {
        AddProduct(code, cols, values);
    };
    // The rows vary on purpose in what they hold: 1003 has 4 in stock under a minimum of 10, 2002
    // has 0, some have an empty EAN, and the ARB, BYGG and PAKKE rows have a NULL vendor and NULL
    // dates.
    add("1001", "'Kabel PFSP 3x1,5 mm²','m','EL',8.5,10,0.5,40,1200,100,500," + el +
                    ",'EG-33015',1,'7038010012345','2026-11-30','2026-11-02','2024-01-15',0");
    add("1002", "'Stikkontakt jordet 2-veis hvit','stk','EL',42,15,2,45,36,10,40," + el +
                    ",'EG-55120',1,'7038010012352','2026-12-01','2026-10-20','2023-03-01',0");
    add("1003", "'Koblingsboks IP55 grå','stk','EL',31,10,1,40,4,10,30," + el +
                    ",'EG-80044',0,'','2026-12-03','2026-09-14','2023-05-10',0");
    add("1004", "'Lysbryter 1-pol hvit','stk','EL',55,15,2,45,22,5,25," + el +
                    ",'EG-55101',0,'7038010012369','2026-11-12','2026-08-30','2022-11-11',0");
    add("2001", "'Kobberrør 15 mm','m','VVS',62,5,3,35,310,50,400," + vvs +
                    ",'RV-15CU',1,'','2026-12-07','2026-11-21','2021-06-01',0");
    // The escaped double quote ends up inside the single-quoted SQL literal, so the product text
    // holds a real inch mark.
    add("2002", "'Kuleventil ½\"','stk','VVS',118,5,4,35,0,5,20," + vvs +
                    ",'RV-KV12',0,'7038010020012','2026-10-01','2026-06-01','2021-06-01',0");
    add("2003", "'Pressfitting bend 90° 15 mm','stk','VVS',24.9,5,1,40,185,50,300," + vvs +
                    ",'RV-PB15',0,'','2026-12-08','2026-11-21','2022-02-02',0");
    // The two adjacent literals are joined by the compiler into one SQL string literal.
    add("3001",
        "'Arbeid montør "
        "(time)','time','ARB',520,0,0,45,0,0,0,NULL,'',1,'','2026-12-09',NULL,NULL,0");
    add("3002", "'Kjøring (km)','km','ARB',4.5,0,0,0,0,0,0,NULL,'',0,'',NULL,NULL,NULL,4");
    add("BYGG-SKRUE-5X50",
        "'Treskrue 5x50 mm, 200 stk','eske','BYGG',89,0,0,45,30,10,80,NULL,'',"
        "0,'',NULL,NULL,NULL,0");
    add("4001",
        "'Pakke: Badstue-montasje','stk','PAKKE',4200,0,0,25,2,0,0,NULL,'',0,'',NULL,NULL,NULL,0");
    // The rows are inserted before the table is opened, so the first load of the product table
    // already sees all of them; OpenProducts also opens the companies lookup first.
    ASSERT_TRUE(OpenProducts());
    // Prices by the save rules, as the program stores them.
    ASSERT_TRUE(RecalculateProductPrices(dm_.ProductTable()));

    ProductListForm list;
    list.show();
    list.resize(1180, 420);
    ASSERT_TRUE(LocateCode("1002"));
    QApplication::processEvents();  // the columns are fitted once the window is laid out
    // EXPECT rather than ASSERT, so a picture that fails to save still lets the remaining pictures
    // be written.
    EXPECT_TRUE(list.grab().save(folder + "/products-list.png"));

    ProductDataForm data;
    data.show();
    // adjustSize follows each SetLevel so the widget is resized to its size hint for that level
    // before it is grabbed; the same form is then grabbed again at level 0.
    data.SetLevel(3);
    data.adjustSize();
    EXPECT_TRUE(data.grab().save(folder + "/products-data.png"));
    data.SetLevel(0);
    data.adjustSize();
    EXPECT_TRUE(data.grab().save(folder + "/products-data-basic.png"));

    ProductTecDataForm technical;
    technical.show();
    EXPECT_TRUE(technical.grab().save(folder + "/products-technical.png"));
}

}  // namespace
