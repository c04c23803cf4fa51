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

}  // namespace
