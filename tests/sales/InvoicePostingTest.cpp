// Approving an invoice: its entries (one per VAT rate with the invoice's own VAT, the fixed
// price, a credit note, nothing to book), then its status, all or nothing, never twice.
#include <QThread>
#include <thread>

#include "SalesFixture.h"
#include "accounts/AccountsModule.h"
#include "sales/InvoicePosting.h"
#include "sales/InvoiceStatus.h"

using namespace accounts;

namespace {

// Sets the two posting accounts that every approval in these tests needs: each expected entry
// reads from account 3000 to account 1500.
class InvoicePostingTest : public SalesFixture {
  protected:
    InvoicePostingTest() {
        ctx_.config().WriteKey("STANDARD", "PosteringKontoFaktura", "3000");
        ctx_.config().WriteKey("STANDARD", "PosteringKontoFordring", "1500");
    }
    // An invoice with the given columns, shown as its window shows it.
    int OpenInvoice(const std::string& columns, const std::string& values) {
        // Every invoice shares order number 1007, company 5, subject Tak, department Service,
        // project 3, systemid 4 and asset 6. The entry checks rely on these values, and systemid
        // shows up as the entry's subprojectid.
        const int id = Insert("invoice",
                              "ordernumber,companyid,subject,department,projectid,systemid,"
                              "assetid," +
                                  columns,
                              "'1007',5,'Tak','Service',3,4,6," + values);
        return id;
    }
    void Show(int id) { Open(DocumentKind::Invoice, id); }
    // Joins every entry row in entryno order into one string. Fields are separated by '|' and rows
    // by ' ; ', so a whole posting can be compared at once.
    std::string Entries() const {
        return db_.Scalar(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', entryno, from_account, to_account, sum, vatsum, "
            "vatcode) ORDER BY entryno SEPARATOR ' ; ') FROM entries");
    }
    Table& Invoices() { return dm_.InvoiceTable(); }

