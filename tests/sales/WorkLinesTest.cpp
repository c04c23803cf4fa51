/*
 * Tests how done calendar hours become work lines on the open order. It covers which entries
 * qualify, how "Hent timer fra kalender" names and prices the lines and sums the order, and how
 * "Legg inn timer" starts a calendar entry only once the time window is registered. Each test
 * opens a fresh order through the fixture and writes calendar rows directly with SQL. The results
 * are read back with Count and Of, and messages to the user are checked on the fixture's prompter.
 */
#include "SalesFixture.h"
#include "frame/ConfigStore.h"
#include "frame/WindowRegistry.h"
#include "sales/WorkLines.h"

namespace {

class WorkLinesTest : public SalesFixture {
  protected:
    // Inserts one calendar row and returns its id. The user is pasted in as raw SQL, so it can be
    // NULL or a number, while the subject is quoted. Every entry runs four morning hours split as
    // hours 2, hours_50 1 and hours_100 0.5, which is why a taken entry counts 3.5 hours.
    int Entry(int order, int timetype, int status, int readOrder, const std::string& user,
              const std::string& subject) {
        return Insert("calendar",
                      "orderid,timetype,status,read_order,userid,subject,time_from,time_to,"
                      "hours,hours_50,hours_100",
                      std::to_string(order) + "," + std::to_string(timetype) + "," +
                          std::to_string(status) + "," + std::to_string(readOrder) + "," + user +
                          ",'" + subject + "','2026-03-04 08:00','2026-03-04 12:00',2,1,0.5");
    }
};

// Only done billable work (time groups 1 and 3) not yet taken becomes work lines: never time
// off, holidays or absence, even with an order.
TEST_F(WorkLinesTest, WhichEntriesBecomeLines) {
    const int order = OpenNewOrder();
    // taken is whether AddWorkLine should make a line from the entry; readOrder 1 marks an entry
    // already moved to an order.
    struct Case {
        int timetype, status, readOrder;
        bool taken;
    } const cases[] = {{1, 20, 0, true},   {3, 20, 0, true},   {2, 20, 0, false}, {7, 20, 0, false},
                       {0, 20, 0, false},  {1, 10, 0, false},  {1, 20, 1, false}, {9, 20, 0, false},
                       {16, 20, 0, false}, {11, 20, 0, false}, {-1, 20, 0, false}};
    Table& calendar = dm_.CalendarTable();
    for (const Case& c : cases) {
        const int id = Entry(order, c.timetype, c.status, c.readOrder, "NULL", "Jobb");
        // The filter narrows the calendar table to the new row, so AddWorkLine sees that entry
        // alone. The first pass opens the table and later passes refresh it.
        ASSERT_TRUE(calendar.SetFilterSql(QStringLiteral("id=%1").arg(id)));
        ASSERT_TRUE(calendar.IsActive() ? calendar.Refresh() : calendar.Open());
        EXPECT_EQ(AddWorkLine(calendar, QStringLiteral("M")), c.taken) << c.timetype << c.status;
        // read_order becomes 1 only when a line was made, and an entry already at 1 keeps it.
        EXPECT_EQ(Of("calendar", id, "read_order"), c.taken || c.readOrder ? "1" : "0");
    }
    // Of the eleven cases, only time types 1 and 3 at status 20 with read_order 0 qualify, so
    // exactly two lines carry the mark.
    EXPECT_EQ(Count("items", "orderid=" + std::to_string(order) + " AND mark='M'"), 2);
}

// "Hent timer fra kalender" takes the open order's hours as lines with the hourly settings,
// then finds none left.
TEST_F(WorkLinesTest, FetchHoursFromCalendar) {
    const int order = OpenNewOrder();
    const int user = Insert("users", "initials,realname", "'OLA','Ola Nordmann'");
    ctx_.config().WriteKey(ConfigStore::StandardSection, QStringLiteral("Arbeid_Timepris"),
                           QStringLiteral("600"));
    // The cost setting is written with a decimal comma and must be read as 350.5.
    ctx_.config().WriteKey(ConfigStore::StandardSection, QStringLiteral("Arbeid_Kostpris"),
                           QStringLiteral("350,5"));
    const int entry = Entry(order, 1, 20, 0, std::to_string(user), "Montering");
    // A user id with no users row leaves the line text as the bare subject, as the check on
    // Rydding shows.
    Entry(order, 3, 20, 0, "999", "Rydding");
    // This entry belongs to another order and must not be fetched.
    Entry(order + 1, 1, 20, 0, "NULL", "Annen ordre");
    ASSERT_TRUE(FetchHoursFromCalendar());
    // The entry's day becomes the product code. The count is 2 + 1 + 0.5 = 3.5 hours and the sum
    // is 600 × 3.5 = 2100.
    EXPECT_EQ(Count("items", "orderid=" + std::to_string(order) +
                                 " AND productcode='04.03.2026' AND producttext='Arbeid (OLA) "
                                 "Montering' AND price=600 AND cost=350.5 AND itemcount=3.5 AND "
                                 "piece='TIM' AND sum=2100"),
              1);
    EXPECT_EQ(Count("items", "producttext='Rydding'"), 1);
    EXPECT_EQ(Of("calendar", entry, "CONCAT(read_order,'/',orderid)"),
              "1/" + std::to_string(order));
    // Both qualifying entries give 2100 each, so the order total is 4200.00.
    EXPECT_EQ(Of("orders", order, "ordertotal"), "4200.00");
    EXPECT_TRUE(prompter_->messages().empty());
    // A second fetch finds every entry already read and tells the user there is nothing to move.
    ASSERT_TRUE(FetchHoursFromCalendar());
    EXPECT_EQ(
        prompter_->messages(),
        std::vector<QString>{QStringLiteral("Hent timer fra kalender: Ingen timer å overføre")});
    // With no open order the fetch still returns true but adds no message.
    dm_.OpenDocuments() = OpenDocumentIds{};
    ASSERT_TRUE(FetchHoursFromCalendar());
    EXPECT_EQ(prompter_->messages().size(), 1u);
}

// "Legg inn timer" starts an entry for the open order in the time window; until that window
// exists, nothing is left behind.
TEST_F(WorkLinesTest, StartHoursEntry) {
    const int order =
        OpenNewOrder("status,projectid,systemid,assetid,companyid", "'Pågående',1,2,3,4");
    // Until CalendarRegDataForm is registered, the command only tells the user and must leave no
    // half-started calendar row.
    ASSERT_TRUE(StartHoursEntry());
    EXPECT_EQ(prompter_->messages(),
              std::vector<QString>{QStringLiteral("Varlokken 6: Kommer i en senere versjon")});
    EXPECT_FALSE(dm_.CalendarTable().IsEditing());
    RegisterWindow(QStringLiteral("CalendarRegDataForm"), this, [](const QString&) {});
    ASSERT_TRUE(StartHoursEntry());
    Table& calendar = dm_.CalendarTable();
    EXPECT_EQ(calendar.State(), DatasetState::Insert);
    ASSERT_TRUE(calendar.Post());
    // The posted entry copies project, system, asset and company from the order, with time type 1
    // and status 20.
    const int id = static_cast<int>(calendar.AsInteger(QStringLiteral("id")));
    EXPECT_EQ(
        Of("calendar", id,
           "CONCAT_WS('/',timetype,orderid,projectid,systemid,assetid,external_company,status)"),
        "1/" + std::to_string(order) + "/1/2/3/4/20");
    // Removes the registration made with this fixture as owner before the fixture goes.
    UnregisterWindow(QStringLiteral("CalendarRegDataForm"), this);
}

}  // namespace
