// The purchase order window through its own commands: the stock effects of "Status:" with the
// received quantity typed into the grid, the payment dialog of "Betalt", "Ny bestilling" with
// our own address, the print dialog and the note window.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "LineTyping.h"
#include "OrderWindowsFixture.h"
#include "frame/WindowRegistry.h"
#include "sales/ui/DocumentHeaderPanels.h"
#include "sales/ui/DocumentTotalsPanel.h"
#include "sales/ui/LineGrid.h"
#include "sales/ui/PODataForm.h"
#include "sales/ui/POPaymentForm.h"
#include "sales/ui/POprintForm.h"
#include "sales/ui/SalesSubsystem.h"
#include "ui/DatasetTableModel.h"
#include "ui/DbTextCombo.h"

using namespace sales;
using namespace sales_ui;
using namespace testsupport;

namespace {

class PODataFormTest : public OrderWindowsFixture {
  protected:
    void SetUp() override {
        AddProduct("RØR", "Rør 22 mm", "100", "", "40");
        Exec(
            "INSERT INTO po (ordernumber, status, vatcode, pricelock) VALUES ('31', "
            "'Ikke bestilt', 0, 0)");
        po_ = std::stoi(Scalar("SELECT MAX(id) FROM po"));
        Exec(
            "INSERT INTO items (poid, productcode, itemcount, itemremain, cost, sumcost, "
            "VATcode) VALUES (" +
            QString::number(po_) + ", 'RØR', 5, 5, 40, 200, 0)");
        ASSERT_TRUE(dm_.OpenLookups());
        ASSERT_TRUE(dm_.OpenTableWithRights(Po(), true, false));
        ASSERT_TRUE(Po().Locate("id", po_));
    }
    Table& Po() { return dm_.POTable(); }
    std::string Stock() {
        return Scalar("SELECT CONCAT(inorder,'/',instock) FROM product WHERE productcode='RØR'");
    }
    void Trigger(PODataForm& window, const QString& command) {
        QAction* action = window.Command(command);
        ASSERT_NE(action, nullptr) << command.toStdString();
        action->trigger();
    }
    void Pick(PODataForm& window, const QString& status) {
        ASSERT_TRUE(window.header()->Combo("status")->SetUserText(status));
    }

    int po_ = 0;
};

// Ordered, partly received as typed into "Mottatt", then all received: the product's counters
// follow each step once, and the purchase order stays shown with its new status.
TEST_F(PODataFormTest, StatusesBookTheStock) {
    PODataForm window;
    window.show();
    EXPECT_EQ(window.windowTitle(), "Bestilling [" + QString::number(po_) + "]");
    EXPECT_EQ(dm_.OpenDocuments().poId, po_);
    EXPECT_EQ(Scalar("SELECT ordercost FROM po"), "200.00");
    // Valued at cost, without a profit.
    EXPECT_EQ(window.totalsPanel()->ValueText("Sum:"), "200.00");
    EXPECT_EQ(window.totalsPanel()->ValueText("Sum inkl. mva:"), "250.00");
    EXPECT_EQ(window.totalsPanel()->ValueText("Fortjeneste:"), "");
    LineGrid* grid = window.lineGrid();
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles.join(","),
              "Varenr.,Varetekst,Pris,Antall,Mottatt,Rest,Enhet,Rabatt,Sum "
              "kostpris,Merk,M.K.");

    prompter_->Yes();
    Pick(window, "Bestilt");
    EXPECT_EQ(Stock(), "5/0");
    Pick(window, "Bestilt");  // nothing left to book: not asked
    EXPECT_EQ(Stock(), "5/0");

    TypeCell(grid, "itemdelivered", "2");
    prompter_->Yes();
    Pick(window, "Delvis mottatt");
    EXPECT_EQ(Stock(), "3/2");
    EXPECT_EQ(Scalar("SELECT CONCAT(itemdelivered,'/',itemremain) FROM items"), "2/3");

    prompter_->Yes();
    Pick(window, "Alt mottatt");
    EXPECT_EQ(Stock(), "0/5");
    EXPECT_EQ(Scalar("SELECT CONCAT(itemdelivered,'/',itemremain) FROM items"), "5/0");
    EXPECT_EQ(Scalar("SELECT status FROM po"), "Alt mottatt");
    EXPECT_EQ(Po().AsInteger("id"), po_);
    EXPECT_EQ(window.header()->Combo("status")->currentText(), "Alt mottatt");
    EXPECT_EQ(Said(), "");
}

