// The statuses of an offer and the documents made of it: the order of an accepted offer, the
// purchase order of "Lag innkjøp", lines already moved, and the previous status kept when the
// user says no.
#include <gtest/gtest.h>

#include <QDate>

#include "SalesFixture.h"
#include "sales/OfferStatus.h"

namespace {

class OfferStatusTest : public SalesFixture {
  protected:
    OfferStatusTest() {
        ctx_.logon().CurrentUserId = 3;
        ctx_.logon().CurrentDepartment = "Salg";
        Exec(
            "INSERT INTO orders (ordernumber, status) VALUES ('41', 'Ferdig');"
            "INSERT INTO po (ordernumber, status) VALUES ('17', 'Bestilt');"
            "INSERT INTO offer (id, ordernumber, status, companyid, external_contact, userid, "
            "subject, department, deliveryaddress, payment, deliverycondition, deliverydate, "
            "transport, vatcode, currency, projectid, systemid, assetid, jobid, pricelock, "
            "lockedprice, pricelocktext, weight, volume) VALUES "
            "(7, '5', 'Utsendt', 5, 6, 4, 'Tak', 'Bygg', 'Storgata 1\\r\\n0155 Oslo', "
            "'30 dager', 'FCA', '2026-12-24', 'Bil', 2, 'EUR', 8, 9, 10, 11, 1, 400, 'Alt inkl.', "
            "12.5, 1.25),"
            "(8, '6', 'Utsendt', 5, 0, 4, 'Annet', '', '', '', '', NULL, '', 0, 'NOK', 0, 0, 0, "
            "0, 0, 0, '', 0, 0);"
            "INSERT INTO items (offerid, price, itemcount, itemremain) VALUES "
            "(7, 100, 3, 3), (7, 90, -1, -1), (7, 10, 0, 0), (8, 5, 2, 2)");
        // The list shows the open offers, as it starts.
        EXPECT_TRUE(dm_.OpenTableWithRights(Offers(), false, false));
        EXPECT_TRUE(Offers().Locate("id", 7));
    }
    Table& Offers() { return dm_.OfferTable(); }
    QString OfferStatus() { return ScalarText("SELECT status FROM offer WHERE id=7"); }
    QString Lines(const QString& column, const QString& offer = "7") {
        return ScalarText("SELECT GROUP_CONCAT(IFNULL(" + column +
                          ",'-') ORDER BY id) FROM items WHERE offerid=" + offer);
    }
    QString Of(const QString& table, const QString& id, const QString& column) {
        return ScalarText("SELECT " + column + " FROM " + table + " WHERE id=" + id);
    }
    // The user picks a status in the window: the drop-down writes it in the edit first.
    Status Pick(const QString& status) {
        if (!Offers().IsEditing()) {
            EXPECT_TRUE(Offers().Edit());
        }
        Offers().SetString("status", status);
        return ChangeOfferStatus(status);
    }
    QStringList Questions() const {
        QStringList out;
        for (const auto& e : prompter_->events()) out << e.text;
        return out;
    }
};

TEST_F(OfferStatusTest, AcceptingMakesAnOrderOfTheOffersHeaderAndLines) {
    ASSERT_TRUE(Offers().Edit());
    Offers().SetString("subject", "Tak og takrenner");  // typed, not yet saved
    prompter_->Yes();
    ASSERT_TRUE(Pick("Tilsagn"));
    EXPECT_EQ(QStringList{"Opprette ordre?"}, Questions());

    EXPECT_EQ("Tilsagn", OfferStatus());
    EXPECT_EQ(7, Offers().AsInteger("id")) << "the accepted offer stays shown";
    EXPECT_EQ("Tilsagn", Offers().AsString("status"));
    Table& orders = dm_.OrderTable();
    ASSERT_EQ("42", orders.AsString("ordernumber")) << "the order table stands on it";
    const QString id = orders.AsString("id");
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const struct {
        const char* column;
        QString value;
    } expected[] = {
        {"status", "Ikke startet"},
        {"orderdate", today},
        {"user", "3"},
        {"companyid", "5"},
        {"external_contact", "6"},
        {"userid", "4"},
        {"subject", "Tak og takrenner"},
        {"department", "Bygg"},
        {"deliveryaddress", "Storgata 1\r\n0155 Oslo"},
        {"payment", "30 dager"},
        {"deliverycondition", "FCA"},
        {"deliverydate", "2026-12-24"},
        {"transport", "Bil"},
        {"vatcode", "2"},
        {"currency", "EUR"},
        {"projectid", "8"},
        {"systemid", "9"},
        {"assetid", "10"},
        {"jobid", "11"},
        {"pricelock", "1"},
        {"lockedprice", "400.00"},
        {"pricelocktext", "Alt inkl."},
        {"weight", "12.500"},
        {"volume", "1.250"},
    };
    for (const auto& e : expected) EXPECT_EQ(e.value, Of("orders", id, e.column)) << e.column;
    // The same three rows now belong to both; the other offer's line to neither order.
    EXPECT_EQ("7,7,7", Lines("offerid"));
    EXPECT_EQ(id + "," + id + "," + id, Lines("orderid"));
    EXPECT_EQ("-", Lines("orderid", "8"));
}

// No, or closing the question, leaves the offer as it was: no order, the previous status.
TEST_F(OfferStatusTest, NoToCreateOrderPutsThePreviousStatusBack) {
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "closed" : "no");
        close ? prompter_->CloseYesNo() : prompter_->No();
        const Status declined = Pick("Tilsagn");
        EXPECT_FALSE(declined);
        EXPECT_TRUE(declined.error().text.isEmpty());
        EXPECT_EQ("Utsendt", Offers().AsString("status"));
        Offers().Cancel();
    }
    EXPECT_EQ("1", ScalarText("SELECT COUNT(*) FROM orders"));
    EXPECT_EQ("Utsendt", OfferStatus());
    EXPECT_EQ("-,-,-", Lines("orderid"));
}

