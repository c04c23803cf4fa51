// The order list through its own commands: the filters (a search text with a quote, the
// statuses, the customer, the user's own orders), sorting by the shown names' ids, grey
// finished orders, "Ny ordre" under a status filter, "Sett status som Ferdig", the status
// summary, the related list of a company and the read-only caption.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

#include "OrderWindowsFixture.h"
#include "crm/RelatedLists.h"
#include "frame/WindowRegistry.h"
#include "sales/OrderFilters.h"
#include "sales/ui/DocumentStatusForm.h"
#include "sales/ui/OrderListForm.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales_ui;

namespace {

class OrderListFormTest : public OrderWindowsFixture {
  protected:
    // The six orders cover one each of the six statuses, split between customer_ and other_ and
    // between users 7 and 8; every expected list below is read off these rows, so changing a value
    // here changes the cases. The subject 'O''Hara-prosjekt' is an SQL literal with a doubled
    // quote, giving O'Hara-prosjekt, which the search test finds.
    void SetUp() override {
        customer_ = AddCompany("Nordlys Elektro AS");
        other_ = AddCompany("Fjordbygg AS");
        const QString c = QString::number(customer_);
        const QString o = QString::number(other_);
        const QString cols = ", companyid, userid, persons, subject, ordertotal, orderVAT, profit";
        AddOrderWith("1001", "Ikke startet", cols,
                     ", " + c + ", 7, '', 'Ny tavle', 1000, 250, 300");
        AddOrderWith("1002", "Pågående", cols, ", " + o + ", 8, 'KN, PO', 'Bad', 2000, 500, 400");
        AddOrderWith("1003", "Utsatt", cols, ", " + c + ", 8, 'PO', 'O''Hara-prosjekt', 0, 0, 0");
        AddOrderWith("1004", "Ferdig", cols, ", " + o + ", 7, '', 'Garasje', 500, 125, 100");
        AddOrderWith("1005", "Faktura", cols, ", " + c + ", 7, '', 'Takarbeid', 700, 175, 70");
        AddOrderWith("1006", "Kontant", cols, ", " + c + ", 8, 'KN', 'Kasse', 100, 25, 10");
        ASSERT_TRUE(dm_.OpenLookups());
        // The list starts with the open orders, as the program's order table does.
        ASSERT_TRUE(Orders().SetFilterSql(sales::OpenOrdersCondition()));
    }

    // Looks a command up by its menu text and fails the test at once if no action carries that
    // text, since triggering a null action would crash.
    void Trigger(OrderListForm& list, const QString& command) {
        QAction* action = list.Command(command);
        ASSERT_NE(action, nullptr) << command.toStdString();
        action->trigger();
    }

