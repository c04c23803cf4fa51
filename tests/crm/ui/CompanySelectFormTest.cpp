// The vendor chooser: one row per vendor id (two vendors of one name are two rows), the
// vendor id returned by row, by double-click and Enter, and -1 when it is closed.
#include <QTableView>

#include "CrmWindowsFixture.h"
#include "crm/VendorChooser.h"
#include "crm/ui/CompanySelectForm.h"
#include "ui/DatasetTableModel.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace schema;
using namespace data;
using namespace crm;
using namespace crm_ui;

namespace {

// Two companies share one name and differ only in id, so the chooser must tell them apart by
// vendor id and not by name.
class CompanySelectFormTest : public CrmWindowsFixture {
  protected:
    void SetUp() override {
        staalA_ = AddCompany("Stål & Rør AS");
        staalB_ = AddCompany("Stål & Rør AS");
        const int bolt = AddCompany("Bolt-Import O'Neil");
        // These counts (3, 1, 2 and 1) are what the "Antall" column is expected to show. Vendor 0
        // gives the row with an empty name.
        AddProducts(staalA_, 3);
        AddProducts(staalB_, 1);
        AddProducts(bolt, 2);
        AddProducts(0, 1);  // no vendor
    }
    void AddProducts(int vendor, int count) {
        // code_ is incremented before use, so product codes run P1, P2, … and stay unique across
        // every call.
        for (int i = 0; i < count; ++i)
            Exec("INSERT INTO product (productcode, vendor) VALUES ('P" + QString::number(++code_) +
                 "', " + QString::number(vendor) + ")");
    }
    // One comparable string per row: the name and the count joined by " | ".
    QStringList Rows(const CompanySelectForm& form) {
        QStringList rows;
        for (int r = 0; r < form.model()->rowCount(); ++r)
            rows << form.model()->CellText(r, 0) + " | " + form.model()->CellText(r, 1);
        return rows;
    }
    // Reads the vendor id from the chooser's query at a row; the checks rely on the query's rows
    // matching the grid's rows.
    int VendorAt(int row) { return crm_.CompanyMiniQuery().TextAt(row, "vendor").toInt(); }

    int staalA_ = 0;
    int staalB_ = 0;
    int code_ = 0;
};

TEST_F(CompanySelectFormTest, EveryVendorIsARowAndARowGivesItsVendorId) {
    CompanySelectForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Velg firma");
    EXPECT_EQ(form.model()->headerData(0, Qt::Horizontal).toString(), "Firmanavn");
    EXPECT_EQ(form.model()->headerData(1, Qt::Horizontal).toString(), "Antall");
    // The empty name sorts first. The two equal names keep the one with three products before the
    // one with one, as the next two checks confirm.
    EXPECT_EQ(Rows(form), (QStringList{" | 1", "Bolt-Import O'Neil | 2", "Stål & Rør AS | 3",
                                       "Stål & Rør AS | 1"}));
    EXPECT_EQ(VendorAt(2), staalA_);
    EXPECT_EQ(VendorAt(3), staalB_);

    // A choice hides the form, so it is shown again each time. Showing resets the result to
    // kNoVendorChosen before the next choice.
    for (int row : {3, 2, 0}) {
        form.show();
        EXPECT_EQ(form.Result(), kNoVendorChosen) << row;
        form.ChooseRow(row);
        EXPECT_EQ(form.Result(), VendorAt(row)) << row;
        EXPECT_FALSE(form.isVisible()) << row;
    }
    // Nothing to choose: the chooser stays.
    form.show();
    // Row 7 is past the four rows, so nothing is chosen and the form stays open.
    form.ChooseRow(7);
    EXPECT_TRUE(form.isVisible());
    form.close();
    EXPECT_EQ(form.Result(), kNoVendorChosen);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

TEST_F(CompanySelectFormTest, ModallyADoubleClickOrEnterChoosesAndTheCloseBoxGivesMinusOne) {
    // The lambda acts on the dialog that Choose shows. Row 3 is the second company of the shared
    // name.
    WhenModalShown([](QWidget* dialog) {
        auto* grid = dialog->findChild<QTableView*>("grid");
        emit grid->doubleClicked(grid->model()->index(3, 0));
    });
    EXPECT_EQ(CompanySelectForm::Choose(), staalB_);

    WhenModalShown([](QWidget* dialog) {
        auto* form = static_cast<CompanySelectForm*>(dialog);
        // Moves the current row to the first company of the shared name, so Enter chooses that row
        // rather than the one that happened to be current.
        ASSERT_TRUE(form->model()->MoveToRow(2));
        PressKey(form->grid(), Qt::Key_Return);
    });
    EXPECT_EQ(CompanySelectForm::Choose(), staalA_);

    // Closing the window and pressing Escape both end with no vendor chosen.
    WhenModalShown([](QWidget* dialog) { dialog->close(); });
    EXPECT_EQ(CompanySelectForm::Choose(), kNoVendorChosen);
    WhenModalShown([](QWidget* dialog) { PressKey(dialog, Qt::Key_Escape); });
    EXPECT_EQ(CompanySelectForm::Choose(), kNoVendorChosen);
}

}  // namespace
