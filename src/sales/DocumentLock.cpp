#include "sales/DocumentLock.h"

#include "data/DataModule.h"
#include "data/Rights.h"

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
    if (kind == DocumentKind::Order && document.IsActive() && !document.IsEmpty() &&
        document.AsString(QStringLiteral("status")) == QLatin1String("Faktura"))
        lock.headerReadOnly = lock.linesReadOnly = true;
    return lock;
}

}  // namespace sales
