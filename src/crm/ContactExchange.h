#pragma once

#include <QString>
#include <vector>

#include "crm/ContactCards.h"
#include "crm/RunSummary.h"
#include "frame/Result.h"

namespace crm {

// The contact import and export on the current data module: the contacts the contact list
// shows (ContactQuery's ContactCondition and order) written to a vCard 3.0 or hotlist file,
// and the contacts of a vCard file added to the register.

enum class ContactFileFormat { VCard, Hotlist };

// The file the save dialog offers: the "export" folder's "contacts.vcf" or "contacts.adr".
QString DefaultContactExportPath(ContactFileFormat format);

// The contacts the list shows, each with its company's name, fax and homepage.
frame::Result<std::vector<ExchangeContact>> ListedContacts();

// Writes the listed contacts to `path` (UTF-8, CR LF), replacing the file only when it is
// complete; a cancelled or failed export leaves the old file as it was. The number of
// contacts written.
frame::Result<qint64> ExportContacts(ContactFileFormat format, const QString& path,
                                     const RunProgress& progress = {});

// Adds a contact for every card of a vCard file: FN, TITLE, EMAIL, TEL, URL, NOTE and ORG
// (the company found by name without regard to case, or created once when `createCompanies`
// and none has the name; the department after the ORG's ";"), with the new-contact defaults.
// Existing contacts are never matched or updated. A card the server refuses (a value too
// long for its column, a character the table cannot hold) is rejected and logged with its
// name and the reason; the others are stored in batches. A file without any card changes
// nothing. Cancelling keeps what was stored. Fails only when the file cannot be read or the
// server cannot be reached; the contact query is read again after the import.
frame::Result<RunSummary> ImportContacts(const QString& path, bool createCompanies,
                                         const RunProgress& progress = {});

}  // namespace crm