    int customer_ = 0;
    int other_ = 0;
};

TEST_F(OrderListFormTest, FiltersOfTheList) {
    OrderListForm list;
    list.show();
    // The open orders by default.
    EXPECT_EQ(Numbers(), (QStringList{"1001", "1002", "1003"}));
    // Each status command shows only its own order. "Mine involverte" gives the orders of user 7
    // (1001, 1004, 1005) plus those whose persons hold KN (1002, 1006). "Mine " with its trailing
    // space keeps only the open ones of those, 1001 and 1002.
    const struct {
        const char* command;
        QStringList numbers;
    } cases[] = {
        {"Ikke startet", {"1001"}},
        {"Pågående", {"1002"}},
        {"Utsatt", {"1003"}},
        {"Ferdig", {"1004"}},
        {"Faktura", {"1005"}},
        {"Kontant", {"1006"}},
        {"Ikke ferdig", {"1001", "1002", "1003"}},
        {"Mine involverte", {"1001", "1002", "1004", "1005", "1006"}},
        {"Mine ", {"1001", "1002"}},
        {"Vis alle", {"1001", "1002", "1003", "1004", "1005", "1006"}},
    };
    for (const auto& c : cases) {
        Trigger(list, QString::fromUtf8(c.command));
        EXPECT_EQ(Numbers(), c.numbers) << c.command;
    }

    // The search text reaches the server quoted: a quote matches itself.
    prompter_->Input(QStringLiteral("O'Hara"));
    Trigger(list, "Filtrer etter ...");
    EXPECT_EQ(Numbers(), QStringList{"1003"});
    // "100" is part of every order number, so the plain "Filter" command matches all six rows.
    prompter_->Input(QStringLiteral("100"));
    Trigger(list, "Filter");
    EXPECT_EQ(Numbers().size(), 6);
    // A text shaped like an SQL condition is matched literally: no row holds it, so the list is
    // empty, and no error message is shown.
    prompter_->Input(QStringLiteral("x' OR '1'='1"));
    Trigger(list, "Filtrer etter ...");
    EXPECT_TRUE(Numbers().isEmpty());
    EXPECT_TRUE(prompter_->messages().empty());

    // The customer of the current order, named in the menu.
    Trigger(list, "Vis alle");
    // UpdateCommands runs after the cursor moves so the "Kunde" text is taken from the current
    // row. Triggering it then lists other_'s orders whatever their status: 1002 and 1004.
    ASSERT_TRUE(Orders().Locate("ordernumber", "1002"));
    list.UpdateCommands();
    QAction* customer = list.Command("Kunde");
    EXPECT_EQ(customer->text(), "Fjordbygg AS");
    customer->trigger();
    EXPECT_EQ(Numbers(), (QStringList{"1002", "1004"}));
    EXPECT_NE(list.CommandButton(list.Command("Ferdig")), nullptr);
    EXPECT_EQ(list.CommandButton(list.Command("Ferdig"))->toolTip(),
              "Ferdige ordrer klar til fakturering");
}

// Sorting on a shown name sorts the table by the id column behind it. Sorting the same column a
// second time turns the order to DESC: ordertotal was asked for last in the loop, so the next
// request gives DESC, and 2000 (order 1002) comes first.
TEST_F(OrderListFormTest, SortsByTheIdsOfNamesAndGreysFinished) {
    OrderListForm list;
    list.show();
    Trigger(list, "Vis alle");
    const struct {
        const char* field;
        const char* order;
    } cases[] = {{"companyname", "companyid"},
                 {"contact_int", "userid"},
                 {"contact_ex", "external_contact"},
                 {"ordertotal", "ordertotal"}};
    for (const auto& c : cases) {
        list.model()->RequestSort(list.model()->ColumnOf(QString::fromUtf8(c.field)));
        EXPECT_EQ(Orders().Order(), c.order);
    }
    list.model()->RequestSort(list.model()->ColumnOf("ordertotal"));
    EXPECT_EQ(Orders().Order(), "ordertotal DESC");
    EXPECT_EQ(Numbers().first(), "1002");

    // Only the "Ferdig" order 1004 gets a text colour. "Faktura" and "Kontant", though also past
    // open, keep the default.
    list.model()->RequestSort(list.model()->ColumnOf("ordernumber"));
    const QStringList numbers = Numbers();
    for (int row = 0; row < numbers.size(); ++row)
        EXPECT_EQ(list.RowTextColour(row).isValid(), numbers[row] == "1004") << row;
}

// The registered OrderDataForm only counts how often it is shown. "Ny ordre" under the "Kontant"
// filter drops the filter, adds 1007 (one past the highest, 1006) as "Ikke startet", shows all
// seven rows, and leaves the row in edit.
TEST_F(OrderListFormTest, NewOrderUnderAStatusFilterShowsAllAndANumberedOrder) {
    int shown = 0;
    RegisterWindow(QStringLiteral("OrderDataForm"), [&](const QString&) { ++shown; });
    OrderListForm list;
    list.show();
    Trigger(list, "Kontant");
    ASSERT_EQ(Numbers(), QStringList{"1006"});
    Trigger(list, "Ny ordre");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Orders().FilterSql().isEmpty());
    EXPECT_EQ(Orders().AsString("ordernumber"), "1007");
    EXPECT_EQ(Scalar("SELECT status FROM orders WHERE ordernumber='1007'"), "Ikke startet");
    EXPECT_EQ(Numbers().size(), 7);
    EXPECT_TRUE(Orders().IsEditing());
    Orders().Cancel();

