// The offer window through its own commands: showing and closing an offer, "Nytt tilbud", the
// status drop-down making an order, "Lag innkjøp" making a purchase order shown modally, and
// "Lag innkjøp" disabled for a user who may not write purchase orders.
#include <QAction>

#include "OrderWindowsFixture.h"
#include "frame/TextFile.h"
#include "frame/WindowRegistry.h"
#include "sales/ui/DocumentHeaderPanels.h"
#include "sales/ui/LineGrid.h"
#include "sales/ui/OfferDataForm.h"
#include "sales/ui/OrderDataForm.h"
#include "ui/DbTextCombo.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;
using namespace sales_ui;

namespace {

class OfferDataFormTest : public OrderWindowsFixture {
  protected:
    void SetUp() override {
        company_ = AddCompany("Nordlys Elektro AS");
        Exec(
            "INSERT INTO offer (ordernumber, status, companyid, subject, vatcode, pricelock) "
            "VALUES "
            "('305', 'Utsendt', " +
            QString::number(company_) +
            ", 'Tavle', 0, 0), ('306', 'Ikke utsendt', NULL, '', 0, 0)");
        offer_ = std::stoi(Scalar("SELECT MIN(id) FROM offer"));
        Exec(
            "INSERT INTO items (offerid, productcode, itemcount, itemremain, price, `sum`) VALUES "
            "(" +
            QString::number(offer_) + ", 'EL-1', 3, 3, 100, 300)");
        AddOrderWith("41", "Ferdig");
        // The windows the offer window hands over to, by name.
        // The purchase order's window, by name.
        RegisterWindow("PODataForm", this, [this](const QString& argument) { shown_ << argument; });
        ASSERT_TRUE(dm_.OpenLookups());
        ASSERT_TRUE(dm_.OpenTableWithRights(Offers(), true, false));
        ASSERT_TRUE(Offers().Locate("id", offer_));
    }
    void TearDown() override { UnregisterWindow("PODataForm", this); }
    Table& Offers() { return dm_.OfferTable(); }
    QString OfferColumn(int id, const QString& column) {
        return ScalarText("SELECT " + column + " FROM offer WHERE id=" + QString::number(id));
    }
    void Trigger(OfferDataForm& window, const QString& command) {
        QAction* action = window.Command(command);
        ASSERT_NE(action, nullptr) << command.toStdString();
        action->trigger();
    }

