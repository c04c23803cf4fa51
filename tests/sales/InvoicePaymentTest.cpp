// Paying an invoice: the proposed entry, a partial and a full payment, and the payments
// refused or asked about.
#include "SalesFixture.h"
#include "accounts/AccountsModule.h"
#include "sales/InvoicePayment.h"

using namespace accounts;

namespace {

// Bank account 1920 and receivables account 1500 are set before each test, so a payment goes from
// 1500 to 1920.
class InvoicePaymentTest : public SalesFixture {
  protected:
    InvoicePaymentTest() {
        ctx_.config().WriteKey("STANDARD", "PosteringKontoBank", "1920");
        ctx_.config().WriteKey("STANDARD", "PosteringKontoFordring", "1500");
    }
    // Invoice 2001 of company 5 for 1000 with 250 VAT, due 2026-02-01, opened as the current
    // invoice that ProposePayment and PayInvoice act on; more and moreValues are appended as they
    // are, so they must start with a comma.
    int ShowInvoice(const std::string& status = "Fakturert", const std::string& more = "",
                    const std::string& moreValues = "") {
        const int id = Insert("invoice",
                              "ordernumber,companyid,status,ordertotal,orderVAT,vatcode,"
                              "paymentdate" +
                                  more,
                              "'2001',5,'" + status + "',1000,250,0,'2026-02-01'" + moreValues);
        Open(DocumentKind::Invoice, id);
        return id;
    }
    // Starts from the proposal, replaces its sum, takes the VAT as the invoice's share of that sum
    // and fixes the date at 2026-03-05.
    EntryValues Payment(const char* sum) {
        Result<EntryValues> p = ProposePayment();
        EXPECT_TRUE(p) << p.error().Message().toStdString();
        p->sum = Decimal::FromText(QString::fromLatin1(sum));
        p->vatsum = DueOf(dm_.InvoiceTable()).VatOf(p->sum);
        p->date = QDate(2026, 3, 5);
        return *p;
    }
    std::string Invoice(int id) const {
        return Of("invoice", id, "CONCAT_WS('|', status, payd, sum_paid, paymentdate)");
    }
};

// With 1000 due and 250 VAT, 100 has 25 VAT; 666.67 is exactly what is left after 333.33, and its
// VAT is 166.67. A default due yields zero VAT.
TEST(InvoiceDue, TheVatOfAPaymentIsItsShareAndTheRestTakesWhatIsLeft) {
    const InvoiceDue d{Decimal::FromText(u"1000"), Decimal::FromText(u"250"),
                       Decimal::FromText(u"333.33")};
    EXPECT_EQ(Decimal::FromText(u"166.67"), d.VatOf(Decimal::FromText(u"666.67")));
    EXPECT_EQ(Decimal::FromText(u"25"), d.VatOf(Decimal::FromText(u"100")));
    EXPECT_EQ(Decimal(), InvoiceDue{}.VatOf(Decimal::FromText(u"5")));
}

TEST_F(InvoicePaymentTest, APartialThenAFullPayment) {
    const int id = ShowInvoice();
    const Result<EntryValues> proposed = ProposePayment();
    ASSERT_TRUE(proposed);
    // The first proposal pays all that is due today, from receivables to bank, with the invoice
    // number and company copied.
    EXPECT_EQ(QDate::currentDate(), proposed->date);
    EXPECT_EQ(Decimal::FromInteger(1000), proposed->sum);
    EXPECT_EQ(Decimal::FromInteger(250), proposed->vatsum);
    EXPECT_EQ(1500, proposed->fromAccount);
    EXPECT_EQ(1920, proposed->toAccount);
    EXPECT_EQ("Betaling faktura 2001", proposed->text);
    EXPECT_EQ("2001", proposed->invoiceNo);
    EXPECT_EQ(5, proposed->companyId);

    ASSERT_TRUE(PayInvoice(Payment("400")));
    // A partial payment keeps the status, payd 0 and the due date, and only raises sum_paid.
    EXPECT_EQ("Fakturert|0|400|2026-02-01", Invoice(id)) << "open, still due on its date";
    EXPECT_EQ(Decimal::FromInteger(600), ProposePayment()->sum) << "the rest";
    // The rest is 600, with VAT 600 x 250 / 1000 = 150.
    EXPECT_EQ(Decimal::FromInteger(150), ProposePayment()->vatsum);

    ASSERT_TRUE(PayInvoice(Payment("600")));
    // The full payment marks the invoice paid and sets paymentdate to the payment's date.
    EXPECT_EQ("Betalt|1|1000|2026-03-05", Invoice(id));
    // Both payments are booked as separate entries, 400/100 and 600/150, in order.
    EXPECT_EQ(
        "1500|1920|400.00|100.00|Betaling faktura 2001 ; 1500|1920|600.00|150.00|Betaling faktura "
        "2001",
        db_.Scalar("SELECT GROUP_CONCAT(CONCAT_WS('|', from_account, to_account, sum, "
                   "vatsum, entrytext) ORDER BY entryno SEPARATOR ' ; ') FROM entries"));
    EXPECT_EQ("Betalt", dm_.InvoiceTable().AsString("status")) << "read again";
    EXPECT_TRUE(prompter_->events().empty());
}

TEST_F(InvoicePaymentTest, AFixedPriceIsWhatIsDue) {
    // The fixed price of 1200 replaces the total of 1000 as what is due, so a payment of 1000
    // leaves the invoice open.
    const int id = ShowInvoice("Purring", ",pricelock,lockedprice", ",1,1200");
    EXPECT_EQ(Decimal::FromInteger(1200), ProposePayment()->sum);
    ASSERT_TRUE(PayInvoice(Payment("1000")));
    EXPECT_EQ("Purring|0|1000|2026-02-01", Invoice(id));
}

TEST_F(InvoicePaymentTest, RefusedPaymentsWriteNothing) {
    // Each refusal shows exactly one message and books nothing: a zero or negative sum, no
    // account, an invoice not approved ("Ikke fakturert" or "Forfalt"), or one already paid.
    const struct {
        const char* status;
        int payd;
        const char* sum;
        int toAccount;
        const char* message;
    } cases[] = {
        {"Fakturert", 0, "0", 1920, "kan ikke være 0"},
        {"Fakturert", 0, "-100", 1920, "kan ikke være negativt"},
        {"Fakturert", 0, "100", 0, "Velg kontoene"},
        {"Ikke fakturert", 0, "100", 1920, "må godkjennes"},
        {"Forfalt", 0, "100", 1920, "må godkjennes"},
        {"Betalt", 1, "100", 1920, "allerede betalt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.sum);
        const int id = ShowInvoice(c.status, ",payd", "," + std::to_string(c.payd));
        EntryValues p = Payment(c.sum);
        p.toAccount = c.toAccount;
        prompter_->ClearEvents();
        EXPECT_FALSE(PayInvoice(p));
        ASSERT_EQ(1u, prompter_->messages().size());
        EXPECT_TRUE(prompter_->messages()[0].contains(c.message))
            << prompter_->messages()[0].toStdString();
        EXPECT_EQ(0, Count("entries"));
        EXPECT_EQ("0", Of("invoice", id, "sum_paid"));
    }
    // Without a bank account no proposal can be made, and the error names the missing key.
    ctx_.config().WriteKey("STANDARD", "PosteringKontoBank", "");
    const Result<EntryValues> unset = ProposePayment();
    ASSERT_FALSE(unset);
    EXPECT_TRUE(unset.error().text.contains("PosteringKontoBank"));
}

TEST_F(InvoicePaymentTest, MoreThanIsDueIsAskedFirst) {
    const int id = ShowInvoice();
    // Declining the question fails the payment with an empty error text, so nothing beyond the
    // question is shown and nothing is booked.
    prompter_->No();
    const Status declined = PayInvoice(Payment("1200"));
    EXPECT_FALSE(declined);
    EXPECT_TRUE(declined.error().text.isEmpty());
    EXPECT_EQ(0, Count("entries"));
    EXPECT_EQ("Beløpet er større enn det som gjenstår å betale (1 000,00). Registrere likevel?",
              prompter_->events().back().text);
    // Accepting pays 1200, more than the 1000 due, and the invoice is marked paid with sum_paid
    // 1200.
    prompter_->Yes();
    ASSERT_TRUE(PayInvoice(Payment("1200")));
    EXPECT_EQ("Betalt|1|1200|2026-03-05", Invoice(id));
}

}  // namespace
