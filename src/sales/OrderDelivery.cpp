/*
 * Books the current order's deliveries out of stock and then stamps today as its delivery date. An
 * order being edited is saved first, and its lines are loaded before BookDeliveries runs. Only a
 * user with write right on orders gets the date written through ExecSql and the record read again.
 * DeliverWholeOrderCommand asks first and then delivers every line whole.
 */
#include "sales/OrderDelivery.h"

#include <QDate>

#include "data/DataModule.h"
#include "data/Rights.h"
#include "db/SaveConflict.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "sales/Deliveries.h"
#include "sales/ItemsView.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

Status DeliverOrder(bool all, bool closing) {
    DataModule& dm = DM();
    Table& orders = dm.OrderTable();
    if (!orders.IsActive() || orders.IsEmpty()) return {};
    if (orders.IsEditing()) {
        // A refused save with an empty error text is returned without a report; only an error that
        // carries text is shown.
        if (Status saved = PostOrAsk(orders); !saved) {
            if (!saved.error().text.isEmpty()) ReportError(saved.error());
            return saved;
        }
    }
    const int id = static_cast<int>(orders.AsInteger(QStringLiteral("id")));
    if (!ShowDocumentLines(crm::DocumentKind::Order, id))
        return Error{QStringLiteral("Kan ikke lese ordrens varelinjer"), 0, QString()};
    const QDate today = QDate::currentDate();
    bool booked = false;
    if (Status delivered = BookDeliveries(all, today, &booked); !delivered) return delivered;
    // Ends with success and leaves the date alone when closing booked nothing or the user lacks
    // write right. For example, closing the window on an order with no delivered quantity keeps
    // the date typed on it.
    if ((closing && !booked) || !HasWriteRight(QStringLiteral("orders"))) return {};
    // A failing statement is logged by ExecSql.
    if (!dm.ExecSql(QStringLiteral("UPDATE orders SET deliverydate='") +
                    today.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral("' WHERE id=") +
                    QString::number(id)))
        return Error{dm.LastSqlError(), 0, QString()};
    // The date was written by SQL behind the table's back, so the record is read again to show it.
    return orders.RefreshRecord();
}

Status DeliverWholeOrderCommand() {
    if (!AskYesNo(QStringLiteral("Levere alt i ordren?"), false)) return {};
    return DeliverOrder(true, false);
}

}  // namespace sales
