#pragma once

#include <QDate>
#include <QString>

namespace db {
class Connection;
class Dataset;
}  // namespace db

namespace sales {

// The invoice list's own filters: SQL conditions on the invoice table, dated `today`.
enum class InvoiceListFilter {
    Outstanding,  // "Utestående fordringer": invoiced, or unpaid past the due date (no credit note)
    NotInvoiced,  // "Ikke fakturert"
    Invoiced,     // "Fakturert"
    Reminded,     // "Purring"
    Paid,         // "Betalt"
    InError,      // "Feil"
    Overdue,      // "Forfalt": unpaid past the due date
};

QString InvoiceListFilterSql(InvoiceListFilter filter, const db::Connection& connection,
                             const QDate& today);

// Whether the current row of `invoice` is overdue on `today`: after its due date
// (`paymentdate`) and not paid (`payd` not above 0). The list draws it red and the window
// offers "PURRING".
bool IsInvoiceOverdue(const db::Dataset& invoice, const QDate& today);
bool IsInvoiceOverdue(const QDate& due, qint64 payd, const QDate& today);

}  // namespace sales
