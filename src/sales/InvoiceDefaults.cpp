/*
 * Turns payment-terms text into a due date and fills a new invoice record with its defaults.
 * ApplyNewInvoiceDefaults stores the "FakturaDager" terms and the due date that DueDate derives
 * from the same text, so the two agree.
 */
#include "sales/InvoiceDefaults.h"

#include "db/Dataset.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace db;

namespace sales {

namespace {

// The number of one to three digits `text` begins with, followed by a space; -1 when there is
// none.
int LeadingDays(QStringView text) {
    // For example, "14 dager" gives 14, while "14" alone gives -1 because no space follows, and so
    // does "1000 dager" with its four digits or "14d".
    int digits = 0;
    while (digits < text.size() && text.at(digits).isDigit()) ++digits;
    if (digits == 0 || digits > 3 || digits == text.size() || text.at(digits) != u' ') return -1;
    return text.left(digits).toInt();
}

}  // namespace

QDate DueDate(const QDate& date, const QString& terms) {
    static const QString freeMonth = QStringLiteral("Fri måned");
    if (terms.startsWith(freeMonth, Qt::CaseInsensitive)) {
        // The month end comes first, then the first digits after the prefix: with a date in a
        // 30-day month, "Fri måned og 10 dager" gives the 10th of the next month.
        const QDate monthEnd(date.year(), date.month(), date.daysInMonth());
        qsizetype number = freeMonth.size();
        while (number < terms.size() && !terms.at(number).isDigit()) ++number;
        const int days = LeadingDays(QStringView(terms).mid(number));
        // When no day count can be read, as in "Fri måned" alone or "Fri måned 10" with no space
        // after it, the result is the month end itself.
        return monthEnd.addDays(days < 0 ? 0 : days);
    }
    const int days = LeadingDays(terms);
    return days < 0 ? date : date.addDays(days);
}

void ApplyNewInvoiceDefaults(Dataset& d) {
    const LogonValues& logon = Ctx().logon();
    const QDate today = QDate::currentDate();
    // The terms are stored untrimmed, so leading blanks make DueDate find no day count and return
    // today.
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