// Accepting again asks before the lines leave the first order (default no): no makes nothing,
// yes moves them to a second order and the first keeps its header without lines.
TEST_F(OfferStatusTest, AcceptingAgainAsksBeforeMovingTheLines) {
    prompter_->Yes();
    ASSERT_TRUE(Pick("Tilsagn"));
    const QString first = dm_.OrderTable().AsString("id");
    ASSERT_TRUE(Pick("Utsendt"));
    ASSERT_TRUE(PostOrAsk(Offers()));
    prompter_->ClearEvents();

    prompter_->Yes().No();
    EXPECT_FALSE(Pick("Tilsagn"));
    const QString question = "Varelinjene hører allerede til ordre 42. Flytte dem til en ny ordre?";
    EXPECT_EQ((QStringList{"Opprette ordre?", question}), Questions());
    EXPECT_FALSE(prompter_->events()[1].defaultYes);
    EXPECT_TRUE(prompter_->messages().empty());
    EXPECT_EQ("Utsendt", Offers().AsString("status"));
    EXPECT_EQ("2", ScalarText("SELECT COUNT(*) FROM orders"));
    EXPECT_EQ(first + "," + first + "," + first, Lines("orderid"));

    prompter_->Yes().Yes();
    ASSERT_TRUE(Pick("Tilsagn"));
    const QString second = dm_.OrderTable().AsString("id");
    EXPECT_EQ("43", dm_.OrderTable().AsString("ordernumber"));
    EXPECT_EQ(second + "," + second + "," + second, Lines("orderid"));
    EXPECT_EQ("Tak", Of("orders", first, "subject")) << "the first order keeps its header";
    EXPECT_EQ("Tilsagn", OfferStatus());
}

// Accepted again after its order was invoiced: the lines the invoice holds stay with the
// invoiced order, the others move to the new one.
TEST_F(OfferStatusTest, AcceptingAgainLeavesTheInvoicedLinesWhereTheyAre) {
    prompter_->Yes();
    ASSERT_TRUE(Pick("Tilsagn"));
    const QString first = dm_.OrderTable().AsString("id");
    ASSERT_TRUE(Pick("Utsendt"));
    ASSERT_TRUE(PostOrAsk(Offers()));
    Exec("UPDATE orders SET status='Faktura' WHERE id=" + first);
    Exec("INSERT INTO invoice (ordernumber, status) VALUES ('9', 'Fakturert')");
    Exec("UPDATE items SET invoiceid=LAST_INSERT_ID() WHERE offerid=7 AND itemcount>0");
    Exec("UPDATE items SET orderid=0 WHERE offerid=7 AND itemcount=0");

    prompter_->Yes().Yes();
    ASSERT_TRUE(Pick("Tilsagn"));
    const QString second = dm_.OrderTable().AsString("id");
    EXPECT_EQ(first + "," + first + "," + second, Lines("orderid"));
}

// A failure half-way keeps nothing: no order, no order id on the lines, the status as it was,
// the number not used up, and the server's reason shown.
TEST_F(OfferStatusTest, AFailedOrderLeavesNothingBehind) {
    Exec(
        "CREATE TRIGGER locked BEFORE UPDATE ON items FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Linjene er sperret'");
    prompter_->Yes();
    EXPECT_FALSE(Pick("Tilsagn"));
    ASSERT_EQ(1u, prompter_->messages().size());
    EXPECT_TRUE(prompter_->messages()[0].contains("Kan ikke opprette ordre:"));
    EXPECT_TRUE(prompter_->messages()[0].contains("Linjene er sperret"));
    EXPECT_FALSE(dm_.connection().InTransaction());
    EXPECT_EQ("1", ScalarText("SELECT COUNT(*) FROM orders"));
    EXPECT_EQ("Utsendt", OfferStatus());
    EXPECT_EQ(7, Offers().AsInteger("id"));
    EXPECT_EQ("Utsendt", Offers().AsString("status"));
    EXPECT_EQ("-,-,-", Lines("orderid"));
    Exec("DROP TRIGGER locked");
    prompter_->Yes();
    ASSERT_TRUE(Pick("Tilsagn"));
    EXPECT_EQ("42", dm_.OrderTable().AsString("ordernumber")) << "the number was not used up";
}

