#pragma once

#include <QDate>
#include <QString>

namespace db {
class Dataset;
}

namespace sales {

// The due date of payment terms: the date plus the number the terms begin with when it stands
// alone as one to three digits ("7 dager" 7 days, "14 dager" 14, "120 dager" 120); "Fri måned
// og N dager" is the last day of the date's month plus N days ("Fri måned" alone that last
// day); "Kontant", "Omgående" and every other text give the date itself.
QDate DueDate(const QDate& date, const QString& terms);

// The defaults of a new invoice, dated today: orderdate and deliverydate today, userid the
// logged-on user, status "Ikke fakturert", the user's department, vatcode 0, the payment
// terms of the setting "FakturaDager" and their due date, currency "NOK". The record header
// and the number are set apart.
void ApplyNewInvoiceDefaults(db::Dataset& invoice);

inline const QString kInvoiceNotInvoiced = QStringLiteral("Ikke fakturert");

}  // namespace sales
