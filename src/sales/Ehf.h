#pragma once

#include <QByteArray>
#include <QString>

#include "frame/Result.h"

namespace sales {

// The EHF invoice (Peppol BIS Billing 3.0, UBL 2.1) of an approved invoice: an `Invoice`, or a
// `CreditNote` for a credit note, built from the invoice row, its lines, its company and the
// company's setup keys. An invoice that cannot give a valid document (not approved, no
// organisation number or bank account, ...) gives an Error that says in Norwegian what is
// missing; nothing is written then. Failures are logged and returned, not shown.

// The document, UTF-8.
frame::Result<QByteArray> MakeEhf(int invoiceId);

// "F" + the invoice number + ".xml" in the program's "export\xml" folder.
QString EhfFilePath(const QString& invoiceNumber);

// Writes the document to `path`, replacing the file only once the new one is complete.
frame::Status WriteEhfTo(int invoiceId, const QString& path);

// Writes the document to EhfFilePath (the folder is created when missing); its path.
frame::Result<QString> WriteEhfFile(int invoiceId);

}  // namespace sales