    int company_ = 0;
    int offer_ = 0;
    QStringList shown_;
};

TEST_F(OfferDataFormTest, ShowingClosingAndANewOffer) {
    // "Tekst:" offers the standard texts.
    TextFile texts;
    ASSERT_TRUE(texts.Create(ctx_.config().ProgramTextFile()));
    texts.WriteLine("Service på anlegg");
    ASSERT_TRUE(texts.Close());
    OfferDataForm window;
    window.show();
    EXPECT_EQ(QStringList{"Service på anlegg"}, window.header()->Combo("subject")->Entries());
    EXPECT_EQ("Tilbudsdata [" + QString::number(offer_) + "]", window.windowTitle());
    EXPECT_EQ(offer_, dm_.OpenDocuments().offerId);
    EXPECT_EQ("300.00", OfferColumn(offer_, "ordertotal"));
    EXPECT_EQ((QStringList{"Ikke utsendt", "Utsendt", "Tilsagn", "Avslått"}),
              window.header()->Combo("status")->Entries());
    EXPECT_TRUE(window.Command("Lag innkjøp")->isEnabled());
    EXPECT_EQ("Ny post", window.Command("Nytt tilbud")->text());
    for (const char* column : {"itemdelivered", "itemremain", "serial", "volume"})
        EXPECT_TRUE(window.lineGrid()->isColumnHidden(window.lineGrid()->ColumnOf(column)))
            << column;
    EXPECT_FALSE(window.lineGrid()->isColumnHidden(window.lineGrid()->ColumnOf("VATcode")));

    // "Send på epost" is not disabled without the PDF; with no send window made it says so.
    Trigger(window, "Send på epost");
    EXPECT_EQ(QStringList{"Varlokken 6: Kommer i en senere versjon"}, Messages());

    // A typed change is saved on closing, and the offer is no longer the open one.
    ASSERT_TRUE(window.header()->Combo("subject")->SetUserText("Ny tavle"));
    window.hide();
    EXPECT_EQ(0, dm_.OpenDocuments().offerId);
    EXPECT_EQ("Ny tavle", OfferColumn(offer_, "subject"));

    // Shown by name; "Nytt tilbud" numbers a new offer on from the offers alone.
    EXPECT_TRUE(ShowWindow("OfferDataForm"));
    Trigger(window, "Nytt tilbud");
    const int id = static_cast<int>(Offers().AsInteger("id"));
    EXPECT_EQ("307/Ikke utsendt", OfferColumn(id, "CONCAT(ordernumber, '/', status)"));
    EXPECT_EQ(id, dm_.OpenDocuments().offerId);

    // "Slett" asks first; the window takes the offer that becomes current, the lines stay.
    ASSERT_TRUE(Offers().Locate("id", offer_));
    window.ShowOnCurrent();
    prompter_->Yes();
    Trigger(window, "Slett");
    EXPECT_EQ("Slette denne posten?", prompter_->events().back().text);
    EXPECT_EQ("0", OfferColumn(offer_, "COUNT(*)"));
    EXPECT_EQ("1", Scalar("SELECT COUNT(*) FROM items WHERE offerid=" + QString::number(offer_)));
    EXPECT_NE(offer_, dm_.OpenDocuments().offerId);
    EXPECT_EQ(Offers().AsInteger("id"), dm_.OpenDocuments().offerId);
    window.hide();
}

// "Tilsagn" shows the new order in the order window, which closes the offer window; "Lag
// innkjøp" hands the new purchase order to its window, modally.
TEST_F(OfferDataFormTest, AcceptingAndPurchasingFromTheWindow) {
    OrderDataForm orderWindow;
    OfferDataForm window;
    window.show();
    DbTextCombo* status = window.header()->Combo("status");
    prompter_->No();
    ASSERT_TRUE(status->SetUserText("Tilsagn"));
    EXPECT_EQ("Utsendt", status->currentText());
    EXPECT_FALSE(orderWindow.isVisible());

    ASSERT_TRUE(window.header()->Combo("subject")->SetUserText("Tavle og kurser"));
    prompter_->Yes();
    ASSERT_TRUE(status->SetUserText("Tilsagn"));
    EXPECT_EQ("Tilsagn/Tavle og kurser", OfferColumn(offer_, "CONCAT(status, '/', subject)"));
    const std::string order = Scalar("SELECT MAX(id) FROM orders");
    EXPECT_EQ("42/" + std::to_string(company_) + "/Tavle og kurser",
              Scalar("SELECT CONCAT(ordernumber, '/', companyid, '/', subject) FROM orders "
                     "WHERE id=" +
                     QString::fromStdString(order)));
    EXPECT_EQ(order + "/" + std::to_string(offer_),
              Scalar("SELECT CONCAT(orderid, '/', offerid) FROM items"));
    EXPECT_TRUE(orderWindow.isVisible());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(0, dm_.OpenDocuments().offerId);
    EXPECT_EQ(order, std::to_string(dm_.OpenDocuments().orderId));
    EXPECT_EQ(1, dm_.ItemsQuery().RecordCount()) << "the order window shows the offer's line";

    ASSERT_TRUE(Offers().Locate("id", offer_));
    window.show();
    EXPECT_FALSE(orderWindow.isVisible());
    Trigger(window, "Lag innkjøp");
    const std::string purchase = Scalar("SELECT MAX(id) FROM po");
    EXPECT_EQ(purchase, Scalar("SELECT poid FROM items"));
    EXPECT_EQ("Ikke bestilt", Scalar("SELECT status FROM po"));
    EXPECT_EQ("Tilsagn", OfferColumn(offer_, "status"));
    EXPECT_EQ(QStringList{"modal"}, shown_);
    EXPECT_EQ("id=" + purchase, dm_.POTable().FilterSql().toStdString())
        << "the purchase order's window opens on it";
    window.hide();
}

TEST_F(OfferDataFormTest, MakingAPurchaseNeedsTheWriteRightOnPurchases) {
    SetRights("offer=RWDI;\r\nitems=RWDI;\r\npo=R;\r\n");
    OfferDataForm window;
    window.show();
    EXPECT_FALSE(window.Command("Lag innkjøp")->isEnabled());
    window.hide();
}

}  // namespace
