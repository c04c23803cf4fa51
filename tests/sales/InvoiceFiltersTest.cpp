// The invoice list's own filters on the same invoices, and which invoice is overdue.
#include "SalesFixture.h"
#include "sales/DocumentFilters.h"
#include "sales/InvoiceFilters.h"

namespace {

// Eight invoices with different statuses, payment flags and due dates around 2026-03-10, the date
// the tests use as today.
class InvoiceFiltersTest : public SalesFixture {
  protected:
    InvoiceFiltersTest() {
        Exec(
            "INSERT INTO invoice (ordernumber, status, payd, paymentdate) VALUES "
            "('1', 'Ikke fakturert', 0, '2026-03-20'),"
            "('2', 'Fakturert', 0, '2026-03-20'),"
            "('3', 'Fakturert', 0, '2026-03-09'),"
            "('4', 'Betalt', 1, '2026-03-01'),"
            "('5', 'Purring', 0, '2026-02-01'),"
            "('6', 'Feil', 0, '2026-03-10'),"
            "('7', 'Kreditnota', 0, '2026-02-01'),"
            "('8', 'Kreditert', 1, '2026-02-01')");
        EXPECT_TRUE(dm_.OpenTableWithRights(dm_.InvoiceTable(), false, false));
    }
    // Order numbers of the table's current records, in table order, joined with commas.
    QString Shown() {
        Table& t = dm_.InvoiceTable();
        QStringList numbers;
        for (int row = 0; row < t.RecordCount(); ++row) numbers << t.TextAt(row, "ordernumber");
        return numbers.join(',');
    }
};

TEST_F(InvoiceFiltersTest, EachFilterShowsItsInvoices) {
    // The list starts without invoices 4, 7 and 8, the paid one, the credit note and the credited
    // one.
    EXPECT_EQ("1,2,3,5,6", Shown()) << "the list starts with the open invoices";
    // Invoice 6 falls due on this very day and is not overdue; 3, 5 and 7 fall due earlier and are
    // unpaid.
    const QDate today(2026, 3, 10);
    const struct {
        InvoiceListFilter filter;
        const char* shown;
    } cases[] = {
        {InvoiceListFilter::Outstanding, "2,3,5"},
        {InvoiceListFilter::NotInvoiced, "1"},
        {InvoiceListFilter::Invoiced, "2,3"},
        {InvoiceListFilter::Reminded, "5"},
        {InvoiceListFilter::Paid, "4"},
        {InvoiceListFilter::InError, "6"},
        {InvoiceListFilter::Overdue, "3,5,7"},
    };
    for (const auto& c : cases) {
        // Each filter is turned into SQL for this connection and date, then applied to the invoice
        // table.
        const QString sql = InvoiceListFilterSql(c.filter, dm_.connection(), today);
        SCOPED_TRACE(sql.toStdString());
        ASSERT_TRUE(SetDocumentListFilter(dm_.InvoiceTable(), sql));
        EXPECT_EQ(c.shown, Shown());
    }
    // An empty filter shows invoice 7 too, so it is not the starting list of open invoices, and
    // IsInvoiceOverdue must pick the same invoices as the Overdue filter.
    ASSERT_TRUE(SetDocumentListFilter(dm_.InvoiceTable(), QString()));
    QStringList overdue;
    for (Table& t = dm_.InvoiceTable(); !t.Eof(); t.Next())
        if (IsInvoiceOverdue(t, today)) overdue << t.AsString("ordernumber");
    EXPECT_EQ("3,5,7", overdue.join(',')) << "due before today and not paid";
}

}  // namespace
