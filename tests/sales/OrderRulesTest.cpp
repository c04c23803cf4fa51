// The order table's rules: a new order's number and defaults, "Ny ordre" and the look-ups.
#include <gtest/gtest.h>

#include <QDate>

#include "ModuleTest.h"
#include "sales/OrderRules.h"
#include "sales/SalesModule.h"

using namespace sales;

namespace {

// User 3, group 2 and department Service are the defaults a new document takes.
class OrderRulesTest : public testsupport::ModuleTest {
  protected:
    OrderRulesTest() {
        ctx_.logon().CurrentUserId = 3;
        ctx_.logon().CurrentGroupId = 2;
        ctx_.logon().CurrentDepartment = "Service";
    }
    Table& Orders() { return dm_.OrderTable(); }
    // Reads straight from the database, so the tests check what was saved, not the edit buffer.
    QString Column(const QString& column, const QString& where) {
        return ScalarText("SELECT " + column + " FROM orders WHERE " + where);
    }
    SalesModule sales_{dm_};
};

// With no orders yet, the first number is 1. The row exists in the database at once, while the
// table stays in Edit.
TEST_F(OrderRulesTest, ANewOrderIsNumberedSavedAtOnceAndEditedWithItsDefaults) {
    ASSERT_TRUE(dm_.OpenTableWithRights(Orders(), false, false));
    ASSERT_TRUE(NewOrder());
    EXPECT_EQ(DatasetState::Edit, Orders().State());
    EXPECT_EQ("1", Orders().AsString("ordernumber"));
    const QString id = Orders().AsString("id");
    const QString row = "id=" + id;
    EXPECT_EQ("1", Column("ordernumber", row));
    EXPECT_EQ("Ikke startet", Column("status", row));
    EXPECT_EQ(QDate::currentDate().toString("yyyy-MM-dd"), Column("orderdate", row));
    EXPECT_EQ("3", Column("userid", row));
    // Both user and userid come from CurrentUserId; usergroup comes from CurrentGroupId.
    EXPECT_EQ("3", Column("user", row));
    EXPECT_EQ("2", Column("usergroup", row));
    EXPECT_EQ("0", Column("rwx_all", row));
    EXPECT_EQ("Service", Column("department", row));
    EXPECT_EQ("0", Column("vatcode", row));
    EXPECT_EQ("0", Column("external_contact", row));
    EXPECT_EQ("NOK", Column("currency", row));
}

// "Ny ordre" with a status filter shows every order afterwards; the order being edited is saved
// first; the next order counts on from the highest number.
TEST_F(OrderRulesTest, NewOrderSavesTheEditedOneAndShowsAllOrders) {
    // Numbers are inserted as 7, 9, 8, so the next one must come from the highest, 10, not from
    // the last inserted.
    Exec(
        "INSERT INTO orders (ordernumber, status) VALUES ('7', 'Ferdig'), ('9', 'Pågående'), "
        "('8', 'Faktura')");
    ASSERT_TRUE(dm_.OpenTableWithRights(Orders(), false, false));
    // The filter takes effect only once both the SQL is set and Filtered is on. Only order 9 then
    // shows.
    ASSERT_TRUE(Orders().SetFilterSql("status='Pågående'"));
    Orders().SetFiltered(true);
    ASSERT_EQ(1, Orders().RecordCount());
    ASSERT_TRUE(Orders().Edit());
    Orders().SetString("subject", "Ny trapp");

    // The typed subject lands on order 9, the filter is cleared, and the new order comes fourth of
    // four.
    ASSERT_TRUE(NewOrder());
    EXPECT_EQ("Ny trapp", Column("subject", "ordernumber='9'"));
    EXPECT_TRUE(Orders().FilterSql().isEmpty());
    EXPECT_FALSE(Orders().Filtered());
    EXPECT_EQ(4, Orders().RecordCount());
    EXPECT_EQ("10", Orders().AsString("ordernumber"));
    EXPECT_EQ(4, Orders().RecNo()) << "the new order is the last by id";
}

TEST_F(OrderRulesTest, TheOrderShowsItsCustomerAndBothContactsByName) {
    Exec(
        "INSERT INTO company (id, companyname) VALUES (5, 'Fjordbakst AS');"
        "INSERT INTO contact (id, companyid, realname) VALUES (6, 5, 'Kari Nordmann');"
        "INSERT INTO users (id, realname, initials) VALUES (3, 'Ola Hansen', 'OH');"
        "INSERT INTO orders (ordernumber, companyid, external_contact, userid, status) VALUES "
        "('1', 5, 6, 3, 'Pågående')");
    // Look-ups are opened before the orders so that companyname, contact_ex and contact_int
    // resolve company 5, contact 6 and user 3 by name.
    ASSERT_TRUE(dm_.OpenLookups());
    ASSERT_TRUE(dm_.OpenTableWithRights(Orders(), false, false));
    EXPECT_EQ("Fjordbakst AS", Orders().AsString("companyname"));
    EXPECT_EQ("Kari Nordmann", Orders().AsString("contact_ex"));
    EXPECT_EQ("Ola Hansen", Orders().AsString("contact_int"));
}

// A bulk import gives its own numbers; a number that cannot be drawn refuses the new order.
TEST_F(OrderRulesTest, NumberingCanBeSwitchedOffAndAFailedDrawRefusesTheOrder) {
    ASSERT_TRUE(dm_.OpenTableWithRights(Orders(), false, false));
    // With numbering off, Append leaves the number empty. It is turned back on before the failing
    // draw below.
    sales_.orders().SetNumbering(false);
    ASSERT_TRUE(Orders().Append());
    EXPECT_TRUE(Orders().AsString("ordernumber").isEmpty());
    Orders().Cancel();
    sales_.orders().SetNumbering(true);

    // Without the numbering table the draw fails: Append returns false, the table stays in Browse
    // and the log gets the error.
    Exec("DROP TABLE numbering");
    EXPECT_FALSE(Orders().Append());
    EXPECT_EQ(DatasetState::Browse, Orders().State());
    EXPECT_TRUE(LogMentions("FEIL: Kan ikke lage nytt nummer"));
}

}  // namespace

