#include "sales/DocumentLock.h"

#include "data/DataModule.h"
#include "data/Rights.h"
#include "sales/InvoiceDefaults.h"

using namespace db;
using namespace data;
using namespace crm;

namespace sales {

namespace {

QString RightsKeyOf(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::Order:
            return QStringLiteral("orders");
        case DocumentKind::PurchaseOrder:
            return QStringLiteral("po");
        case DocumentKind::Offer:
            return QStringLiteral("offer");
        case DocumentKind::Invoice:
            return QStringLiteral("invoice");
    }
    return QStringLiteral("orders");
}

}  // namespace

DocumentLock LockOf(DocumentKind kind) {
    DocumentLock lock;
    lock.headerReadOnly = !HasWriteRight(RightsKeyOf(kind));
    lock.linesReadOnly = !HasWriteRight(QStringLiteral("items"));
    const Table& document = DocumentTableOf(kind);
    if (!document.IsActive() || document.IsEmpty()) return lock;
    const QString status = document.AsString(QStringLiteral("status"));
    if ((kind == DocumentKind::Order && status == QLatin1String("Faktura")) ||
        (kind == DocumentKind::Invoice && status != kInvoiceNotInvoiced))
        lock.headerReadOnly = lock.linesReadOnly = true;
    return lock;
}

}  // namespace sales
