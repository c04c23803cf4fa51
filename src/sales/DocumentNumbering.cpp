#include "sales/DocumentNumbering.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "data/DataModule.h"
#include "data/schema/Tables.h"
#include "db/Connection.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

// A deadlock, and what a cluster node answers when another node's commit of the same row came
// first.
constexpr unsigned kDeadlock = 1213;
constexpr int kAttempts = 6;

// Whole numbers as the server reads them back exactly (up to 18 digits), blanks around allowed.
const char* const kWholeNumber = "'^[0-9]{1,18}$'";

// The condition of the rows whose number may be a whole number above `counter`: longer than
// the counter's digits (blanks or zeros in front make it longer still), or as long and above
// them as bytes. A plain comparison per row, so that the full test runs on those few rows only.
QString MayBeAbove(qint64 counter) {
    const QString digits = QString::number(std::max<qint64>(counter, 0));
    const QString length = QString::number(digits.size());
    return QStringLiteral("(LENGTH(ordernumber) > ") + length +
           QStringLiteral(" OR LENGTH(ordernumber) = ") + length +
           QStringLiteral(" AND CAST(ordernumber AS BINARY) > '") + digits + QStringLiteral("')");
}

// The highest whole number of the table above `counter`, 0 when there is none. Numbers that
// may be above it and are not whole numbers are named in the log and passed over.
Result<qint64> HighestNumber(Connection& connection, const QString& table, qint64 counter) {
    const QString number = QStringLiteral("TRIM(ordernumber)");
    const QString whole = number + QStringLiteral(" REGEXP ") + QLatin1String(kWholeNumber);
    const QString other = QStringLiteral("(") + number + QStringLiteral("<>'' AND NOT ") + whole +
                          QStringLiteral(")");
    const QueryResult r = connection.Query(
        QStringLiteral("SELECT IFNULL(MAX(IF(") + whole + QStringLiteral(", CAST(") + number +
        QStringLiteral(" AS UNSIGNED), NULL)), 0), SUM(") + other + QStringLiteral("), MIN(IF(") +
        other + QStringLiteral(", ordernumber, NULL)) FROM ") + Connection::QuoteIdentifier(table) +
        QStringLiteral(" WHERE ") + MayBeAbove(counter));
    if (!r) return r.error();
    const qint64 skipped = r.Text(0, 1).toLongLong();
    if (skipped > 0 && AppContext::HasCurrent())
        Ctx().log().WriteLog(QStringLiteral("ADVARSEL: %1 nummer i %2 er ikke heltall og telles "
                                            "ikke med ved nummerering, for eksempel \"%3\"")
                                 .arg(QString::number(skipped), table, r.Text(0, 2)));
    return r.Text(0, 0).toLongLong();
}

// The draw's statements, in the transaction the connection holds. The counter is read first
// (a plain read), so that only the numbers above it are looked for; a counter raised meanwhile
// by another workstation is only higher, and the write below counts on from it.
Result<qint64> DrawInTransaction(Connection& connection, const QString& table) {
    const QString key = connection.Quote(table);
    const QString counter = Connection::QuoteIdentifier(schema::kNumberingTable);
    const QueryResult last = connection.Query(QStringLiteral("SELECT lastnumber FROM ") + counter +
                                              QStringLiteral(" WHERE doctable=") + key);
    if (!last) return last.error();
    const Result<qint64> highest =
        HighestNumber(connection, table, last.IsEmpty() ? 0 : last.Text(0, 0).toLongLong());
    if (!highest) return highest;
    const QString h = QString::number(*highest);
    if (Status written = connection.Exec(QStringLiteral("INSERT INTO ") + counter +
                                         QStringLiteral(" (doctable, lastnumber) "
                                                        "VALUES (") +
                                         key + QLatin1Char(',') + h +
                                         QStringLiteral("+1) ON DUPLICATE KEY UPDATE lastnumber="
                                                        "GREATEST(lastnumber,") +
                                         h + QStringLiteral(")+1"));
        !written)
        return written.error();
    const QueryResult drawn = connection.Query(QStringLiteral("SELECT lastnumber FROM ") + counter +
                                               QStringLiteral(" WHERE doctable=") + key);
    if (!drawn) return drawn.error();
    if (drawn.IsEmpty())
        return Error{QStringLiteral("Telleren for ") + table + QStringLiteral(" mangler"), 0,
                     QString()};
    return drawn.Text(0, 0).toLongLong();
}

}  // namespace

QString NumberingKey(crm::DocumentKind kind) {
    switch (kind) {
        case crm::DocumentKind::Order:
            return QStringLiteral("orders");
        case crm::DocumentKind::PurchaseOrder:
            return QStringLiteral("po");
        case crm::DocumentKind::Offer:
            return QStringLiteral("offer");
        case crm::DocumentKind::Invoice:
            return QStringLiteral("invoice");
    }
    return QString();
}

Result<qint64> DrawDocumentNumber(Connection& connection, crm::DocumentKind kind) {
    const QString table = NumberingKey(kind);
    const QString what = QStringLiteral("Kan ikke lage nytt nummer");
    if (connection.InTransaction()) {
        Result<qint64> drawn = DrawInTransaction(connection, table);
        if (!drawn) return drawn.error().In(what);
        return drawn;
    }
    Error last;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5 * attempt * attempt));
        if (Status begun = connection.Begin(); !begun) return begun.error().In(what);
        Result<qint64> drawn = DrawInTransaction(connection, table);
        Status committed = drawn ? connection.Commit() : Status(drawn.error());
        if (drawn && committed) return drawn;
        if (connection.InTransaction()) static_cast<void>(connection.Rollback());
        last = committed.error();
        if (last.number != kDeadlock) break;
    }
    return last.In(what);
}

Result<qint64> DrawDocumentNumber(crm::DocumentKind kind) {
    return DrawDocumentNumber(DM().connection(), kind);
}

}  // namespace sales