// Another workstation accepted the offer after it was read here: saving the offer before the
// order is made meets that change, the user keeps the other workstation's values, and nothing
// is made.
TEST_F(OfferStatusTest, AnOfferAcceptedElsewhereMeanwhileIsNotAcceptedHere) {
    Exec("UPDATE offer SET status='Tilsagn' WHERE id=7");
    prompter_->Yes().Choose("Behold deres verdier");
    EXPECT_FALSE(Pick("Tilsagn"));
    EXPECT_TRUE(prompter_->messages().empty());
    EXPECT_EQ("1", ScalarText("SELECT COUNT(*) FROM orders"));
    EXPECT_EQ("-,-,-", Lines("orderid"));
    EXPECT_EQ("Tilsagn", Offers().AsString("status"));
    EXPECT_FALSE(dm_.connection().InTransaction());
}

TEST_F(OfferStatusTest, APurchaseOrderTakesTheLinesButNotTheCustomer) {
    ctx_.config().WriteKey("STANDARD", "Firma_Navn", "Varlokken AS");
    ctx_.config().WriteKey("STANDARD", "Firma_PostAdresse", "Postboks 4");
    ctx_.config().WriteKey("STANDARD", "Firma_GateAdresse", "Kaia 2");
    ctx_.config().WriteKey("STANDARD", "Firma_PostNr", "9008");
    ctx_.config().WriteKey("STANDARD", "Firma_PostSted", "Tromsø");
    ASSERT_TRUE(CreatePurchaseOrderFromOffer());
    EXPECT_TRUE(prompter_->events().empty());
    Table& purchases = dm_.POTable();
    ASSERT_EQ("18", purchases.AsString("ordernumber")) << "the purchase table stands on it";
    const QString id = purchases.AsString("id");
    const struct {
        const char* column;
        QString value;
    } expected[] = {
        {"status", "Ikke bestilt"},
        {"deliveryaddress", "Varlokken AS\r\nPostboks 4\r\nKaia 2\r\n9008 Tromsø"},
        {"IFNULL(companyid,0)", "0"},
        {"external_contact", "0"},
        {"userid", "4"},
        {"subject", "Tak"},
        {"department", "Bygg"},
        {"projectid", "8"},
        {"systemid", "9"},
        {"assetid", "10"},
        {"jobid", "11"},
        {"vatcode", "2"},
        {"currency", "EUR"},
        {"weight", "12.500"},
        {"volume", "1.250"},
        {"IFNULL(payment,'')", ""},
        {"IFNULL(deliverycondition,'')", ""},
    };
    for (const auto& e : expected) EXPECT_EQ(e.value, Of("po", id, e.column)) << e.column;
    EXPECT_EQ(id + "," + id + "," + id, Lines("poid"));
    EXPECT_EQ("7,7,7", Lines("offerid"));
    EXPECT_EQ("Utsendt", OfferStatus()) << "the offer's own status stays";

    // Again: the lines stay on the first purchase order unless the user says yes.
    prompter_->No();
    EXPECT_FALSE(CreatePurchaseOrderFromOffer());
    EXPECT_EQ(QStringList{"Varelinjene hører allerede til innkjøp 18. Flytte dem til et nytt "
                          "innkjøp?"},
              Questions());
    EXPECT_EQ("2", ScalarText("SELECT COUNT(*) FROM po"));
    prompter_->Yes();
    ASSERT_TRUE(CreatePurchaseOrderFromOffer());
    EXPECT_EQ("19", purchases.AsString("ordernumber"));
    EXPECT_EQ(
        purchases.AsString("id") + "," + purchases.AsString("id") + "," + purchases.AsString("id"),
        Lines("poid"));
}

TEST_F(OfferStatusTest, OtherStatusesAreSetInTheEdit) {
    EXPECT_EQ((QStringList{"Ikke utsendt", "Utsendt", "Tilsagn", "Avslått"}), OfferStatuses());
    ASSERT_TRUE(Pick("Avslått"));
    EXPECT_EQ(DatasetState::Edit, Offers().State());
    EXPECT_EQ("Utsendt", OfferStatus()) << "saved with the next save";
    EXPECT_TRUE(prompter_->events().empty());
}

}  // namespace
