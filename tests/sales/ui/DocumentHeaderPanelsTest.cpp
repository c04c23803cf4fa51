// The document windows' header panels on a record window over a document table: the fields
// of each kind, the lists from the text files and the settings, choosing the company, the "X"
// buttons and the profit percentage.
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "OrderWindowsFixture.h"
#include "frame/TextFile.h"
#include "sales/ui/DocumentHeaderPanels.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbTextCombo.h"
#include "ui/RecordWindow.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales_ui;

namespace {

// Builds an order record window with its header panels for each test; the tests reach the panels
// through their combos, labels and buttons.
class DocumentHeaderPanelsTest : public OrderWindowsFixture {
  protected:
    void SetUp() override {
        // The window works over the orders table, so the panels' fields bind to order columns.
        window_ = std::make_unique<RecordWindowBase>(QStringLiteral("OrderDataForm"),
                                                     QStringLiteral("Ordredata"), Orders());
        panels_ = new DocumentHeaderPanels(*window_, crm::DocumentKind::Order);
        window_->SetPanels({panels_->basicPanel(), panels_->extendedPanel()});
    }
    // Opens the companies lookup and then the orders table for editing; tests that read field
    // values call it only after adding their rows.
    void OpenOrders() {
        ASSERT_TRUE(dm_.LookupQuery(Lookup::Companies).Open());
        ASSERT_TRUE(dm_.OpenTableWithRights(Orders(), true, false));
    }
    // Writes each string as one line through TextFile, failing the test if the file cannot be
    // created or closed.
    static void WriteLines(const QString& path, const QStringList& lines) {
        TextFile file;
        ASSERT_TRUE(file.Create(path));
        for (const QString& line : lines) file.WriteLine(line);
        ASSERT_TRUE(file.Close());
    }

    std::unique_ptr<RecordWindowBase> window_;
    DocumentHeaderPanels* panels_ = nullptr;
};

TEST_F(DocumentHeaderPanelsTest, ListsComeFromTheFilesAndSettings) {
    ConfigStore& config = ctx_.config();
    // Missing files give empty lists, without a message.
    panels_->LoadLists();
    EXPECT_TRUE(panels_->Combo("subject")->Entries().isEmpty());
    EXPECT_TRUE(prompter_->messages().empty());

    // The blank line is dropped and the semicolon does not split an entry, as the subject list
    // below shows.
    WriteLines(config.ProgramTextFile(), {"Service på anlegg", "", "Montering; bad"});
    WriteLines(config.ProgramTextListFile(), {"Bring", "Postpakke"});
    // Each Arbeid_TimekontoN pairs with AvdelingN into "account, two spaces, name". Account 3 has
    // no department and gives "3010  ", while Avdeling2 has no account and gives no entry.
    config.WriteIniString("Arbeid_Timekonto1", "3000");
    config.WriteIniString("Avdeling1", "Elektro");
    config.WriteIniString("Arbeid_Timekonto3", "3010");
    config.WriteIniString("Avdeling2", "Uten konto");
    panels_->LoadLists();
    EXPECT_EQ(panels_->Combo("subject")->Entries(),
              (QStringList{"Service på anlegg", "Montering; bad"}));
    EXPECT_EQ(panels_->Combo("transport")->Entries(), (QStringList{"Bring", "Postpakke"}));
    EXPECT_EQ(panels_->Combo("department")->Entries(), (QStringList{"3000  Elektro", "3010  "}));
    // The payment, delivery condition and currency lists come from the code, not from the files.
    EXPECT_EQ(panels_->Combo("payment")->Entries().size(), 11);
    EXPECT_EQ(panels_->Combo("deliverycondition")->Entries().first(), "EXW");
    EXPECT_EQ(panels_->Combo("currency")->Entries(), (QStringList{"NOK", "EUR", "USD", "SEK"}));

    // "Kopier" and "Lim inn" in the text's menu work through the system clipboard.
    AddOrderWith("2001", "Pågående", ", subject", ", 'Service'");
    OpenOrders();
    // The subject combo's line edit carries two actions: the first copies and the second pastes.
    QLineEdit* text = panels_->Combo("subject")->lineEdit();
    ASSERT_EQ(text->text(), "Service");
    text->selectAll();
    ASSERT_EQ(text->actions().size(), 2);
    text->actions()[0]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "Service");
    QApplication::clipboard()->setText(" på anlegg");
    // Moving the cursor to the end also clears the selection, so the paste appends instead of
    // replacing.
    text->setCursorPosition(text->text().size());
    text->actions()[1]->trigger();
    EXPECT_EQ(Orders().AsString("subject"), "Service på anlegg");
    // Cancel drops the edit the paste started, leaving the stored order unchanged.
    Orders().Cancel();
}

