/*
 * Builds the SQL conditions of the invoice list's filters and decides whether one invoice is
 * overdue. Both work from `payd` and `paymentdate` against a `today` supplied by the caller, and a
 * due date equal to today is not yet overdue in either.
 */
#include "sales/InvoiceFilters.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "sales/DocumentFilters.h"
#include "sales/InvoiceStatus.h"

using namespace db;

namespace sales {

QString InvoiceListFilterSql(InvoiceListFilter filter, const Connection& connection,
                             const QDate& today) {
    // The strict "<" matches IsInvoiceOverdue's "today > due", so an invoice due today is left
    // out.
    const QString overdue = QStringLiteral("payd<1 and paymentdate<") +
                            connection.Quote(today.toString(QStringLiteral("yyyy.MM.dd")));
    const auto status = [&](const QString& s) { return StatusCondition(connection, {s}); };
    switch (filter) {
        case InvoiceListFilter::Outstanding:
            // Invoiced invoices, plus overdue unpaid ones of any other status except credit notes,
            // so reminded invoices past their due date are included.
            return QLatin1Char('(') + status(kInvoiceInvoiced) + QStringLiteral(") OR (") +
                   overdue + QStringLiteral(" AND status<>") + connection.Quote(kCreditNote) +
                   QLatin1Char(')');
        case InvoiceListFilter::NotInvoiced:
            return status(kInvoiceNotInvoiced);
        case InvoiceListFilter::Invoiced:
            return status(kInvoiceInvoiced);
        case InvoiceListFilter::Reminded:
            return status(kInvoiceReminded);
        case InvoiceListFilter::Paid:
            return status(kInvoicePaid);
        case InvoiceListFilter::InError:
            return status(kInvoiceInError);
        case InvoiceListFilter::Overdue:
            return overdue;
    }
    // This is reached only for a value outside the enum.
    return QString();
}

bool IsInvoiceOverdue(const Dataset& invoice, const QDate& today) {
    // With no active dataset or no current row, the invoice is never overdue.
    if (!invoice.IsActive() || invoice.IsEmpty()) return false;
    return IsInvoiceOverdue(invoice.AsDate(QStringLiteral("paymentdate")),
                            invoice.AsInteger(QStringLiteral("payd")), today);
}

bool IsInvoiceOverdue(const QDate& due, qint64 payd, const QDate& today) {
    // An invalid due date is never overdue.
    return due.isValid() && today > due && payd <= 0;
}

}  // namespace sales
