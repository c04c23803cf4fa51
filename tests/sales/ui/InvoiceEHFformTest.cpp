// The EHF window from the invoice window: the document in the box (emptied first), what is
// missing said instead, and "Lagre" into the export folder.
#include <QFile>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "InvoiceWindowsFixture.h"
#include "UblDocument.h"
#include "sales/Ehf.h"
#include "sales/ui/InvoiceDataForm.h"
#include "sales/ui/InvoiceEHFform.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace sales;
using namespace sales_ui;
using testsupport::UblDocument;

namespace {

class InvoiceEHFformTest : public InvoiceWindowsFixture {
  protected:
    // Writes the company keys under STANDARD and gives the customer an organisation number. It
    // then adds a billed invoice with two lines and opens the invoice table so that the window can
    // find it.
    InvoiceEHFformTest() {
        for (const auto& [key, value] : {std::pair{"Firma_Navn", "Varlokken Demo AS"},
                                         {"Firma_OrgNr", "987 654 325 MVA"},
                                         {"Firma_KontoNr", "1503.12.34562"},
                                         {"Firma_PostNr", "0150"},
                                         {"Firma_PostSted", "OSLO"}})
            ctx_.config().WriteKey("STANDARD", key, QString::fromUtf8(value));
        const int company = AddCompany("Nordlys Elektro AS");
        Exec(QString("UPDATE company SET orgnumber='982345677' WHERE id=%1").arg(company));
        // The delivery address separates its lines with CRLF, and its last line ends in the city
        // that is later read back as CityName "Tromsø".
        invoice_ = AddInvoiceWith(
            "5001", "Fakturert", ", companyid, subject, paymentdate, deliveryaddress",
            QString(", %1, 'Ny sikringstavle', '2026-01-24', 'Nordlys Elektro AS\r\nStorgata "
                    "1\r\n9008 Tromsø'")
                .arg(company));
        // The net total is 2890 + 720 × 2.5 = 4690; the expected payable 5862.50 is 4690 × 1.25.
        Exec(QString("INSERT INTO items (invoiceid, productcode, producttext, price, itemcount, "
                     "piece, VATcode) VALUES (%1, '1010', 'Sikringsskap 36 moduler', 2890, 1, "
                     "'stk', 0), (%1, '3001', 'Arbeid montør', 720, 2.5, 'TIM', 0)")
                 .arg(invoice_));
        // An empty filter SQL leaves the table unfiltered, so Locate in the test can reach
        // invoice_.
        EXPECT_TRUE(Invoices().SetFilterSql(QString()));
        EXPECT_TRUE(dm_.OpenTableWithRights(Invoices(), false, false));
    }

    // Buttons are found by their object names, "make" and "save".
    void Press(const char* button) { ehf_.findChild<QPushButton*>(button)->click(); }
    QString Box() const { return ehf_.text()->toPlainText(); }

    int invoice_ = 0;
    // A fixture member, so the test reaches the same form that the invoice window's "EHF" command
    // is expected to show.
    InvoiceEHFform ehf_;
};

TEST_F(InvoiceEHFformTest, TheInvoiceWindowsEhfMakesAndSavesTheDocument) {
    InvoiceDataForm window;
    window.show();
    ASSERT_TRUE(Invoices().Locate("id", invoice_));
    window.ShowDocument();
    Trigger(window, "EHF");
    ASSERT_TRUE(ehf_.isVisible());
    EXPECT_EQ(ehf_.windowTitle(), "Elektronisk HandelsFormat, EHF");
    EXPECT_EQ(ehf_.InvoiceId(), invoice_);

    // Pressed twice: one document, the invoice's.
    ehf_.text()->setPlainText("noe brukeren skrev");
    Press("make");
    Press("make");
    // Counting XML declarations catches a second press that appends instead of replacing the box's
    // text.
    EXPECT_EQ(Box().count("<?xml"), 1);
    EXPECT_FALSE(Box().contains("noe brukeren skrev"));
    // The box's text is parsed back; an empty Error() means it parsed.
    const UblDocument doc(Box().toUtf8());
    EXPECT_EQ(doc.Error(), "");
    EXPECT_EQ(doc.Text("cbc:ID"), "5001");
    EXPECT_EQ(doc.Texts("cac:InvoiceLine/cbc:InvoicedQuantity"), QStringList({"1", "2.5"}));
    EXPECT_EQ(doc.Text("cac:LegalMonetaryTotal/cbc:PayableAmount"), "5862.50");
    EXPECT_EQ(doc.Text("cac:Delivery/cac:DeliveryLocation/cac:Address/cbc:CityName"),
              QString::fromUtf8("Tromsø"));
    EXPECT_TRUE(prompter_->messages().empty());

    // "Lagre": the file in the export folder, said where.
    Press("save");
    const QString file = EhfFilePath("5001");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(prompter_->messages(),
              std::vector<QString>{"EHF: EHF-fakturaen er lagret i " + file});
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), Box());

    // What is missing is said; the box is empty, the file stays as it was.
    prompter_->ClearEvents();
    // Emptying the account number makes the document incomplete: the box is emptied and each
    // missing setting is named in one message.
    ctx_.config().WriteKey("STANDARD", "Firma_KontoNr", "");
    Press("make");
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(prompter_->messages(),
              std::vector<QString>{"FEIL: EHF-fakturaen kan ikke lages:\n- Kontonr. (bankkonto) "
                                   "mangler i oppsettet."});
    Press("save");
    // Saving with an empty box adds exactly one more message and leaves the earlier file in place.
    EXPECT_EQ(prompter_->messages().size(), 2u);
    EXPECT_TRUE(QFile::exists(file));

    // The picture is only taken when VARLOKKEN_RENDER_DIR names a folder; the account number is
    // restored first so the box shows a full document.
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    if (folder.isEmpty()) return;
    ctx_.config().WriteKey("STANDARD", "Firma_KontoNr", "1503.12.34562");
    Press("make");
    // Lets pending layout and paint events run before the grab.
    QApplication::processEvents();
    EXPECT_TRUE(ehf_.grab().save(folder + "/invoice-ehf.png"));
}

}  // namespace
