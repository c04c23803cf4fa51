#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include "db/Decimal.h"
#include "frame/Result.h"

namespace db {
class Connection;
}

namespace accounts {

// One booking: `sum` (without VAT) moves from account `fromAccount` to `toAccount`, with its
// VAT `vatsum`. An invalid date is today.
struct EntryValues {
    QDate date;
    int companyId = 0;
    db::Decimal sum, vatsum;
    int vatCode = 0;
    int fromAccount = 0, toAccount = 0;
    QString text, invoiceNo, department;
    int projectId = 0, subprojectId = 0, assetId = 0;
};

struct WrittenEntry {
    qint64 id = 0;
    int entryNo = 0;
};

// Writes an entry made by the program (an approved invoice, a payment): draws its number and
// inserts it with the record header's defaults, inside the caller's transaction when the
// connection holds one (the caller commits), else in one of its own. The VAT is kept as given,
// never computed again.
frame::Result<WrittenEntry> InsertEntry(db::Connection& connection, const EntryValues& values);

// The account number of a posting setting ("PosteringKontoFaktura", "PosteringKontoFordring",
// "PosteringKontoBank", "PosteringKontoInnkjøp", section "STANDARD"); a missing, 0 or
// unreadable setting is an Error naming it.
frame::Result<int> PostingAccount(const QString& settingKey);

// The VAT of a typed entry: `sum` × the rate of `vatCode` / 100, to two places.
db::Decimal EntryVat(const db::Decimal& sum, int vatCode);

}  // namespace accounts