namespace {

// Every document kind numbers on its own and starts with its own defaults; a purchase order is
// delivered to our own address.
TEST_F(OrderRulesTest, EachDocumentKindNumbersOnItsOwnWithItsDefaults) {
    // The purchase order's delivery address is built from these keys: name, post address and
    // street address on their own lines, then postcode and place together, joined with CRLF.
    ConfigStore& config = ctx_.config();
    config.WriteIniString("Firma_Navn", "Varlokken Demo AS");
    config.WriteIniString("Firma_PostAdresse", "Postboks 12");
    config.WriteIniString("Firma_GateAdresse", "Storgata 1");
    config.WriteIniString("Firma_PostNr", "0150");
    config.WriteIniString("Firma_PostSted", "OSLO");
    const struct {
        crm::DocumentKind kind;
        const char* table;
        const char* status;
    } kinds[] = {
        {crm::DocumentKind::Offer, "offer", "Ikke utsendt"},
        {crm::DocumentKind::PurchaseOrder, "po", "Ikke bestilt"},
        {crm::DocumentKind::Invoice, "invoice", "Ikke fakturert"},
    };
    // The order takes number 1 first. Each kind then makes two documents, and the second gets 2,
    // so no kind counts on from the orders or from another kind.
    ASSERT_TRUE(NewOrder());
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.table);
        Table& t = crm::DocumentTableOf(k.kind);
        ASSERT_TRUE(NewDocument(k.kind));
        ASSERT_TRUE(NewDocument(k.kind));
        EXPECT_EQ(DatasetState::Edit, t.State());
        const QString row = "id=" + t.AsString("id");
        const auto column = [&](const QString& c) {
            return ScalarText("SELECT " + c + " FROM " + k.table + " WHERE " + row);
        };
        EXPECT_EQ("2", column("ordernumber"));
        EXPECT_EQ(k.status, column("status"));
        EXPECT_EQ("3", column("userid"));
        EXPECT_EQ("Service", column("department"));
        EXPECT_EQ(QDate::currentDate().toString("yyyy-MM-dd"), column("orderdate"));
    }
    // Only the purchase order gets the company's address; the offer's stays empty.
    EXPECT_EQ("Varlokken Demo AS\r\nPostboks 12\r\nStorgata 1\r\n0150 OSLO",
              dm_.POTable().AsString("deliveryaddress"));
    EXPECT_TRUE(dm_.OfferTable().AsString("deliveryaddress").isEmpty());
}

}  // namespace
