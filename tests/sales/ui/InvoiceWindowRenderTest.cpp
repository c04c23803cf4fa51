// Pictures of the invoice list, the invoice window and the payment dialog, for looking at them:
// written when VARLOKKEN_RENDER_DIR names a folder, skipped otherwise.
#include <QPixmap>

#include "InvoiceWindowsFixture.h"
#include "sales/ui/InvoiceDataForm.h"
#include "sales/ui/InvoiceListForm.h"
#include "sales/ui/InvoicePaymentForm.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales_ui;

namespace {

class InvoiceWindowRenderTest : public InvoiceWindowsFixture {};

// Skipped unless a folder is named, so an ordinary run writes no picture files.
TEST_F(InvoiceWindowRenderTest, InvoiceListWindowAndPayment) {
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    const QString a = QString::number(AddCompany("Nordlys Elektro AS"));
    const QString b = QString::number(AddCompany("Fjordbygg AS"));
    // Three accounts for the payment dialog; only 1920 is flagged as a bank account.
    Exec(
        "INSERT INTO accounts (account, accountname, bankaccount) VALUES (1500, 'Kundefordringer', "
        "0), (1920, 'Bankinnskudd', 1), (3000, 'Salgsinntekt', 0)");
    const QString cols =
        ", companyid, subject, payment, paymentdate, payd, ordertotal, orderVAT, remainderdate1";
    // Four invoices with different statuses and payment terms give the list varied rows and
    // colours; 5003 also carries an earlier reminder date.
    AddInvoiceWith("5001", "Fakturert", cols,
                   ", " + a +
                       ", 'Ny sikringstavle', '14 dager', '2026-01-24', 0, 14038, "
                       "3509.50, NULL");
    AddInvoiceWith("5002", "Betalt", cols,
                   ", " + b + ", 'Baderom', '30 dager', '2026-02-09', 1, 8200, 2050, NULL");
    AddInvoiceWith("5003", "Purring", cols,
                   ", " + a +
                       ", 'Utelys', '14 dager', '2025-12-01', 0, 3100, 775, "
                       "'2025-12-20'");
    AddInvoiceWith("5004", "Ikke fakturert", cols,
                   ", " + b +
                       ", 'Ladestasjoner', 'Fri måned og 30 dager', '2026-03-02', 0, "
                       "0, 0, NULL");
    const QString invoice = ScalarText("SELECT MIN(id) FROM invoice");
    // The lowest invoice id gets three lines with sum and sumcost filled in by hand. The sums are
    // 2890, 12 × 329 = 3948 and 10 × 720 = 7200, which add up to 14038; 25% of that is 3509.50,
    // the figures given for 5001.
    Exec(
        "INSERT INTO items (invoiceid, productcode, producttext, price, itemcount, piece, cost, "
        "VATcode, sum, sumcost) VALUES (" +
        invoice + ", '1010', 'Sikringsskap 36 moduler', 2890, 1, 'stk', 1450, 0, 2890, 1450), (" +
        invoice + ", '1012', 'Automatsikring C16 1P+N', 329, 12, 'stk', 140, 0, 3948, 1680), (" +
        invoice + ", '3001', 'Arbeid montør', 720, 10, 'time', 420, 0, 7200, 4200)");
    ASSERT_TRUE(dm_.OpenLookups());

    InvoiceListForm list;
    list.show();
    // The window is sized after show and before the grab; processEvents lets layout and painting
    // finish so the picture is complete.
    list.resize(900, 300);
    list.Command("Vis alle")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(list.grab().save(folder + "/invoice-list.png"));
    ASSERT_TRUE(Invoices().Locate("id", invoice));
    // Prepare fills the payment dialog for the current invoice. It is then shown with show()
    // rather than run modally, so the test does not block while taking the picture.
    ASSERT_TRUE(list.paymentForm()->Prepare());
    list.paymentForm()->show();
    QApplication::processEvents();
    EXPECT_TRUE(list.paymentForm()->grab().save(folder + "/invoice-payment.png"));
    list.paymentForm()->hide();
    list.hide();

    InvoiceDataForm window;
    window.show();
    ASSERT_TRUE(Invoices().Locate("id", invoice));
    // After Locate, ShowDocument loads the current invoice into the window before it is resized
    // and grabbed.
    window.ShowDocument();
    window.resize(1180, 700);
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(folder + "/invoice-window.png"));
    window.hide();
}

}  // namespace