TEST_F(DocumentHeaderPanelsTest, CompanyAndClearButtons) {
    // The company gets a default contact, which choosing it should copy into the order.
    const int company = AddCompany("Nordlys Elektro AS");
    Exec("INSERT INTO contact (realname, companyid) VALUES ('Per Hansen', " +
         QString::number(company) + ")");
    const QString contact = ScalarText("SELECT MAX(id) FROM contact");
    Exec("UPDATE company SET defaultcontact=" + contact + " WHERE id=" + QString::number(company));
    const int order = AddOrderWith("2001", "Ikke startet", ", projectid, assetid", ", 4, 5");
    OpenOrders();
    ASSERT_TRUE(Orders().Locate("id", order));

    // Choosing the company fills the empty address and contact.
    int picked = -1;
    auto* combo = window_->Field<DbLookupCombo>("companyid");
    // Finds the combo row whose item data is the company id; picked stays -1 if the lookup lacks
    // the company.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toInt() == company) picked = i;
    ASSERT_GE(picked, 0);
    combo->setCurrentIndex(picked);
    // activated is emitted by hand because setCurrentIndex alone does not emit it, and the panel
    // reacts to activated.
    emit combo->activated(picked);
    EXPECT_TRUE(Orders().IsEditing());
    EXPECT_EQ(Orders().AsInteger("companyid"), company);
    // The delivery address is the company's name and address lines joined with CR LF.
    EXPECT_EQ(Orders().AsString("deliveryaddress"),
              "Nordlys Elektro AS\r\nStorgata 1\r\n9008 Tromsø");
    EXPECT_EQ(Orders().AsString("external_contact"), contact);

    // The "X" buttons set their id to 0.
    for (const char* column : {"external_contact", "projectid", "assetid"})
        window_->findChild<QToolButton*>(QStringLiteral("clear_") + column)->click();
    // Saving writes the cleared ids, while companyid keeps the chosen company, as the last check
    // shows.
    ASSERT_TRUE(window_->Save());
    for (const char* column : {"external_contact", "projectid", "assetid"})
        EXPECT_EQ(OrderColumn(order, column), "0") << column;
    EXPECT_EQ(OrderColumn(order, "companyid"), std::to_string(company));
}

TEST_F(DocumentHeaderPanelsTest, ProfitPercentAndNoteMarker) {
    // Profit over order total as a percentage with one decimal: 250 / 1000 gives 25.0 and 1 / 3
    // gives 33.3.
    EXPECT_EQ(DocumentHeaderPanels::ProfitPercentText("250", "1000"), "25.0 %");
    EXPECT_EQ(DocumentHeaderPanels::ProfitPercentText("1", "3"), "33.3 %");
    // A total of zero or below gives "0 %" with no decimal, whatever the profit.
    EXPECT_EQ(DocumentHeaderPanels::ProfitPercentText("-50", "0"), "0 %");
    EXPECT_EQ(DocumentHeaderPanels::ProfitPercentText("10", "-100"), "0 %");
    // A profit of 200 on a total of 800 is 25.0 %, and the note text makes the note marker show.
    const int order = AddOrderWith("2002", "Pågående", ", ordertotal, profit, object_text",
                                   ", 800, 200, 'Ring først'");
    AddOrderWith("2003", "Pågående");
    OpenOrders();
    ASSERT_TRUE(Orders().Locate("id", order));
    // Shown first, since isVisible is false for any widget of a hidden window.
    window_->show();
    EXPECT_EQ(panels_->profitPercent()->text(), "25.0 %");
    EXPECT_TRUE(panels_->noteMarker()->isVisible());
    EXPECT_EQ(window_->findChild<QLabel*>("ordertotal")->text(), "800.00");
    // Moving to an order without note or profit hides the marker and resets the percent, so the
    // panel follows the current record.
    ASSERT_TRUE(Orders().Locate("ordernumber", "2003"));
    EXPECT_FALSE(panels_->noteMarker()->isVisible());
    EXPECT_EQ(panels_->profitPercent()->text(), "0 %");
}

}  // namespace

namespace {

// The captions each kind of document shows, and the ones it leaves out.
TEST_F(DocumentHeaderPanelsTest, EachKindShowsItsOwnFields) {
    // For each document kind: its table, the captions that must appear on some label and the
    // captions that must not.
    const struct {
        crm::DocumentKind kind;
        const char* table;
        QStringList shown;
        QStringList absent;
    } kinds[] = {
        {crm::DocumentKind::Order,
         "orders",
         {"Ordrenr.:", "Ordresum:", "MVA:", "Kode:", "Startdato:", "Personer:", "Utstyr:"},
         {"Forfallsdato:", "OrdreNr:"}},
        {crm::DocumentKind::Offer,
         "offer",
         {"Tilbudnr.:", "Tilbudssum:", "Fortjeneste:", "Prosjekt:", "Avdeling:"},
         {"Kode:", "Startdato:", "Personer:", "Utstyr:", "Vekt kg:", "Transportmåte:"}},
        {crm::DocumentKind::Invoice,
         "invoice",
         {"Fakturanr.:", "Fakturasum:", "MVA:", "Kode:", "Forfallsdato:", "Jobb:", "Transportmåte:",
          "Fortjeneste:"},
         {"Startdato:", "Personer:", "OrdreNr:"}},
        {crm::DocumentKind::PurchaseOrder,
         "po",
         {"Bestillingnr.:", "Bestillingsum:", "OrdreNr:", "Vekt kg:", "Utstyr:"},
         {"Kode:", "Fortjeneste:", "Personer:", "Transportmåte:"}},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.table);
        // A fresh window and panels are built per kind over that kind's document table, and the
        // texts of every QLabel under the window are gathered.
        RecordWindowBase window(QStringLiteral("Test"), QStringLiteral("Test"),
                                crm::DocumentTableOf(k.kind));
        DocumentHeaderPanels panels(window, k.kind);
        QStringList captions;
        for (const QLabel* label : window.findChildren<QLabel*>()) captions << label->text();
        for (const QString& caption : k.shown)
            EXPECT_TRUE(captions.contains(caption)) << caption.toStdString();
        for (const QString& caption : k.absent)
            EXPECT_FALSE(captions.contains(caption)) << caption.toStdString();
    }
    // Invoices leave out the "Fri måned og 30 dager" payment term that orders offer.
    EXPECT_FALSE(DocumentHeaderPanels::PaymentEntries(crm::DocumentKind::Invoice)
                     .contains("Fri måned og 30 dager"));
    EXPECT_TRUE(DocumentHeaderPanels::PaymentEntries(crm::DocumentKind::Order)
                    .contains("Fri måned og 30 dager"));
}

}  // namespace
