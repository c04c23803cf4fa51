#pragma once

#include <QByteArray>

#include "sales/EhfInvoice.h"

namespace sales {

// The UBL 2.1 document of a Peppol BIS Billing 3.0 invoice (an `Invoice`, or a `CreditNote`
// for a credit note), in UTF-8, indented. Elements without a value are left out.
QByteArray EhfXml(const EhfInvoice& doc);

}  // namespace sales