    AccountsModule accounts_{dm_};
};

TEST_F(InvoicePostingTest, OneEntryPerVatRateThenTheStatus) {
    const int id = OpenInvoice("status,orderVAT", "'Ikke fakturert',0");
    AddLine("invoiceid", id, "A", 100, 2, "VATcode", "0");
    AddLine("invoiceid", id, "B", 50, 1, "VATcode", "1");
    AddLine("invoiceid", id, "C", 10, 3, "VATcode", "0");
    AddLine("invoiceid", id, "D", 20, 1, "VATcode", "4");
    Show(id);  // the stored totals are stale: approval brings them up to date
    const auto written = PostInvoice();
    ASSERT_TRUE(written) << written.error().Message().toStdString();
    ASSERT_EQ(3u, written->size());
    // The lines are grouped by VAT code. Code 0 is A 100x2 plus C 10x3 = 230, with 25% VAT =
    // 57.50. Code 1 is B 50 with 15% VAT = 7.50. Code 4 is D 20 with no VAT. Entries are numbered
    // 1 to 3 in code order.
    EXPECT_EQ("1|3000|1500|230.00|57.50|0 ; 2|3000|1500|50.00|7.50|1 ; 3|3000|1500|20.00|0.00|4",
              Entries());
    EXPECT_EQ(
        QDate::currentDate().toString(Qt::ISODate).toStdString() + "|5|Tak|1007|Service|3|4|6",
        db_.Scalar("SELECT DISTINCT CONCAT_WS('|', entrydate, companyid, entrytext, "
                   "invoiceno, department, projectid, subprojectid, assetid) FROM entries"));
    EXPECT_EQ("Fakturert", Of("invoice", id, "status"));
    // Total 230 + 50 + 20 = 300, VAT 57.50 + 7.50 + 0 = 65.
    EXPECT_EQ("300.00|65.00", Of("invoice", id, "CONCAT_WS('|', ordertotal, orderVAT)"));
    EXPECT_EQ("Fakturert", Invoices().AsString("status"));
    // A plain approval shows no question and no message.
    EXPECT_TRUE(prompter_->events().empty());
}

TEST_F(InvoicePostingTest, FixedPriceCreditNoteAndNothingToBook) {
    // Entries are not cleared between cases and all invoices carry number 1007, so entryno runs 1
    // to 4 across the four cases.
    const struct {
        const char* name;
        std::string columns, values;
        double price, count;  // a line, when count is not 0
        const char* entries;
        const char* statusAndPaid;
    } cases[] = {
        {"fixed price", "status,pricelock,lockedprice,vatcode", "'Ikke fakturert',1,400,2", 100, 3,
         "1|3000|1500|400.00|48.00|2", "Fakturert|0"},
        {"credit note", "status", "'Kreditnota'", 100, -2, "2|3000|1500|-200.00|-50.00|0",
         "Kreditnota|1"},
        {"fixed-price credit note", "status,pricelock,lockedprice,vatcode", "'Kreditnota',1,400,0",
         100, -3, "3|3000|1500|-400.00|-100.00|0", "Kreditnota|1"},
        {"no lines", "status,vatcode", "'Feil',3", 0, 0, "4|3000|1500|0.00|0.00|3", "Fakturert|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = OpenInvoice(c.columns, c.values);
        if (c.count != 0) AddLine("invoiceid", id, "A", c.price, c.count);
        Show(id);
        ASSERT_TRUE(PostInvoice());
        EXPECT_EQ(c.entries, db_.Scalar("SELECT CONCAT_WS('|', entryno, from_account, to_account, "
                                        "sum, vatsum, vatcode) FROM entries WHERE invoiceno='1007' "
                                        "ORDER BY entryno DESC LIMIT 1"));
        EXPECT_EQ(c.statusAndPaid, Of("invoice", id, "CONCAT_WS('|', status, payd)"));
    }
}

// Approving again, a missing posting setting or a failure on the way writes nothing.
TEST_F(InvoicePostingTest, RefusalsAndFailuresWriteNothing) {
    // Each status with its payd flag counts as already posted, so approval is refused with one
    // message.
    const struct {
        const char* status;
        int payd;
    } posted[] = {{"Fakturert", 0}, {"Betalt", 1}, {"Purring", 0}, {"Kreditnota", 1}};
    for (const auto& p : posted) {
        SCOPED_TRACE(p.status);
        Show(OpenInvoice("status,payd",
                         std::string("'") + p.status + "'," + std::to_string(p.payd)));
        prompter_->ClearEvents();
        EXPECT_FALSE(PostInvoice());
        ASSERT_EQ(1u, prompter_->messages().size());
        EXPECT_TRUE(prompter_->messages()[0].contains("allerede godkjent"));
    }

    const int id = OpenInvoice("status", "'Ikke fakturert'");
    AddLine("invoiceid", id, "A", 100, 1);
    Show(id);
    // With the receivables account blank, approval stops with a message that names the missing
    // key.
    ctx_.config().WriteKey("STANDARD", "PosteringKontoFordring", "");
    prompter_->ClearEvents();
    EXPECT_FALSE(PostInvoice());
    ASSERT_EQ(1u, prompter_->messages().size());
    EXPECT_TRUE(prompter_->messages()[0].contains("PosteringKontoFordring"));

    ctx_.config().WriteKey("STANDARD", "PosteringKontoFordring", "1500");
    // The trigger makes the invoice UPDATE fail. The checks below then show that no transaction
    // stays open and that neither the entries nor the status survive the failure.
    Exec(
        "CREATE TRIGGER refused BEFORE UPDATE ON invoice FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Fakturaen er sperret'");
    prompter_->ClearEvents();
    EXPECT_FALSE(PostInvoice());
    ASSERT_EQ(1u, prompter_->messages().size());
    EXPECT_TRUE(prompter_->messages()[0].contains("Fakturaen er sperret"));
    EXPECT_FALSE(dm_.connection().InTransaction());
    EXPECT_EQ("Ikke fakturert", Invoices().AsString("status"));
    EXPECT_EQ(0, Count("entries"));
    EXPECT_EQ("Ikke fakturert", Of("invoice", id, "status"));

    Exec("DROP TRIGGER refused");
    // One line of 100 at code 0 gives 25 VAT.
    ASSERT_TRUE(PostInvoice());
    EXPECT_EQ("1|3000|1500|100.00|25.00|0", Entries()) << "the first number was not used up";
}

// Another workstation approving the same invoice at the same moment: it is posted once.
TEST_F(InvoicePostingTest, TwoWorkstationsPostOnce) {
    if (testsupport::OnTestCluster())
        GTEST_SKIP()
            << "one server's row locks; on a cluster the nodes meet at commit (ClusterTest)";
    const int id = OpenInvoice("status", "'Ikke fakturert'");
    AddLine("invoiceid", id, "A", 100, 1);
    Show(id);
    // A second connection inserts entry 1 and marks the invoice Fakturert inside an open
    // transaction, so it holds the invoice row's lock.
    Connection other;
    ASSERT_TRUE(other.Connect(Params()));
    ASSERT_TRUE(other.Begin());
    ASSERT_TRUE(other.Exec("INSERT INTO entries (entryno, sum) VALUES (1, 100)"));
    ASSERT_TRUE(other.Exec(QString("UPDATE invoice SET status='Fakturert' WHERE id=%1").arg(id)));
    // The other connection commits after 300 ms. PostInvoice is expected to block on the lock
    // until then, and then to see Fakturert and refuse.
    std::thread second([&] {
        QThread::msleep(300);  // this approval waits for the other's row lock meanwhile
        EXPECT_TRUE(other.Commit());
    });
    EXPECT_FALSE(PostInvoice());
    second.join();
    ASSERT_EQ(1u, prompter_->messages().size());
    EXPECT_TRUE(prompter_->messages()[0].contains("allerede godkjent"));
    // Only the other connection's entry exists.
    EXPECT_EQ(1, Count("entries"));
    EXPECT_EQ("Fakturert", Invoices().AsString("status")) << "read again";
}

}  // namespace