// "Ny bestilling" numbers a new purchase order with our own address; "Utskrift" shows the
// print dialog; the note window is "Innkjøpsnotat".
TEST_F(PODataFormTest, NewPrintAndNote) {
    ConfigStore& config = ctx_.config();
    config.WriteIniString("Firma_Navn", "Varlokken AS");
    config.WriteIniString("Firma_PostNr", "9008");
    config.WriteIniString("Firma_PostSted", "Tromsø");
    PODataForm window;
    window.show();
    Trigger(window, "Ny bestilling");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM po"), "2");
    EXPECT_EQ(Scalar("SELECT CONCAT_WS('|',ordernumber,status,REPLACE(deliveryaddress,'\\r\\n',"
                     "'/')) FROM po WHERE id>" +
                     QString::number(po_)),
              "32|Ikke bestilt|Varlokken AS///9008 Tromsø");
    const int created = static_cast<int>(Po().AsInteger("id"));
    EXPECT_EQ(dm_.OpenDocuments().poId, created);
    // Shown again, the window stays on the purchase order the table stands on.
    window.hide();
    window.show();
    EXPECT_EQ(dm_.OpenDocuments().poId, created);

    WhenModalShown([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Utskrift innkjøp");
        dialog->close();
    });
    Trigger(window, "Utskrift");
    WhenModalShown([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Innkjøpsnotat");
        dialog->close();
    });
    Trigger(window, "Notat");
    EXPECT_EQ(Said(), "");

    // Shown by name as a modal window, closed again before the call returns.
    window.hide();
    int shownId = 0;
    WhenModalShown([&](QWidget* dialog) {
        shownId = dm_.OpenDocuments().poId;
        dialog->close();
    });
    EXPECT_TRUE(ShowWindow(QStringLiteral("PODataForm"), QStringLiteral("modal")));
    EXPECT_EQ(shownId, Po().AsInteger("id"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(dm_.OpenDocuments().poId, 0);
}

// "Betalt" opens the payment dialog: "Avbryt" writes nothing and keeps the status; an account
// typed as text is refused with the dialog still open; "Godkjenn betaling" writes the entry
// and the status together.
TEST_F(PODataFormTest, PaymentDialogOfPaid) {
    ConfigStore& config = ctx_.config();
    config.WriteKey(ConfigStore::StandardSection, "PosteringKontoBank", "1920");
    config.WriteKey(ConfigStore::StandardSection, "PosteringKontoInnkjøp", "4000");
    SalesSubsystem windows;
    windows.MakeWindows(nullptr);
    ASSERT_TRUE(ShowWindow(QStringLiteral("PODataForm")));
    PODataForm* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "PODataForm") window = qobject_cast<PODataForm*>(w);
    ASSERT_NE(window, nullptr);

    WhenModalShown([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Betaling inngående faktura / innkjøp nr.: 31");
        EXPECT_EQ(dialog->findChild<QLabel*>("withVat")->text(), "250.00");
        qobject_cast<QDialog*>(dialog)->reject();
    });
    Pick(*window, "Betalt");
    EXPECT_EQ(Scalar("SELECT CONCAT(status,'/',(SELECT COUNT(*) FROM entries)) FROM po"),
              "Ikke bestilt/0");
    EXPECT_EQ(window->header()->Combo("status")->currentText(), "Ikke bestilt");

    WhenModalShown([](QWidget* dialog) {
        auto* form = qobject_cast<POPaymentForm*>(dialog);
        ASSERT_NE(form, nullptr);
        form->Field("to_account")->setText(QStringLiteral("fire tusen"));
        form->approveButton()->click();
        EXPECT_TRUE(form->isVisible());
        form->Field("to_account")->setText(QStringLiteral("4000"));
        form->Field("invoiceno")->setText(QStringLiteral("F-2211"));
        form->Field("sum")->setText(QStringLiteral("1 000,50"));
        EXPECT_EQ(form->WithVatText(), "1 050.50");
        form->approveButton()->click();
    });
    Pick(*window, "Betalt");
    EXPECT_EQ(Scalar("SELECT CONCAT_WS('|',sum,vatsum,from_account,to_account,invoiceno) FROM "
                     "entries"),
              "1000.50|50.00|1920|4000|F-2211");
    EXPECT_EQ(Scalar("SELECT status FROM po"), "Betalt");
    EXPECT_EQ(window->header()->Combo("status")->currentText(), "Betalt");
    EXPECT_EQ(Said(), "FEIL: Kontonummeret må være et heltall: fire tusen");
}

}  // namespace
