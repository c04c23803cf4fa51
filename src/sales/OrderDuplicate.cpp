// "Dupliser": an order copied through the two exchange files, written in one transaction.
#include "data/DataModule.h"
#include "db/SaveConflict.h"
#include "frame/ErrorReport.h"
#include "sales/DocumentConversion.h"
#include "sales/DocumentRules.h"
#include "sales/DocumentTotals.h"
#include "sales/ItemsView.h"
#include "sales/LineClipboard.h"
#include "sales/OrderCopy.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;

namespace sales {

namespace {

const QString kWhat = QStringLiteral("Kan ikke duplisere ordren:");

Status Reported(Status s) {
    if (!s && !s.error().text.isEmpty()) ReportError(s.error().In(kWhat));
    return s;
}

Error LinesUnread() { return Error{QStringLiteral("Ordrens varelinjer kan ikke leses"), 0, {}}; }

// The new order from the copy file and its lines, in the transaction the connection holds;
// `copy` receives its id. New lines join the open order, so the copy is made the open one.
Status WriteCopy(Table& orders, const std::vector<ClipboardLine>& lines, qint64& copy) {
    // The order's rules draw its number (in this transaction) and set its defaults.
    if (Status appended = orders.Append(); !appended) return appended;
    if (Status read = ReadOrderCopy(orders); !read) return read;
    if (Status posted = orders.Post(); !posted) return posted;
    const Result<qint64> id = LastInsertId(orders);
    if (!id) return id.error();
    copy = *id;
    KeepShowing(orders, copy);
    DM().OpenDocuments().orderId = static_cast<int>(copy);
    if (!ShowDocumentLines(DocumentKind::Order, static_cast<int>(copy))) return LinesUnread();
    if (Status appended = AppendLines(lines); !appended) return appended;
    return UpdateDocumentTotals(DocumentKind::Order);
}

}  // namespace

Status DuplicateOrder() {
    DataModule& dm = DM();
    Table& orders = dm.OrderTable();
    if (!orders.IsActive() || orders.IsEmpty()) return {};
    if (Status saved = SaveTypedChanges({&orders}, kWhat); !saved) return saved;
    const int id = static_cast<int>(orders.AsInteger(QStringLiteral("id")));
    if (!ShowDocumentLines(DocumentKind::Order, id)) return Reported(LinesUnread());
    // The two files first: the copy is made of what they hold.
    if (Status copied = CopyLines(); !copied) return copied;
    if (Status written = Reported(WriteOrderCopy(orders)); !written) return written;
    if (Status totals = Reported(UpdateDocumentTotals(DocumentKind::Order)); !totals) return totals;
    const Result<std::vector<ClipboardLine>> lines = ReadItemsClipboard(ItemsClipboardPath());
    if (!lines) return Reported(lines.error());
    // Every order shows, the copy last, as for "Ny ordre".
    if (Status shown = ShowEveryDocument(DocumentKind::Order, kWhat); !shown) return shown;
    if (!orders.Locate(QStringLiteral("id"), id)) return {};
    qint64 copy = 0;
    const Status written = ConvertInTransaction(orders, {&orders, &dm.ItemsQuery()}, kWhat,
                                                [&] { return WriteCopy(orders, *lines, copy); });
    if (!written) {
        // Nothing of the copy is kept: the order stays the open one, with its own lines.
        dm.OpenDocuments().orderId = id;
        ShowDocumentLines(DocumentKind::Order, id);
        return written;
    }
    return {};
}

}  // namespace sales
