// The demo's orders and their lines, written as the program would have written them.
#include "app/admin/DemoOrderLoader.h"

#include "app/admin/DemoData.h"
#include "app/admin/DemoDocumentWriter.h"
#include "db/Connection.h"
#include "db/Decimal.h"

using namespace frame;
using namespace db;
using namespace crm;

namespace admin {

Status LoadDemoOrders(Connection& db, const EnsureRow& ensure) {
    DemoDocumentWriter writer(db, ensure);
    for (const DemoOrder& order : DemoOrders()) {
        const Result<WrittenDocument> written =
            writer.Write(DocumentKind::Order, order.company, order.subject, order.status,
                         order.daysAgo, order.paymentDays, order.lines);
        if (!written) return written.error();
        if (!written->inserted) continue;
        // What was delivered left the stock, as a delivery books it; an order that delivered
        // something has its delivery date.
        bool delivering = false;
        for (const DemoOrderLine& l : order.lines) {
            const Decimal delivered = Decimal::FromText(QString::fromUtf8(l.delivered));
            if (delivered.IsZero()) continue;
            const QString d = delivered.ToString();
            delivering = true;
            if (Status done =
                    db.Exec("UPDATE product SET instock=instock-" + d + ", insale=insale-" + d +
                            ", lastsale=" + db.Quote(written->date.toString("yyyy-MM-dd")) +
                            " WHERE productcode=" + db.Quote(QString::fromUtf8(l.code)));
                !done)
                return done;
        }
        if (delivering)
            if (Status done = db.Exec("UPDATE orders SET deliverydate=" +
                                      db.Quote(written->date.addDays(1).toString("yyyy-MM-dd")) +
                                      " WHERE id=" + QString::number(written->id));
                !done)
                return done;
    }
    return {};
}

}  // namespace admin
