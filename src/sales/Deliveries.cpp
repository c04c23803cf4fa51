/*
 * Books delivered line quantities out of stock. BookDeliveries checks the write right and the
 * items query, then runs BookLines in a retried transaction. BookLines walks ItemsQuery: for each
 * line it calls BookStock, a relative product UPDATE, and then posts the delivered quantity back
 * on the line. Before a retry the lines are cancelled and read again. On final failure they are
 * read again and the error is reported.
 */
#include "sales/Deliveries.h"

#include "data/DataModule.h"
#include "data/NumberCounter.h"
#include "data/Rights.h"
#include "frame/BusyCursor.h"
#include "frame/ErrorReport.h"
#include "sales/DocumentWork.h"
#include "sales/ItemsView.h"
#include "sales/LineAmounts.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

// Quantities go into the stock statement with four decimals and a decimal point.
constexpr int kStockPlaces = 4;

// Reads a line quantity rounded to the line input places, so comparisons ignore finer digits.
Decimal Quantity(const Dataset& d, const char* column) {
    return d.AsDecimal(QLatin1String(column), kLineInputPlaces);
}

void SetIfDifferent(Dataset& d, const char* column, const Decimal& value) {
    const QString name = QLatin1String(column);
    // A value is written only when the field is null or differs. A line whose values already match
    // stays unmodified and is cancelled, not posted.
    if (d.IsNull(name) || Quantity(d, column) != value) d.SetDecimal(name, value);
}

Status BookStock(const QString& productCode, const Decimal& quantity, const QDate& date) {
    // The quantity is rounded to four places, and the product code is quoted by the connection.
    const QString d = quantity.Round(kStockPlaces).ToString();
    const QString sql =
        QStringLiteral("UPDATE ") + Connection::QuoteIdentifier(DM().ProductTable().TableName()) +
        QStringLiteral(" SET instock=instock-") + d + QStringLiteral(", insale=insale-") + d +
        QStringLiteral(", lastsale='") + date.toString(QStringLiteral("yyyy.MM.dd")) +
        QStringLiteral("' WHERE productcode=") + DM().connection().Quote(productCode);
    if (DM().ExecSql(sql)) return {};
    return DM().connection().LastFailure();
}

Status BookLines(bool deliverAll, const QDate& date, bool& booked) {
    Query& items = DM().ItemsQuery();
    for (items.First(); !items.Eof(); items.Next()) {
        const Decimal count = Quantity(items, "itemcount");
        const Decimal remain = Quantity(items, "itemremain");
        // With count 10, remain 4 and no deliverAll, delivered is 6. If volume is 2, toBook is 4:
        // stock drops by 4 and both itemdelivered and volume become 6. A second run gives toBook
        // 0, no stock change and an unmodified line.
        const Decimal delivered = deliverAll || remain.IsZero() ? count : count - remain;
        const Decimal toBook = delivered - Quantity(items, "volume");
        const QString code = items.AsString(QStringLiteral("productcode"));
        // A line without a product code moves no stock, but a nonzero toBook still marks the run
        // as booked.
        if (!toBook.IsZero() && !code.isEmpty())
            if (Status s = BookStock(code, toBook, date); !s) return s;
        if (!toBook.IsZero()) booked = true;
        // Any failed edit, update or post returns at once, leaving the outcome to the transaction
        // wrapper.
        if (Status s = items.Edit(); !s) return s;
        SetIfDifferent(items, "itemdelivered", delivered);
        SetIfDifferent(items, "volume", delivered);
        if (!items.IsModified()) {
            items.Cancel();
            continue;
        }
        if (Status s = items.Post(); !s) return s;
    }
    return {};
}

}  // namespace

Status BookDeliveries(bool deliverAll, const QDate& deliveryDate, bool* bookedAny) {
    // The flag is reset first so every early return reports false. Without the right, or with an
    // inactive or empty query, the result is success with nothing booked.
    if (bookedAny) *bookedAny = false;
    Query& items = DM().ItemsQuery();
    if (!HasWriteRight(QStringLiteral("items")) || !items.IsActive() || items.IsEmpty()) return {};
    const BusyCursor busy;
    const QDate date = deliveryDate.isValid() ? deliveryDate : QDate::currentDate();
    bool booked = false;
    // Another workstation's booking of the same products that committed first (on a cluster,
    // through another node) makes this commit fail; the lines are read again and the whole
    // delivery booked again.
    const Status s = InRetriedTransaction(
        DM().connection(), [&] { return BookLines(deliverAll, date, booked); },
        [&] {
            // A retried pass starts with booked false, so a rolled-back pass cannot leave it set.
            booked = false;
            items.Cancel();
            RequeryItems();
        });
    if (!s) {
        // The pending edit is dropped and the lines are read again before the error is shown under
        // "Leveringen ble ikke bokført".
        items.Cancel();
        RequeryItems();
        ReportError(s.error().In(QStringLiteral("Leveringen ble ikke bokført")));
        return s;
    }
    // The flag is passed out only after a successful run.
    if (bookedAny) *bookedAny = booked;
    return s;
}

}  // namespace sales
