/*
 * Builds failed results and reads cells by row and column position or by column name, turning any
 * out-of-range position into a shared empty value instead of an error.
 */
#include "db/QueryResult.h"

using namespace frame;

namespace db {

QueryResult QueryResult::Failed(Error error) {
    QueryResult r;
    r.ok_ = false;
    r.error_ = std::move(error);
    return r;
}

int QueryResult::ColumnIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

const QueryResult::Value& QueryResult::At(int row, int column) const {
    // A missing row or column returns a reference to this static nullopt, so callers see it as SQL
    // NULL and Text gives "". A column of -1 from ColumnIndex lands here too.
    static const Value none;
    if (row < 0 || row >= RowCount() || column < 0) return none;
    const Row& r = rows_[static_cast<size_t>(row)];
    if (column >= static_cast<int>(r.size())) return none;
    return r[static_cast<size_t>(column)];
}

QString QueryResult::Text(int row, int column) const { return At(row, column).value_or(QString()); }

QString QueryResult::Text(int row, const QString& column) const {
    return Text(row, ColumnIndex(column));
}

}  // namespace db
