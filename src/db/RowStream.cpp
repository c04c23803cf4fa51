/*
 * Runs a statement on the connection's MySQL handle with mysql_use_result and hands out its rows
 * one at a time without copying them. Open acquires the handle, sends the SQL, and records the
 * column names and a Kind per column. It also registers a callback so that another user of the
 * connection triggers Release(false). Next fetches rows until the end or an error, then releases
 * on its own. Release frees the result, clears the callback, drains any further result sets, and
 * sets an error when the stream was cut off from outside.
 */
#include "db/RowStream.h"

#include <mysql.h>

#include "db/Connection.h"

using namespace frame;

namespace db {

namespace {

// Chooses how a column's values are written back from the field type; any type not listed falls
// back to Text.
RowStream::Kind KindOf(const MYSQL_FIELD& field) {
    switch (field.type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_LONGLONG:
        case MYSQL_TYPE_DECIMAL:
        case MYSQL_TYPE_NEWDECIMAL:
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE:
        case MYSQL_TYPE_YEAR:
            return RowStream::Kind::Number;
        case MYSQL_TYPE_BIT:
        case MYSQL_TYPE_GEOMETRY:
            return RowStream::Kind::Binary;
        case MYSQL_TYPE_STRING:
        case MYSQL_TYPE_VAR_STRING:
        case MYSQL_TYPE_VARCHAR:
        case MYSQL_TYPE_TINY_BLOB:
        case MYSQL_TYPE_MEDIUM_BLOB:
        case MYSQL_TYPE_LONG_BLOB:
        case MYSQL_TYPE_BLOB:
            // Character set 63 is "binary": BLOB, BINARY and VARBINARY columns.
            return field.charsetnr == 63 ? RowStream::Kind::Binary : RowStream::Kind::Text;
        default:
            return RowStream::Kind::Text;  // dates, times, enums, sets, JSON
    }
}

}  // namespace

RowStream::RowStream(Connection& connection) : connection_(connection) {}

RowStream::~RowStream() { Close(); }

bool RowStream::Open(const QString& sql) {
    // Ending any earlier stream first frees its result and callback before the handle is used
    // again.
    Close();
    error_.clear();
    MYSQL* m = connection_.Acquire();
    if (!m) {
        error_ = connection_.LastError();
        return false;
    }
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(m, text.constData(), static_cast<unsigned long>(text.size())) != 0) {
        connection_.NoteFailure();
        error_ = connection_.LastError();
        return false;
    }
    // With mysql_use_result the rows stay with the server until fetched, so the handle can run
    // nothing else until this result is freed.
    MYSQL_RES* res = mysql_use_result(m);
    if (!res) {
        // A null result with a nonzero field count means reading failed. Zero fields means the
        // statement returns no rows (such as an UPDATE), which a stream reports as an error
        // carrying the SQL text.
        if (mysql_field_count(m) != 0) {
            connection_.NoteFailure();
            error_ = connection_.LastError();
        } else {
            error_ = QStringLiteral("Setningen ga ingen rader: ") + sql;
        }
        return false;
    }
    handle_ = m;
    result_ = res;
    const unsigned n = mysql_num_fields(res);
    MYSQL_FIELD* fields = mysql_fetch_fields(res);
    for (unsigned i = 0; i < n; ++i) {
        columns_ << QString::fromUtf8(fields[i].name, fields[i].name_length);
        kinds_.push_back(KindOf(fields[i]));
    }
    // Anyone else who needs the connection drops the rest of these rows first.
    connection_.SetPendingRead([this] { Release(false); });
    return true;
}

bool RowStream::Next() {
    if (!result_) return false;
    row_ = mysql_fetch_row(result_);
    if (row_) {
        // The lengths are needed because values may be binary and contain zero bytes.
        lengths_ = mysql_fetch_lengths(result_);
        return true;
    }
    // mysql_fetch_row returns null both at the end and on an error; the error number on the handle
    // tells them apart.
    if (mysql_errno(handle_)) {
        connection_.NoteFailure();
        error_ = connection_.LastError();
    }
    // Releasing at the end frees the handle for other work at once; later calls return false
    // because result_ is null.
    Release(true);
    return false;
}

void RowStream::Close() { Release(true); }

// Frees the result and reads away any further results of the statement.
void RowStream::Release(bool keepError) {
    if (!result_) return;
    // The handle is kept in a local because the members are cleared before the extra results are
    // drained.
    MYSQL* m = handle_;
    mysql_free_result(result_);
    result_ = nullptr;
    handle_ = nullptr;
    row_ = nullptr;
    lengths_ = nullptr;
    connection_.ClearPendingRead();
    // Each further result set, as from several statements or a procedure call, must be read and
    // freed before the handle can be used again.
    while (mysql_more_results(m) && mysql_next_result(m) == 0) {
        if (MYSQL_RES* extra = mysql_store_result(m)) mysql_free_result(extra);
    }
    // Only the connection's callback passes false. So a stream cut off by another user of the
    // connection reports a failure, unless an error was already noted.
    if (!keepError && error_.isEmpty()) error_ = QStringLiteral("Lesingen ble avbrutt");
}

bool RowStream::IsNull(int column) const { return !row_ || !row_[column]; }

const char* RowStream::Data(int column) const { return row_ ? row_[column] : nullptr; }

unsigned long RowStream::Size(int column) const { return lengths_ ? lengths_[column] : 0; }

}  // namespace db