    // The main window's "Ny ordre" asks the list by name.
    EXPECT_TRUE(ShowWindow(QStringLiteral("OrderListForm"), QStringLiteral("new")));
    EXPECT_EQ(shown, 2);
    // ordernumber+0 makes the maximum numeric, so the opening by name has added 1008 after 1007.
    EXPECT_EQ(Scalar("SELECT MAX(ordernumber+0) FROM orders"), "1008");
    Orders().Cancel();

    // "Rediger" shows the order window; "Slett" asks first.
    Trigger(list, "Rediger");
    EXPECT_EQ(shown, 3);
    ASSERT_TRUE(Orders().Locate("ordernumber", "1008"));
    // The queued yes answers the confirmation "Slett" asks for; without it the row would stay.
    prompter_->Yes();
    Trigger(list, "Slett");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM orders WHERE ordernumber='1008'"), "0");
    // The stub's lambda holds the local shown by reference, so it is replaced with an empty one
    // before shown goes out of scope.
    RegisterWindow(QStringLiteral("OrderDataForm"), {});
}

TEST_F(OrderListFormTest, SetFinishedStatusSummaryAndRelatedList) {
    OrderListForm list;
    list.show();
    ASSERT_TRUE(Orders().Locate("ordernumber", "1002"));
    Trigger(list, "Sett status som Ferdig");
    EXPECT_EQ(Scalar("SELECT status FROM orders WHERE ordernumber='1002'"), "Ferdig");

    // The summary over the orders the list shows.
    Trigger(list, "Vis alle");
    // Recompute is called after every filter change so the texts match the rows now shown. Over
    // all six orders: total 1000+2000+0+500+700+100 = 4300, with VAT 4300+1075 = 5375, profit 880,
    // and 880/4300 = 20.47%.
    DocumentStatusForm* status = list.statusForm();
    status->Recompute();
    EXPECT_EQ(status->CountText(), "Sum 6 ordrer:");
    EXPECT_EQ(status->TotalText(), "4 300.00");
    EXPECT_EQ(status->TotalWithVatText(), "5 375.00");
    EXPECT_EQ(status->ProfitText(), "880.00");
    EXPECT_EQ(status->ProfitPercentText(), "20.47%");
    // Order 1003 alone has a zero total, and the percent then reads 0.00% rather than failing on
    // the division.
    Trigger(list, "Utsatt");
    status->Recompute();
    EXPECT_EQ(status->CountText(), "Sum 1 ordrer:");
    EXPECT_EQ(status->TotalText(), "0.00");
    EXPECT_EQ(status->ProfitPercentText(), "0.00%");

    // "Vis tilhørende" > "Ordrer" of the company list.
    list.hide();
    // The related list shows the hidden window again and lists every order of customer_, not only
    // the open ones.
    EXPECT_TRUE(crm::ShowCompanyRelated(crm::RelatedList::Orders, customer_));
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(Numbers(), (QStringList{"1001", "1003", "1005", "1006"}));
}

TEST_F(OrderListFormTest, ShortcutsOfTheCommands) {
    OrderListForm list;
    const struct {
        const char* command;
        const char* key;
    } keys[] = {{"Ny ordre", "Ctrl+N"}, {"Rediger", "Ctrl+Return"},
                {"Slett", "Ctrl+Del"},  {"Oppdater", "F5"},
                {"Utskrift", "Ctrl+P"}, {"Filtrer etter ...", "Ctrl+F"},
                {"Vis alle", "Ctrl+A"}, {"Ferdig", ""}};
    for (const auto& k : keys) {
        QAction* action = list.Command(QString::fromUtf8(k.command));
        ASSERT_NE(action, nullptr) << k.command;
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(k.key))) << k.command;
    }
}

TEST_F(OrderListFormTest, ReadOnlyWithoutTheWriteRight) {
    // With only read access the caption says so and the changing commands are disabled, but the
    // list still loads its three open orders.
    SetRights("orders=R;\r\n");
    OrderListForm list;
    list.show();
    EXPECT_EQ(list.windowTitle(), "Ordrer (skrivebeskyttet)");
    EXPECT_FALSE(list.Command("Ny ordre")->isEnabled());
    EXPECT_FALSE(list.Command("Slett")->isEnabled());
    EXPECT_FALSE(list.Command("Sett status som Ferdig")->isEnabled());
    EXPECT_EQ(Numbers().size(), 3);
}

}  // namespace
