/*
 * Reads single values for the print layouts through separate SQL statements on the data module's
 * connection, so the module's open tables and queries keep their current rows. FirstRow builds
 * "SELECT … FROM … WHERE … LIMIT 1", logs a failed statement, and returns the first row's columns
 * as text, in the order they were asked for. ById wraps FirstRow for a single column looked up by
 * a numeric id. The public functions turn a missing row into nothing or into an empty string.
 */
#include "print/layouts/DocumentFacts.h"

#include "data/DataModule.h"
#include "db/QueryResult.h"
#include "frame/AppContext.h"

using namespace db;
using namespace data;

namespace layouts {

namespace {

// The first row of `columns` from `table` where `condition` holds; nothing when there is
// none or the statement fails (the failure is logged).
std::optional<QStringList> FirstRow(const QString& columns, const QString& table,
                                    const QString& condition) {
    // The condition goes into the statement unquoted. Callers pass either a number or a value
    // already quoted by the connection.
    const QueryResult r = DM().connection().Query(
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table +
        QStringLiteral(" WHERE ") + condition + QStringLiteral(" LIMIT 1"));
    if (!r) {
        frame::Ctx().log().WriteLog(QStringLiteral("FEIL: ") + r.error().text);
        return std::nullopt;
    }
    // No matching row and a failed statement both return nothing, so callers cannot tell them
    // apart. Only the failure is logged.
    if (r.IsEmpty()) return std::nullopt;
    QStringList row;
    for (int c = 0; c < r.ColumnCount(); ++c) row << r.Text(0, c);
    return row;
}

std::optional<QString> ById(const QString& column, const QString& table, long long id) {
    // An id of 0 means there is no link, and nothing is queried.
    if (id == 0) return std::nullopt;
    const auto row = FirstRow(column, table, QStringLiteral("id=") + QString::number(id));
    if (!row) return std::nullopt;
    return row->at(0);
}

}  // namespace

// Unlike ById, this runs a query even when the id is 0, and returns nothing if no company row has
// that id.
std::optional<CompanyFacts> CompanyOf(long long id) {
    const auto row =
        FirstRow(QStringLiteral("custno,companyname,streetaddress,postaladdress,"
                                "postalcode,city,phone,telefax"),
                 QStringLiteral("company"), QStringLiteral("id=") + QString::number(id));
    if (!row) return std::nullopt;
    // The fields are filled by position, so they follow the order of the column list above.
    return CompanyFacts{row->at(0), row->at(1), row->at(2), row->at(3),
                        row->at(4), row->at(5), row->at(6), row->at(7)};
}

QString UserName(long long userId) {
    return ById(QStringLiteral("realname"), QStringLiteral("users"), userId).value_or(QString());
}

QString ContactName(long long contactId) {
    return ById(QStringLiteral("realname"), QStringLiteral("contact"), contactId)
        .value_or(QString());
}

std::optional<QString> ProjectNumber(long long projectId) {
    return ById(QStringLiteral("projectnumber"), QStringLiteral("project"), projectId);
}

std::optional<QString> SystemNumber(long long subprojectId) {
    return ById(QStringLiteral("systemnumber"), QStringLiteral("subproject"), subprojectId);
}

QString ProductInternalText(const QString& productCode) {
    // The table name comes from the product table in use and is quoted as an identifier. The
    // product code is quoted as a value.
    const QString table = Connection::QuoteIdentifier(DM().ProductTable().TableName());
    const auto row =
        FirstRow(QStringLiteral("internaltext"), table,
                 QStringLiteral("productcode=") + DM().connection().Quote(productCode));
    return row ? row->at(0) : QString();
}

}  // namespace layouts
