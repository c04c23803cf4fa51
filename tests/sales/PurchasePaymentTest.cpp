#include "SalesFixture.h"
#include "sales/DocumentTotals.h"
#include "sales/PurchaseOrderStatus.h"
#include "sales/PurchasePayment.h"

namespace {

class PurchasePaymentTest : public SalesFixture {
  protected:
    // A purchase order of 1000 at cost whose line has VAT code 0, from a vendor, with the
    // posting settings of the bank and the purchases.
    void SetUp() override {
        vendor_ = Insert("company", "companyname", "'Rørgrossisten AS'");
        po_ = Insert("po", "status,ordernumber,companyid,vatcode",
                     "'Faktura inn','31'," + std::to_string(vendor_) + ",0");
        AddLine("poid", po_, "RØR", 100, 10, "cost,sumcost,VATcode", "100,1000,0");
        Open(DocumentKind::PurchaseOrder, po_);
        ASSERT_TRUE(UpdateDocumentTotals(DocumentKind::PurchaseOrder));
        SetSetting("PosteringKontoBank", "1920");
        SetSetting("PosteringKontoInnkjøp", "4000");
    }
    void SetSetting(const QString& key, const QString& value) {
        ctx_.config().WriteKey(ConfigStore::StandardSection, key, value);
    }
    Table& Po() { return dm_.POTable(); }

    int vendor_ = 0, po_ = 0;
};

// The entry starts from the purchase order: its cost sum, its own VAT, the vendor and the
// posting accounts; "Godkjenn betaling" writes it with the status "Betalt", once.
TEST_F(PurchasePaymentTest, PrefilledEntryIsWrittenWithTheStatusOnce) {
    const Result<accounts::EntryValues> entry = PurchasePaymentEntry();
    ASSERT_TRUE(entry) << entry.error().Message().toStdString();
    EXPECT_EQ(entry->sum, Decimal::FromInteger(1000));
    EXPECT_EQ(entry->vatsum, Decimal::FromInteger(250));
    EXPECT_EQ(PaymentWithVat(*entry), Decimal::FromInteger(1250));
    EXPECT_EQ(entry->date, QDate::currentDate());
    EXPECT_EQ(entry->companyId, vendor_);
    EXPECT_EQ(entry->fromAccount, 1920);
    EXPECT_EQ(entry->toAccount, 4000);
    EXPECT_EQ(entry->text, QStringLiteral("Betaling innkjøp 31"));

    accounts::EntryValues typed = *entry;
    typed.invoiceNo = QStringLiteral("F-77");
    ASSERT_TRUE(PayPurchaseOrder(typed));
    EXPECT_EQ(Of("entries", std::stoi(db_.Scalar("SELECT MAX(id) FROM entries")),
                 "CONCAT_WS('|',sum,vatsum,from_account,to_account,companyid,invoiceno,entrytext)"),
              "1000.00|250.00|1920|4000|" + std::to_string(vendor_) + "|F-77|Betaling innkjøp 31");
    EXPECT_EQ(Of("po", po_, "status"), "Betalt");
    EXPECT_EQ(Po().AsString(QStringLiteral("status")), QStringLiteral("Betalt"));

    // Paid already: refused, nothing written twice; picking "Betalt" again says so too.
    EXPECT_FALSE(PayPurchaseOrder(typed));
    ASSERT_TRUE(Po().Edit());
    Po().SetString(QStringLiteral("status"), QStringLiteral("Betalt"));
    EXPECT_FALSE(ChangePurchaseOrderStatus(QStringLiteral("Betalt")));
    EXPECT_EQ(Count("entries"), 1);
    EXPECT_EQ(prompter_->messageHeads(),
              (std::vector<QString>{"FEIL: Betalingen ble ikke godkjent",
                                    "FEIL: Bestillingen er allerede betalt"}));
}

// A missing posting setting is named before anything is typed; a payment without an amount, or
// one whose entry the server refuses, writes nothing and keeps the status.
TEST_F(PurchasePaymentTest, RefusalsWriteNothing) {
    SetSetting("PosteringKontoInnkjøp", "");
    const Result<accounts::EntryValues> missing = PurchasePaymentEntry();
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().Message().contains("\"PosteringKontoInnkjøp\""));
    SetSetting("PosteringKontoInnkjøp", "4000");
    accounts::EntryValues entry = *PurchasePaymentEntry();

    accounts::EntryValues nothing = entry;
    nothing.sum = Decimal();
    nothing.vatsum = Decimal();
    EXPECT_FALSE(PayPurchaseOrder(nothing));
    Exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON entries FOR EACH ROW "
                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='nekter'"));
    EXPECT_FALSE(PayPurchaseOrder(entry));
    EXPECT_EQ(Count("entries"), 0);
    EXPECT_EQ(Of("po", po_, "status"), "Faktura inn");
    EXPECT_EQ(prompter_->messageHeads().size(), 2u);

    // Picking "Betalt" keeps the status until the payment is written.
    ASSERT_TRUE(Po().Edit());
    Po().SetString(QStringLiteral("status"), QStringLiteral("Betalt"));
    ASSERT_TRUE(ChangePurchaseOrderStatus(QStringLiteral("Betalt")));
    EXPECT_EQ(Po().AsString(QStringLiteral("status")), QStringLiteral("Faktura inn"));
}

}  // namespace
