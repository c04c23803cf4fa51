// The offer list through its own commands: the open offers at the start, the status and
// customer filters, purple declined offers, "Nytt tilbud", the status summary and the related
// list of a company.
#include <QAction>

#include "OrderWindowsFixture.h"
#include "crm/RelatedLists.h"
#include "frame/WindowRegistry.h"
#include "sales/ui/DocumentStatusForm.h"
#include "sales/ui/OfferListForm.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales_ui;

namespace {

// Four offers, one of each status, three on the customer and one on another company; the filters,
// the colours and the summary sums in both tests are read against exactly these rows.
class OfferListFormTest : public OrderWindowsFixture {
  protected:
    void SetUp() override {
        // Kept because the "Kunde" filter and the company's related list are both expected to show
        // the customer's offers alone: 301, 303 and 304.
        customer_ = AddCompany("Nordlys Elektro AS");
        const QString c = QString::number(customer_);
        const QString other = QString::number(AddCompany("Fjordbygg AS"));
        // The totals feed the summary: all four give 1000+2000+500+700 = 4200 without VAT and
        // 4200+1050 = 5250 with it; the customer's three give 1000+500+700 = 2200.
        Exec(
            "INSERT INTO offer (ordernumber, status, companyid, subject, ordertotal, orderVAT, "
            "profit) VALUES ('301', 'Ikke utsendt', " +
            c + ", 'Tavle', 1000, 250, 300), ('302', 'Utsendt', " + other +
            ", 'Bad', 2000, 500, 400), ('303', 'Tilsagn', " + c +
            ", 'Garasje', 500, 125, 100), ('304', 'Avslått', " + c + ", 'Tak', 700, 175, 70)");
        ASSERT_TRUE(dm_.OpenLookups());
    }
    Table& Offers() { return dm_.OfferTable(); }
    // Collects the order numbers in the table's current order and filter; FetchMore runs first so
    // the loop up to FetchedCount covers the whole result and not only a first batch of rows.
    QStringList OfferNumbers() {
        QStringList out;
        Offers().FetchMore(100000);
        for (int i = 0; i < Offers().FetchedCount(); ++i)
            out << Offers().TextAt(i, QStringLiteral("ordernumber"));
        return out;
    }
    // Stops the test with the command's text when the list has no action by that name, instead of
    // calling trigger on a null pointer.
    void Trigger(OfferListForm& list, const QString& command) {
        QAction* action = list.Command(command);
        ASSERT_NE(action, nullptr) << command.toStdString();
        action->trigger();
    }

    int customer_ = 0;
};

TEST_F(OfferListFormTest, FiltersColoursAndSummary) {
    OfferListForm list;
    list.show();
    EXPECT_EQ("TIlbud", list.windowTitle());
    // The open offers by default.
    EXPECT_EQ((QStringList{"301", "302"}), OfferNumbers());
    // Each status command replaces the filter before it rather than adding to it, so every case
    // expects only its own offer, and "Vis alle" comes last so the checks after the loop see all
    // four rows.
    const struct {
        const char* command;
        QStringList numbers;
    } cases[] = {
        {"Ikke utsendt", {"301"}},
        {"Utsendt", {"302"}},
        {"Tilsagn", {"303"}},
        {"Avslått", {"304"}},
        {"Vis alle", {"301", "302", "303", "304"}},
    };
    for (const auto& c : cases) {
        Trigger(list, QString::fromUtf8(c.command));
        EXPECT_EQ(c.numbers, OfferNumbers()) << c.command;
    }
    // Besides the menu, these four commands are expected to have a button of their own.
    for (const char* button : {"Utsendt", "Tilsagn", "Kunde", "Status"})
        EXPECT_NE(nullptr, list.CommandButton(list.Command(QString::fromUtf8(button)))) << button;

    // Declined offers are purple.
    const QStringList numbers = OfferNumbers();
    // Only the row of 304 ("Avslått") is purple; every other row gives an invalid QColor, the
    // list's default text colour.
    for (int row = 0; row < numbers.size(); ++row)
        EXPECT_EQ(numbers[row] == "304" ? QColor(128, 0, 128) : QColor(), list.RowTextColour(row))
            << row;

    // The summary over the offers shown.
    DocumentStatusForm* status = list.statusForm();
    // Recomputed before reading, since the summary counts the rows shown; blanks group the
    // thousands, as in "4 200.00".
    status->Recompute();
    EXPECT_EQ("Tilbudstatus", status->windowTitle());
    EXPECT_EQ("Sum 4 tilbud:", status->CountText());
    EXPECT_EQ("4 200.00", status->TotalText());
    EXPECT_EQ("5 250.00", status->TotalWithVatText());

    // The customer of the current offer, named in the menu.
    ASSERT_TRUE(Offers().Locate("ordernumber", "303"));
    // Called after Locate so that the "Kunde" action takes the name of the company of 303, the
    // offer now current.
    list.UpdateCommands();
    QAction* customer = list.Command("Kunde");
    EXPECT_EQ("Nordlys Elektro AS", customer->text());
    // Filters on that company across all statuses, which is why the declined 304 comes back with
    // 301 and 303.
    customer->trigger();
    EXPECT_EQ((QStringList{"301", "303", "304"}), OfferNumbers());
    status->Recompute();
    EXPECT_EQ("Sum 3 tilbud:", status->CountText());
    EXPECT_EQ("2 200.00", status->TotalText());
}

TEST_F(OfferListFormTest, NewOfferAndTheRelatedListOfACompany) {
    QStringList shown;
    // Registered under the offer window's name, so each showing is recorded in the list with its
    // argument instead of opening a window.
    RegisterWindow(QStringLiteral("OfferDataForm"), this,
                   [&](const QString& argument) { shown << argument; });
    OfferListForm list;
    list.show();
    Trigger(list, "Avslått");
    // Run from a filtered list, "Nytt tilbud" is expected to clear the filter, number the offer
    // one past the highest (304 → 305), write it as "Ikke utsendt" and show the offer window once.
    Trigger(list, "Nytt tilbud");
    EXPECT_EQ(1, shown.size());
    EXPECT_TRUE(Offers().FilterSql().isEmpty());
    EXPECT_EQ("305", Offers().AsString("ordernumber"));
    EXPECT_EQ("Ikke utsendt", Scalar("SELECT status FROM offer WHERE ordernumber='305'"));
    Offers().Cancel();

    // "Vis tilhørende" > "Tilbud" of the company list.
    list.hide();
    // With the list hidden, the company's related list must show it again, filtered to that
    // company.
    EXPECT_TRUE(crm::ShowCompanyRelated(crm::RelatedList::Offers, customer_));
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ((QStringList{"301", "303", "304"}), OfferNumbers());
    UnregisterWindow(QStringLiteral("OfferDataForm"), this);
}

}  // namespace
