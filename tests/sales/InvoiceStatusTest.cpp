// The statuses of an invoice: which count as posted, the credit note (asked first, undone with
// the edit), "Merk som kreditert" and the deletion rule.
#include "SalesFixture.h"
#include "sales/DocumentTotals.h"
#include "sales/InvoiceRules.h"
#include "sales/InvoiceStatus.h"

namespace {

class InvoiceStatusTest : public SalesFixture {
  protected:
    InvoiceStatusTest() {
        id_ = Insert("invoice", "ordernumber,status", "'501','Ikke fakturert'");
        AddLine("invoiceid", id_, "A", 100, 2);
        AddLine("invoiceid", id_, "B", 50, -1);
        AddLine("orderid", 9, "C", 10, 3);  // another document's line
        Open(DocumentKind::Invoice, id_);
        EXPECT_TRUE(UpdateDocumentTotals(DocumentKind::Invoice));
    }
    std::string Counts() const {
        return db_.Scalar("SELECT GROUP_CONCAT(itemcount ORDER BY id) FROM items");
    }
    Table& Invoices() { return dm_.InvoiceTable(); }
    int id_ = 0;
};

TEST(InvoicePosted, ByStatusAndPaidFlag) {
    const struct {
        const char* status;
        int payd;
        bool posted;
    } cases[] = {
        {"Ikke fakturert", 0, false}, {"Forfalt", 0, false},   {"Feil", 0, false},
        {"Kreditnota", 0, false},     {"Kreditnota", 1, true}, {"Fakturert", 0, true},
        {"Betalt", 1, true},          {"Purring", 0, true},    {"Kreditert", 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.posted, IsInvoicePosted(c.status, c.payd)) << c.status << " " << c.payd;
    EXPECT_EQ(8, InvoiceStatuses().size());
    EXPECT_EQ("Kreditnota", InvoiceStatuses()[6]);
}

// "Kreditnota" asks first; yes negates the positive quantities at once, cancelling the edit
// gives them back, saving keeps them; picking it again changes nothing.
TEST_F(InvoiceStatusTest, ACreditNoteIsAskedAndUndoneWithTheEdit) {
    prompter_->No();
    ASSERT_TRUE(ChangeInvoiceStatus("Kreditnota", "Ikke fakturert"));
    EXPECT_EQ("Gjør fakturaen om til kreditnota?", prompter_->events().back().text);
    EXPECT_EQ("Ikke fakturert", Invoices().AsString("status"));
    EXPECT_EQ("2,-1,3", Counts());

    prompter_->Yes();
    ASSERT_TRUE(ChangeInvoiceStatus("Kreditnota", "Ikke fakturert"));
    EXPECT_EQ("-2,-1,3", Counts());
    EXPECT_EQ("Kreditnota", Invoices().AsString("status"));
    EXPECT_EQ("150.00", Of("invoice", id_, "ordertotal")) << "not yet saved";
    EXPECT_EQ(Decimal::FromInteger(-250),
              ComputeTotals(DocumentKind::Invoice, Items(), Invoices()).total)
        << "the lines show it";
    Invoices().Cancel();
    EXPECT_EQ("2,-1,3", Counts());
    EXPECT_EQ("Ikke fakturert", Of("invoice", id_, "status"));
    EXPECT_EQ("150.00", Of("invoice", id_, "ordertotal"));

    // Another status picked in the same edit undoes it as well.
    prompter_->Yes();
    ASSERT_TRUE(ChangeInvoiceStatus("Kreditnota", "Ikke fakturert"));
    ASSERT_TRUE(ChangeInvoiceStatus("Feil", "Kreditnota"));
    EXPECT_EQ("2,-1,3", Counts());
    EXPECT_EQ("Feil", Invoices().AsString("status"));
    Invoices().Cancel();

    prompter_->Yes();
    ASSERT_TRUE(ChangeInvoiceStatus("Kreditnota", "Ikke fakturert"));
    ASSERT_TRUE(Invoices().Post());
    ASSERT_TRUE(UpdateDocumentTotals(DocumentKind::Invoice));  // as the window's save does
    Invoices().Cancel();                                       // nothing left to undo
    EXPECT_EQ("-2,-1,3", Counts());
    EXPECT_EQ("Kreditnota", Of("invoice", id_, "status"));
    EXPECT_EQ("-250.00", Of("invoice", id_, "ordertotal"));
    ASSERT_TRUE(ChangeInvoiceStatus("Kreditnota", "Kreditnota"));
    EXPECT_EQ("-2,-1,3", Counts()) << "again: no question, no change";
}

TEST_F(InvoiceStatusTest, MarkAsCreditedAsksThenSetsStatusAndPaid) {
    prompter_->No();
    ASSERT_TRUE(MarkInvoiceCredited());
    EXPECT_EQ("Ikke fakturert", Of("invoice", id_, "status"));
    prompter_->Yes();
    ASSERT_TRUE(MarkInvoiceCredited());
    EXPECT_EQ("Vil du merke denne som kreditert?", prompter_->events().back().text);
    EXPECT_EQ("Kreditert", Of("invoice", id_, "status"));
    EXPECT_EQ("1", Of("invoice", id_, "payd"));
}

// A posted invoice is never deleted, whatever it moved on to; any other is after a yes, and
// its lines stay.
TEST_F(InvoiceStatusTest, PostedInvoicesAreNotDeleted) {
    const struct {
        const char* status;
        int payd;
        bool deleted;
    } cases[] = {
        {"Fakturert", 0, false}, {"Betalt", 1, false},     {"Purring", 0, false},
        {"Kreditert", 1, false}, {"Kreditnota", 1, false}, {"Kreditnota", 0, true},
        {"Forfalt", 0, true},    {"Feil", 0, true},        {"Ikke fakturert", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const int id = Insert("invoice", "status,payd",
                              std::string("'") + c.status + "'," + std::to_string(c.payd));
        ASSERT_TRUE(Invoices().Refresh());
        ASSERT_TRUE(Invoices().Locate("id", id));
        prompter_->ClearEvents();
        if (c.deleted) prompter_->No();
        const Status refused = Invoices().Delete();
        EXPECT_FALSE(refused);
        EXPECT_EQ(1, Count("invoice", "id=" + std::to_string(id)));
        if (!c.deleted) {
            EXPECT_TRUE(refused.error().text.contains("kan ikke slettes"));
            EXPECT_TRUE(prompter_->events().empty()) << "refused before any question";
            continue;
        }
        ASSERT_EQ(1u, prompter_->events().size());
        EXPECT_EQ("Slette denne fakturaen?", prompter_->events()[0].text);
        prompter_->Yes();
        EXPECT_TRUE(Invoices().Delete());
        EXPECT_EQ(0, Count("invoice", "id=" + std::to_string(id)));
    }
    ASSERT_TRUE(Invoices().Locate("id", id_));
    prompter_->Yes();
    ASSERT_TRUE(Invoices().Delete());
    EXPECT_EQ(2, Count("items", "invoiceid=" + std::to_string(id_))) << "the lines stay";
}

}  // namespace

namespace {

// The statuses set by approval, payment, reminder and "Merk som kreditert" cannot be picked by
// hand: the invoice keeps its status and the user is told what sets it.
TEST_F(InvoiceStatusTest, StatusesOfWhatHappenedAreNotPickedByHand) {
    for (const char* status : {"Fakturert", "Betalt", "Purring", "Kreditert"}) {
        SCOPED_TRACE(status);
        prompter_->ClearEvents();
        EXPECT_FALSE(ChangeInvoiceStatus(status, "Ikke fakturert"));
        EXPECT_EQ("Ikke fakturert", Invoices().AsString("status"));
        ASSERT_EQ(1u, prompter_->messages().size());
        EXPECT_TRUE(prompter_->messages().front().contains(status));
    }
    ASSERT_TRUE(ChangeInvoiceStatus("Feil", "Ikke fakturert"));
    EXPECT_EQ("Feil", Invoices().AsString("status"));
}

}  // namespace
