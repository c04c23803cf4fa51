// The road of an invoice through the windows' own commands: an order becomes an invoice, the
// invoice is approved through "Utskrift" with one entry per VAT rate, paid in part and then in
// full through the list's payment dialog, and a credit note (asked first, undone by "Avbryt")
// reverses it.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "InvoiceWindowsFixture.h"
#include "sales/ui/DocumentHeaderPanels.h"
#include "sales/ui/InvoiceDataForm.h"
#include "sales/ui/InvoiceListForm.h"
#include "sales/ui/InvoicePaymentForm.h"
#include "sales/ui/OrderDataForm.h"
#include "sales/ui/SalesSubsystem.h"
#include "ui/DbTextCombo.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;
using namespace sales_ui;
using testsupport::WhenModalShown;

namespace {

class InvoiceRoadTest : public InvoiceWindowsFixture {
  protected:
    // "Betal faktura" in the list, with `sum` typed in the dialog (empty: as proposed).
    void Pay(InvoiceListForm* list, const QString& sum) {
        WhenModalShown([sum](QWidget* dialog) {
            auto* form = qobject_cast<InvoicePaymentForm*>(dialog);
            ASSERT_NE(form, nullptr);
            if (!sum.isEmpty()) {
                form->sumEdit()->setText(sum);
                emit form->sumEdit()->textEdited(sum);
            }
            form->findChild<QPushButton*>("approve")->click();
        });
        Trigger(*list, "Betal faktura");
    }
};

TEST_F(InvoiceRoadTest, FromOrderToApprovalPaymentsAndCreditNote) {
    const int company = AddCompany("Nordlys Elektro AS");
    const int order = AddOrderWith("12", "Ferdig", ", companyid, subject, payment",
                                   ", " + QString::number(company) + ", 'Tavle', '30 dager'");
    Exec(QString("INSERT INTO items (orderid, productcode, price, itemcount, VATcode) VALUES "
                 "(%1, 'A', 100, 4, 0), (%1, 'B', 200, 1, 1)")
             .arg(order));
    ASSERT_TRUE(dm_.OpenLookups());
    ASSERT_TRUE(OpenOrders());
    ASSERT_TRUE(Orders().Locate("id", order));
    SalesSubsystem windows;
    windows.MakeWindows(nullptr);

    // "Faktura" in the order window shows the invoice window on the new invoice.
    ASSERT_TRUE(ShowWindow(QStringLiteral("OrderDataForm")));
    auto* orderWindow = Shown<OrderDataForm>("OrderDataForm");
    ASSERT_NE(orderWindow, nullptr);
    prompter_->Yes();
    ASSERT_TRUE(orderWindow->header()->Combo("status")->SetUserText("Faktura"));
    auto* window = Shown<InvoiceDataForm>("InvoiceDataForm");
    ASSERT_NE(window, nullptr);
    const int invoice = dm_.OpenDocuments().invoiceId;
    ASSERT_GT(invoice, 0);
    EXPECT_EQ(
        InvoiceColumn(invoice, "CONCAT_WS('/', status, payment, DATEDIFF(paymentdate, orderdate))"),
        "Ikke fakturert/30 dager/30");
    EXPECT_FALSE(window->windowTitle().contains("skrivebeskyttet"));

    // "Utskrift" prints the invoice; yes to the approval posts one entry per VAT rate.
    prompter_->ClearEvents();
    prompter_->Yes();
    Trigger(*window, "Utskrift");
    ASSERT_EQ(prompter_->events().size(), 1u);
    EXPECT_EQ(prompter_->events()[0].text, "Godkjenne faktura?");
    EXPECT_TRUE(PdfOf("F" + QString::fromStdString(InvoiceColumn(invoice, "ordernumber")))
                    .contains("FAKTURA"));
    EXPECT_EQ(Entries(), "3000/1500/400.00/100.00/0 | 3000/1500/200.00/30.00/1");
    EXPECT_EQ(InvoiceColumn(invoice, "CONCAT_WS('/', status, ordertotal, orderVAT)"),
              "Fakturert/600.00/130.00");
    ASSERT_EQ(entriesShown_.size(), 1);
    EXPECT_EQ(entriesShown_[0].toStdString(), db_.Scalar("SELECT MIN(id) FROM entries"));
    EXPECT_TRUE(window->windowTitle().contains(" (skrivebeskyttet)"));
    // Printing again asks nothing and posts nothing.
    prompter_->ClearEvents();
    Trigger(*window, "Utskrift");
    EXPECT_EQ(prompter_->events().size(), 0u);
    EXPECT_EQ(std::stoi(Scalar("SELECT COUNT(*) FROM entries")), 2);

    // A partial payment, then the rest, from the list.
    ASSERT_TRUE(ShowWindow(QStringLiteral("InvoiceListForm")));
    auto* list = Shown<InvoiceListForm>("InvoiceListForm");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Invoices().Locate("id", invoice));
    prompter_->ClearEvents();
    Pay(list, "200");
    EXPECT_EQ(InvoiceColumn(invoice, "CONCAT_WS('/', status, payd, sum_paid)"), "Fakturert/0/200");
    Pay(list, "");
    EXPECT_EQ(InvoiceColumn(invoice, "CONCAT_WS('/', status, payd, sum_paid, paymentdate)"),
              "Betalt/1/600/" + QDate::currentDate().toString(Qt::ISODate).toStdString());
    EXPECT_EQ(Entries("to_account=1920"), "1500/1920/200.00/43.33/0 | 1500/1920/400.00/86.67/0");
    EXPECT_EQ(Said(), "");

