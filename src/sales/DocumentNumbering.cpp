#include "sales/DocumentNumbering.h"

#include <algorithm>

#include "data/DataModule.h"
#include "data/NumberCounter.h"
#include "db/Connection.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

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
    return DrawCounterNumber(
        connection, table,
        [&](qint64 counter) { return HighestNumber(connection, table, counter); },
        QStringLiteral("Kan ikke lage nytt nummer"));
}

Result<qint64> DrawDocumentNumber(crm::DocumentKind kind) {
    return DrawDocumentNumber(DM().connection(), kind);
}

}  // namespace sales
