/*
 * Checks, for user 7, the SQL condition each purchase-list filter builds and the purchase orders
 * it selects. Nine purchase orders are written, one per status, each with its status as its
 * ordernumber. Each condition is compared as text and then run against po, so both its wording and
 * its effect are fixed.
 */
#include "SalesFixture.h"
#include "sales/DocumentFilters.h"
#include "sales/PurchaseOrderFilters.h"

namespace {

using PurchaseOrderFiltersTest = SalesFixture;

// Each filter's condition, and the purchase orders it shows.
TEST_F(PurchaseOrderFiltersTest, ConditionsAndTheirRows) {
    // "Prisforespørsel" and "Betalt" belong to user 8; the rest belong to user 7.
    const char* const rows[][2] = {
        {"Ikke bestilt", "7"},   {"Prisforespørsel", "8"}, {"Bestilt", "7"},
        {"Ordrebekreftet", "7"}, {"Delvis mottatt", "7"},  {"Alt mottatt", "7"},
        {"Faktura inn", "7"},    {"Betalt", "8"},          {"Kansellert", "7"},
    };
    for (const auto& r : rows)
        Insert("po", "status,userid,ordernumber",
               "'" + std::string(r[0]) + "'," + r[1] + ",'" + r[0] + "'");
    const std::string notReceived =
        "status='Bestilt' OR status='Ordrebekreftet' OR status='Ikke bestilt' OR "
        "status='Prisforespørsel' OR status='Delvis mottatt'";
    // The parentheses around the not-received statuses make the user test apply to every status,
    // since AND binds tighter than OR.
    const struct {
        PurchaseListFilter filter;
        std::string sql;
        const char* shown;
    } cases[] = {
        {PurchaseListFilter::NotOrdered, "status='Ikke bestilt'", "Ikke bestilt"},
        {PurchaseListFilter::NotReceived, notReceived,
         "Ikke bestilt,Prisforespørsel,Bestilt,Ordrebekreftet,Delvis mottatt"},
        {PurchaseListFilter::MineNotReceived, "(" + notReceived + ") and userid=7",
         "Ikke bestilt,Bestilt,Ordrebekreftet,Delvis mottatt"},
        {PurchaseListFilter::Received, "status='Alt mottatt'", "Alt mottatt"},
        {PurchaseListFilter::AllMine, "userid=7",
         "Ikke bestilt,Bestilt,Ordrebekreftet,Delvis mottatt,Alt mottatt,Faktura inn,"
         "Kansellert"},
    };
    for (const auto& c : cases) {
        // The "mine" filters drop the user-8 "Prisforespørsel" and "Betalt" rows.
        const QString sql = PurchaseListCondition(c.filter, dm_.connection(), 7);
        EXPECT_EQ(sql.toStdString(), c.sql);
        EXPECT_EQ(db_.Scalar("SELECT GROUP_CONCAT(status ORDER BY id) FROM po WHERE " +
                             sql.toStdString()),
                  c.shown);
    }
}

}  // namespace