    // A credit note of the same lines: "Avbryt" gives the negated lines back, then it is saved
    // and approved with negative entries.
    Trigger(*list, "Ny faktura");
    window = Shown<InvoiceDataForm>("InvoiceDataForm");
    ASSERT_NE(window, nullptr);
    const int credit = dm_.OpenDocuments().invoiceId;
    ASSERT_NE(credit, invoice);
    Exec(QString("INSERT INTO items (invoiceid, productcode, price, itemcount, VATcode) "
                 "SELECT %1, productcode, price, itemcount, VATcode FROM items WHERE invoiceid=%2")
             .arg(credit)
             .arg(invoice));
    Trigger(*window, "Lagre");
    Trigger(*window, "Oppdater");
    prompter_->Yes();
    ASSERT_TRUE(window->header()->Combo("status")->SetUserText("Kreditnota"));
    const std::string lines =
        "SELECT GROUP_CONCAT(itemcount ORDER BY id) FROM items WHERE "
        "invoiceid=" +
        std::to_string(credit);
    EXPECT_EQ(db_.Scalar(lines), "-4,-1");
    Trigger(*window, "Avbryt");
    EXPECT_EQ(db_.Scalar(lines), "4,1");
    EXPECT_EQ(InvoiceColumn(credit, "status"), "Ikke fakturert");
    prompter_->Yes();
    ASSERT_TRUE(window->header()->Combo("status")->SetUserText("Kreditnota"));
    Trigger(*window, "Lagre");
    prompter_->Yes();
    Trigger(*window, "Utskrift");
    EXPECT_EQ(Entries("invoiceno=" + InvoiceColumn(credit, "ordernumber")),
              "3000/1500/-400.00/-100.00/0 | 3000/1500/-200.00/-30.00/1");
    EXPECT_EQ(InvoiceColumn(credit, "CONCAT_WS('/', status, payd, ordertotal)"),
              "Kreditnota/1/-600.00");
    EXPECT_TRUE(PdfOf("F" + QString::fromStdString(InvoiceColumn(credit, "ordernumber")))
                    .contains("KREDITNOTA"));
    window->hide();
    windows.DestroyWindows();
}

}  // namespace
