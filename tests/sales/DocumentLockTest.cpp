#include "SalesFixture.h"
#include "sales/DocumentLock.h"
#include "sales/InvoiceStatus.h"

namespace {

class DocumentLockTest : public SalesFixture {};

// The lock follows the order the table stands on, and the user's rights.
TEST_F(DocumentLockTest, ByStatusAndRights) {
    const int open = Insert("orders", "status", "'Pågående'");
    const int invoiced = Insert("orders", "status", "'Faktura'");
    Open(DocumentKind::Order, open);
    struct Case {
        int order;
        QString rights;  // "" = administrator
        bool header, lines;
    } const cases[] = {
        {open, QString(), false, false},
        {invoiced, QString(), true, true},
        {open, QStringLiteral("orders=RW;\r\nitems=R;\r\n"), false, true},
        {open, QStringLiteral("orders=R;\r\nitems=RW;\r\n"), true, false},
    };
    for (const Case& c : cases) {
        ctx_.logon().AdminMode = c.rights.isEmpty();
        ctx_.logon().UserRights = c.rights;
        ASSERT_TRUE(dm_.OrderTable().Locate(QStringLiteral("id"), c.order));
        const DocumentLock lock = LockOf(DocumentKind::Order);
        EXPECT_EQ(lock.headerReadOnly, c.header) << c.order << " " << c.rights.toStdString();
        EXPECT_EQ(lock.linesReadOnly, c.lines) << c.order << " " << c.rights.toStdString();
    }
    // "Faktura" locks only orders.
    ctx_.logon().AdminMode = true;
    const int offer = Insert("offer", "status", "'Faktura'");
    Open(DocumentKind::Offer, offer);
    EXPECT_FALSE(LockOf(DocumentKind::Offer).linesReadOnly);
}

// An invoice is edited only before it is invoiced.
TEST_F(DocumentLockTest, AnInvoiceOnlyWhileNotInvoiced) {
    const int id = Insert("invoice", "status", "'Ikke fakturert'");
    Open(DocumentKind::Invoice, id);
    Table& invoices = dm_.InvoiceTable();
    for (const QString& status : InvoiceStatuses()) {
        ASSERT_TRUE(invoices.Edit());
        invoices.SetString("status", status);
        const DocumentLock lock = LockOf(DocumentKind::Invoice);
        const bool locked = status != "Ikke fakturert";
        EXPECT_EQ(locked, lock.headerReadOnly) << status.toStdString();
        EXPECT_EQ(locked, lock.linesReadOnly) << status.toStdString();
        invoices.Cancel();
    }
}

// A line shared by several documents stays behind the strongest of their locks: an invoiced
// order's, or an invoice's once it is no longer "Ikke fakturert". Seen from the invoice's own
// window the order's "Faktura" is what gave the lines to the invoice: its status alone counts.
TEST_F(DocumentLockTest, ASharedLineTakesTheStrongestLockOfItsDocuments) {
    const int offer = Insert("offer", "status", "'Tilsagn'");
    const int open = Insert("orders", "status", "'Pågående'");
    const int invoicedOrder = Insert("orders", "status", "'Faktura'");
    const int draft = Insert("invoice", "status", "'Ikke fakturert'");
    const int approved = Insert("invoice", "status", "'Fakturert'");
    const int paid = Insert("invoice", "status", "'Betalt'");
    const std::optional<DocumentKind> none;
    const std::optional<DocumentKind> invoiceWindow = DocumentKind::Invoice;
    struct Case {
        int order, invoice;
        bool lockedElsewhere, lockedInTheInvoice;
    } const cases[] = {
        {0, 0, false, false},
        {open, 0, false, false},
        {invoicedOrder, 0, true, true},
        {open, draft, false, false},
        {invoicedOrder, draft, true, false},
        {open, approved, true, true},
        {invoicedOrder, paid, true, true},
        {0, approved, true, true},
        {9999, 9999, false, false},  // documents that are gone lock nothing
    };
    for (const Case& c : cases) {
        const int line = Insert("items", "offerid,orderid,invoiceid,productcode",
                                std::to_string(offer) + "," + std::to_string(c.order) + "," +
                                    std::to_string(c.invoice) + ",'EL-1'");
        const QString condition = "id=" + QString::number(line);
        for (const auto& viewer :
             {none, std::optional(DocumentKind::Offer), std::optional(DocumentKind::PurchaseOrder),
              std::optional(DocumentKind::Order), invoiceWindow}) {
            const bool expected =
                viewer == DocumentKind::Invoice ? c.lockedInTheInvoice : c.lockedElsewhere;
            const Result<LineLocks> locks = LineLocks::Read(viewer, condition);
            ASSERT_TRUE(locks);
            EXPECT_EQ(locks->Has(line), expected) << c.order << "/" << c.invoice << " seen from "
                                                  << (viewer ? static_cast<int>(*viewer) : -1);
        }
    }
    // The lines of one document, read at once.
    const Result<LineLocks> offerLines = LineLocks::Read(none, "offerid=" + QString::number(offer));
    ASSERT_TRUE(offerLines);
    EXPECT_EQ(offerLines->Count(), 5);
}

}  // namespace
