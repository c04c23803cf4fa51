// "Dupliser": an order copied through the two exchange files.
#include "data/DataModule.h"
#include "db/SaveConflict.h"
#include "frame/ErrorReport.h"
#include "sales/DocumentTotals.h"
#include "sales/ItemsView.h"
#include "sales/LineClipboard.h"
#include "sales/OrderCopy.h"
#include "sales/OrderRules.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

Status Reported(Status s) {
    if (!s && !s.error().text.isEmpty())
        ReportError(s.error().In(QStringLiteral("Kan ikke duplisere ordren:")));
    return s;
}

}  // namespace

Status DuplicateOrder() {
    DataModule& dm = DM();
    Table& orders = dm.OrderTable();
    if (!orders.IsActive() || orders.IsEmpty()) return {};
    if (orders.IsEditing())
        if (Status saved = Reported(PostOrAsk(orders)); !saved) return saved;
    const int id = static_cast<int>(orders.AsInteger(QStringLiteral("id")));
    if (!ShowDocumentLines(crm::DocumentKind::Order, id))
        return Reported(Error{QStringLiteral("Ordrens varelinjer kan ikke leses"), 0, QString()});
    if (Status copied = CopyLines(); !copied) return copied;
    if (Status written = Reported(WriteOrderCopy(orders)); !written) return written;
    if (Status totals = Reported(UpdateDocumentTotals(crm::DocumentKind::Order)); !totals)
        return totals;
    if (Status started = NewOrder(); !started) return started;
    if (Status read = Reported(ReadOrderCopy(orders)); !read) return read;
    if (Status saved = Reported(PostOrAsk(orders)); !saved) return saved;
    const int copy = static_cast<int>(orders.AsInteger(QStringLiteral("id")));
    dm.OpenDocuments().orderId = copy;
    if (!ShowDocumentLines(crm::DocumentKind::Order, copy))
        return Reported(Error{QStringLiteral("Ordrens varelinjer kan ikke leses"), 0, QString()});
    return PasteLines();
}

}  // namespace sales
