#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <span>

#include "frame/Result.h"
#include "sales/StatusEdit.h"

namespace db {
class Dataset;
class Table;
}  // namespace db

namespace sales {

// What the conversions that make one document of another share (an invoice of an order, an
// order or a purchase order of an offer): the status the user picked and the one before it,
// the copied header, and the one transaction the new document, its lines and the source's
// new status are written in.

// What a document made of another takes from it (an order of an offer, an invoice of an
// order): customer, contacts, text, department, project, subproject, asset, job, fixed price,
// payment and delivery terms, delivery date and address, transport, volume, weight, VAT code
// and currency.
inline constexpr const char* kCopiedHeader[] = {
    "companyid",       "userid",        "external_contact", "subject",      "department",
    "projectid",       "systemid",      "assetid",          "jobid",        "pricelock",
    "lockedprice",     "pricelocktext", "payment",          "deliverydate", "deliverycondition",
    "deliveryaddress", "transport",     "volume",           "weight",       "vatcode",
    "currency",
};

// Whether the table stands on a saved row (not one being inserted).
bool HasCurrentRow(const db::Table& documents);

// Copies the columns' values from the current row of `from` to that of `to` (a NULL stays
// NULL); a column either lacks is passed over.
void CopyColumns(const db::Dataset& from, db::Dataset& to, std::span<const char* const> columns);

// After a rolled-back transaction the datasets show what the database holds again.
void ReadAgain(std::initializer_list<db::Dataset*> datasets);

// Puts the table on the row `id`; when its list condition leaves the row out (a status the
// list does not show), the condition takes it in as well.
void KeepShowing(db::Table& documents, qint64 id);

// The id of the row the last insert on the connection wrote.
frame::Result<qint64> LastInsertId(db::Table& table);

// Saves what the user typed in each table being edited, each on its own, so that a failure
// of the conversion keeps it. A failure with a reason is shown under `what`.
frame::Status SaveTypedChanges(std::initializer_list<db::Table*> tables, const QString& what);

// Runs `write` in a transaction of its own. On a failure nothing of it is kept: the
// transaction is rolled back, the datasets are read again, `source` stands on its row again
// and the reason is shown under `what`.
frame::Status ConvertInTransaction(db::Table& source, std::initializer_list<db::Dataset*> touched,
                                   const QString& what,
                                   const std::function<frame::Status()>& write);

}  // namespace sales
