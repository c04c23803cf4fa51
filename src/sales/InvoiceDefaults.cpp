#include "sales/InvoiceDefaults.h"

#include "db/Dataset.h"
#include "frame/AppContext.h"
#include "frame/TextHelpers.h"

using namespace frame;
using namespace db;

namespace sales {

QDate DueDate(const QDate& date, const QString& terms) {
    int digits = 0;
    if (terms.size() > 1 && terms.at(1) == u' ')
        digits = 1;
    else if (terms.size() > 2 && terms.at(2) == u' ')
        digits = 2;
    if (digits == 0) return date;
    return date.addDays(static_cast<qint64>(ParseNumber(terms.left(digits))));
}

void ApplyNewInvoiceDefaults(Dataset& d) {
    const LogonValues& logon = Ctx().logon();
    const QDate today = QDate::currentDate();
    const QString terms =
        Ctx().config().ReadKey(ConfigStore::StandardSection, QStringLiteral("FakturaDager"));
    d.SetDate(QStringLiteral("orderdate"), today);
    d.SetInteger(QStringLiteral("userid"), logon.CurrentUserId);
    d.SetString(QStringLiteral("status"), kInvoiceNotInvoiced);
    d.SetString(QStringLiteral("department"), logon.CurrentDepartment);
    d.SetInteger(QStringLiteral("vatcode"), 0);
    d.SetString(QStringLiteral("payment"), terms);
    d.SetDate(QStringLiteral("deliverydate"), today);
    d.SetDate(QStringLiteral("paymentdate"), DueDate(today, terms));
    d.SetString(QStringLiteral("currency"), QStringLiteral("NOK"));
}

}  // namespace sales
