// The dataset's editing: insert, edit, post, cancel and delete.
#include <mysql.h>

#include "db/Dataset.h"
#include "frame/AppContext.h"

#include <algorithm>

using namespace frame;

namespace db {

namespace {

// Returns a view into the optional's own bytes, not a copy, so it is valid only while that
// QByteArray is unchanged; this is why bufferCells_ is rebuilt whenever buffer_ changes.
Cell CellOfValue(const CellValue& v) {
    if (!v) return Cell();
    return Cell{v->constData(), static_cast<std::uint32_t>(v->size()), false};
}

// NULL equals only NULL; otherwise the values must have the same length and the same bytes.
bool SameValue(const Cell& a, const CellValue& b) {
    if (a.null || !b) return a.null && !b;
    return a.size == static_cast<std::uint32_t>(b->size()) &&
           std::equal(a.data, a.data + a.size, b->constData());
}

}  // namespace

// Returns the first writable data field whose origin name is "id" in any case, or null. Post,
// Delete, RefreshRecord and ResolveConflict all need it to address the row.
Field* Dataset::IdField() const {
    for (Field* f : dataFields_) {
        if (f->writable_ && f->originName_.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
            return f;
    }
    return nullptr;
}

// Clears the buffer and the change flags. Edit copies the current row into the buffer, while
// Insert starts with every column NULL. bufferCells_ is rebuilt last, after buffer_ holds its
// final values. Always returns true.
bool Dataset::BeginEditing(DatasetState state) {
    buffer_.assign(columns_, std::nullopt);
    changed_.assign(columns_, false);
    conflicts_.clear();
    if (state == DatasetState::Edit) {
        for (unsigned c = 0; c < columns_; ++c) {
            const Cell& cell = DataCell(static_cast<int>(c));
            if (!cell.null) buffer_[c] = QByteArray(cell.data, static_cast<qsizetype>(cell.size));
        }
    }
    bufferCells_.resize(columns_);
    for (unsigned c = 0; c < columns_; ++c) bufferCells_[c] = CellOfValue(buffer_[c]);
    calcDirty_ = true;
    SetState(state);
    return true;
}

Status Dataset::Insert() {
    if (!CheckBrowseMode()) return lastError_;
    if (!CanModify()) {
        SetError(QStringLiteral("Datasettet er skrivebeskyttet"));
        return lastError_;
    }
    QString message;
    if (!beforeInsert_.Allow(*this, message)) {
        SetError(message);
        return lastError_;
    }
    // A new row goes at the current position, or at 0 when there is no current row (row_ is -1).
    insertAt_ = std::max(row_, 0);
    BeginEditing(DatasetState::Insert);
    // In a detail dataset with a non-NULL master key, the linking column starts out holding that
    // key.
    if (master_ && !masterKeyNull_) {
        if (Field* f = FieldByName(detailColumn_);
            f && f->kind_ == FieldKind::Data && f->column_ >= 0) {
            f->SetBytes(masterKey_);
        }
    }
    // Fires after the state becomes Insert, so handlers can set default values.
    onNewRecord_.Fire(*this);
    return Done();
}

Status Dataset::Append() {
    if (!Insert()) return lastError_;
    // A table still being read in pages holds the new row after the rows read so far, where
    // later pages go in before it; anything else reads every row first.
    insertAt_ =
        runs_.on || (paging_.on && paging_.more) ? static_cast<int>(store_.Size()) : RecordCount();
    return Done();
}

Status Dataset::Edit() {
    // Calling Edit while already editing keeps the buffer and its changes.
    if (IsEditing()) return Done();
    if (!IsActive()) {
        SetError(QStringLiteral("Datasettet er ikke åpnet"));
        return lastError_;
    }
    if (!CanModify()) {
        SetError(QStringLiteral("Datasettet er skrivebeskyttet"));
        return lastError_;
    }
    if (row_ < 0) {
        SetError(QStringLiteral("Ingen post å endre"));
        return lastError_;
    }
    QString message;
    if (!beforeEdit_.Allow(*this, message)) {
        SetError(message);
        return lastError_;
    }
    BeginEditing(DatasetState::Edit);
    return Done();
}

// A calculated field can be set only while calculating, and then goes into calcValues_; a lookup
// field is always refused. A data field needs edit mode and a writable column.
bool Dataset::SetCell(Field& field, CellValue value) {
    switch (field.kind_) {
        case FieldKind::Calculated:
            if (!calculating_) {
                SetError(QStringLiteral("Beregnet felt kan bare settes under beregningen: ") +
                         field.name_);
                return false;
            }
            calcValues_[static_cast<std::size_t>(field.column_)] = std::move(value);
            return true;
        case FieldKind::Lookup:
            SetError(QStringLiteral("Oppslagsfelt kan ikke endres: ") + field.name_);
            return false;
        case FieldKind::Data:
            break;
    }
    if (!IsEditing()) {
        SetError(QStringLiteral("Datasettet er ikke i redigeringsmodus"));
        return false;
    }
    if (!field.writable_ || field.column_ < 0) {
        SetError(QStringLiteral("Kolonnen kan ikke endres her: ") + field.name_);
        return false;
    }
    const auto c = static_cast<std::size_t>(field.column_);
    // In Edit, a column counts as changed only while it differs from the stored row, so typing the
    // original value back clears the flag. In Insert, every column that has been set is marked,
    // even with NULL, so it is included in the INSERT's column list.
    if (state_ == DatasetState::Edit) {
        changed_[c] = !SameValue(DataCell(field.column_), value);
    } else {
        changed_[c] = true;
    }
    buffer_[c] = std::move(value);
    // The view must be rebuilt because the assignment above replaced the bytes the old view
    // pointed at.
    bufferCells_[c] = CellOfValue(buffer_[c]);
    calcDirty_ = true;
    return true;
}

bool Dataset::IsModified() const {
    return IsEditing() && std::find(changed_.begin(), changed_.end(), true) != changed_.end();
}

bool Dataset::IsFieldChanged(const Field& field) const {
    return IsEditing() && field.kind_ == FieldKind::Data && field.column_ >= 0 &&
           changed_[static_cast<std::size_t>(field.column_)];
}

// Reports the per-column flags set by the latest Post or re-read. The size check covers a dataset
// that has done neither, when the flags are still empty.
bool Dataset::LastPostChanged(const QString& column) const {
    const Field* f = FieldByName(column);
    return f && f->kind_ == FieldKind::Data && f->column_ >= 0 &&
           static_cast<std::size_t>(f->column_) < lastPostChanged_.size() &&
           lastPostChanged_[static_cast<std::size_t>(f->column_)];
}

// Reads the row `id` of the update table into the values of its columns; with `checks`
// (SQL conditions, each after a comma), whether each holds on that row.
bool Dataset::ReadBack(const QByteArray& id, std::vector<CellValue>& values,
                       const QByteArray& checks, std::vector<bool>* holds) {
    // The columns this dataset writes, by name: an account may read no others.
    QByteArray columns;
    // Lists every writable column, in the order of dataFields_.
    for (Field* fd : dataFields_) {
        if (!fd->writable_) continue;
        if (!columns.isEmpty()) columns += ',';
        columns += fd->quotedName_;
    }
    // Falls back to `id` so the SELECT stays valid when nothing is writable.
    if (columns.isEmpty()) columns = "`id`";
    // The checks come after the columns, so their results are the last columns of the result.
    const QByteArray sql = "SELECT " + columns + checks + " FROM " +
                           Connection::QuoteIdentifier(UpdateTable()).toUtf8() +
                           " WHERE `id` = " + connection_->QuoteUtf8(id);
    MYSQL* m = connection_->Acquire();
    if (!m) return false;
    if (mysql_real_query(m, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) {
        connection_->NoteFailure();
        return false;
    }
    MYSQL_RES* res = mysql_store_result(m);
    if (!res) {
        connection_->NoteFailure();
        return false;
    }
    const unsigned n = mysql_num_fields(res);
    const unsigned extra = holds ? static_cast<unsigned>(holds->size()) : 0;
    MYSQL_FIELD* f = mysql_fetch_fields(res);
    MYSQL_ROW row = mysql_fetch_row(res);
    // Requiring at least as many columns as checks keeps n - extra from wrapping around below
    // zero.
    if (row && n >= extra) {
        const unsigned long* lengths = mysql_fetch_lengths(res);
        // Matches each result column to fields by origin name, ignoring case; every matching
        // writable field receives the value.
        for (unsigned i = 0; i < n - extra; ++i) {
            const QString name =
                QString::fromUtf8(f[i].name, static_cast<qsizetype>(f[i].name_length));
            for (Field* fd : dataFields_) {
                if (fd->writable_ && fd->originName_.compare(name, Qt::CaseInsensitive) == 0) {
                    auto& v = values[static_cast<std::size_t>(fd->column_)];
                    if (row[i])
                        v = QByteArray(row[i], static_cast<qsizetype>(lengths[i]));
                    else
                        v.reset();
                }
            }
        }
        // A check holds only when its column text begins with '1'.
        for (unsigned j = 0; j < extra; ++j) {
            const char* value = row[n - extra + j];
            (*holds)[j] = value && value[0] == '1';
        }
    }
    mysql_free_result(res);
    connection_->NoteSuccess();
    // Returns false both after a failure (noted on the connection) and when no row matched (noted
    // as success); callers tell the two apart by whether LastError is empty.
    return row != nullptr;
}

Status Dataset::RefreshRecord() {
    // Works only in browse mode, on a current row.
    if (!IsActive() || IsEditing() || row_ < 0) {
        SetError(QStringLiteral("Ingen post å lese på nytt"));
        return lastError_;
    }
    Field* idf = IdField();
    if (!idf || UpdateTable().isEmpty()) {
        SetError(QStringLiteral("Posten kan ikke leses på nytt: tabellen har ingen id-kolonne"));
        return lastError_;
    }
    const Cell& idCell = DataCell(idf->column_);
    if (idCell.null) {
        SetError(QStringLiteral("Posten kan ikke leses på nytt: den har ingen id"));
        return lastError_;
    }
    const QByteArray id(idCell.data, static_cast<qsizetype>(idCell.size));
    std::vector<CellValue> values(columns_);
    // Values start from the stored row, so columns that are not read back keep their stored
    // values.
    for (unsigned c = 0; c < columns_; ++c) {
        const Cell& cell = DataCell(static_cast<int>(c));
        if (!cell.null) values[c] = QByteArray(cell.data, static_cast<qsizetype>(cell.size));
    }
    if (!ReadBack(id, values)) {
        if (connection_->LastError().isEmpty()) return RowGone();
        lastError_ = connection_->LastFailure();
        return lastError_;
    }
    return ShowRowReadAgain(values);
}

// Records in lastPostChanged_ which columns differ from the stored row, replaces the row, and
// rebuilds the buffer's views because ResolveConflict may have changed buffer_. Indexes are
// dropped because the values may reorder them. refreshingOneRow_ is true only while afterRefresh_
// runs.
Status Dataset::ShowRowReadAgain(const std::vector<CellValue>& values) {
    lastPostInserted_ = false;
    lastPostChanged_.assign(columns_, false);
    for (unsigned c = 0; c < columns_; ++c)
        lastPostChanged_[c] = !SameValue(DataCell(static_cast<int>(c)), values[c]);
    store_.Replace(static_cast<std::size_t>(row_), values);
    if (IsEditing())
        for (unsigned c = 0; c < columns_; ++c) bufferCells_[c] = CellOfValue(buffer_[c]);
    indexes_.clear();
    calcDirty_ = true;
    lastError_ = Error();
    refreshingOneRow_ = true;
    afterRefresh_.Fire(*this);
    refreshingOneRow_ = false;
    DidScroll();
    return Done();
}

void Dataset::WarnInLog(const QString& text) {
    // Writes to the log only when an application context exists.
    if (AppContext::HasCurrent()) Ctx().log().WriteLog(QStringLiteral("ADVARSEL: ") + text);
}

Status Dataset::Post() {
    if (!IsEditing()) {
        // Posting when not editing succeeds without doing anything, as long as the dataset is
        // open.
        if (IsActive()) return Done();
        SetError(QStringLiteral("Datasettet er ikke åpnet"));
        return lastError_;
    }
    QString message;
    if (!beforePost_.Allow(*this, message)) {
        SetError(message);
        return lastError_;
    }
    const QString table = UpdateTable();
    if (table.isEmpty()) {
        SetError(QStringLiteral("Datasettet kan ikke lagres: ingen tabell å skrive til"));
        return lastError_;
    }
    // The quoted table name is worked out on the first post and reused after that.
    if (quotedTable_.isEmpty()) quotedTable_ = Connection::QuoteIdentifier(table).toUtf8();
    const QByteArray& quotedTable = quotedTable_;
    Field* idf = IdField();
    if (state_ == DatasetState::Insert) {
        QByteArray columns;
        QByteArray values;
        // Only the writable columns that were set are listed; the server fills in the rest. With
        // none set, the statement becomes "() VALUES ()".
        for (Field* f : dataFields_) {
            const auto c = static_cast<std::size_t>(f->column_);
            if (!f->writable_ || !changed_[c]) continue;
            if (!columns.isEmpty()) {
                columns += ',';
                values += ',';
            }
            columns += f->quotedName_;
            values += buffer_[c] ? connection_->QuoteUtf8(*buffer_[c]) : QByteArray("NULL");
        }
        const QByteArray sql =
            "INSERT INTO " + quotedTable + " (" + columns + ") VALUES (" + values + ")";
        if (!connection_->ExecUtf8(sql)) {
            lastError_ = connection_->LastFailure();
            return lastError_;
        }
        QByteArray id;
        // An id the server generated takes precedence; otherwise the id typed by the user is used,
        // if any. If there is neither, no read-back happens.
        if (connection_->InsertId())
            id = QByteArray::number(connection_->InsertId());
        else if (idf && buffer_[static_cast<std::size_t>(idf->column_)])
            id = *buffer_[static_cast<std::size_t>(idf->column_)];
        if (idf && !id.isEmpty()) {
            buffer_[static_cast<std::size_t>(idf->column_)] = id;
            // The row is saved even when it cannot be read back: a success, with a warning
            // in the log.
            if (!ReadBack(id, buffer_))
                WarnInLog(QStringLiteral("Posten er lagret, men kunne ikke leses tilbake: ") +
                          connection_->LastError());
        }
        // A row added among (or as) the rows after the unread ones stands after them too.
        const bool afterUnread = paging_.more && insertAt_ >= PlacedCount();
        store_.Insert(static_cast<std::size_t>(insertAt_), buffer_);
        if (afterUnread) ++paging_.tail;
        row_ = insertAt_;
        NoteLocalChange(id);
        if (runs_.on) {
            ++runs_.count;
            DropViewRun();  // its rows moved on by one
        }
    } else {
        if (!idf) {
            SetError(QStringLiteral("Posten kan ikke lagres: tabellen har ingen id-kolonne"));
            return lastError_;
        }
        const Cell& original = DataCell(idf->column_);
        if (original.null) {
            SetError(QStringLiteral("Posten kan ikke lagres: den har ingen id"));
            return lastError_;
        }
        const QByteArray id(original.data, static_cast<qsizetype>(original.size));
        QByteArray assignments;
        QByteArray stillHolds;
        bool counters = false;
        // Every changed writable column gets an assignment. Only non-counter columns get a guard,
        // because a counter's assignment is relative and stays correct whatever others wrote.
        for (Field* f : dataFields_) {
            const auto c = static_cast<std::size_t>(f->column_);
            if (!f->writable_ || !changed_[c]) continue;
            const Cell& read = DataCell(f->column_);
            AppendAssignment(assignments, *f, read);
            if (f->counter_) {
                counters = true;
            } else {
                stillHolds += " AND ";
                AppendStillHolds(stillHolds, *f, read);
            }
        }
        // With no changes, nothing is sent to the server, but the dataset still returns to browse
        // mode below.
        if (!assignments.isEmpty()) {
            const QByteArray update = "UPDATE " + quotedTable + " SET " + assignments +
                                      " WHERE `id` = " + connection_->QuoteUtf8(id);
            // When the row holds what was read, byte for byte, but the server's comparison
            // disagrees, nothing was changed elsewhere: the second attempt goes by `id`.
            for (int attempt = 0;; ++attempt) {
                if (!connection_->ExecUtf8(attempt == 0 ? update + stillHolds : update)) {
                    lastError_ = connection_->LastFailure();
                    return lastError_;
                }
                if (connection_->LastMatchedRows() != 0) break;
                if (CheckMissed(id, true) != Missed::Unclear) return lastError_;
                if (attempt == 1) return RowGone();
            }
            // A counter holds the others' bookings too: show what it holds now.
            if (counters && !ReadBack(id, buffer_))
                WarnInLog(QStringLiteral("Posten er lagret, men kunne ikke leses tilbake: ") +
                          connection_->LastError());
            // The stored row takes the buffer, which holds the counters' fresh values when they
            // were read back.
            store_.Replace(static_cast<std::size_t>(row_), buffer_);
            NoteLocalChange(id);
        }
        lastError_ = Error();
    }
    indexes_.clear();
    buffer_.clear();
    lastPostInserted_ = state_ == DatasetState::Insert;
    // The flags of this post become the LastPostChanged answers, and the buffer and flags are
    // emptied for the next edit.
    lastPostChanged_ = std::move(changed_);
    changed_.clear();
    conflicts_.clear();
    bof_ = eof_ = false;
    SetState(DatasetState::Browse);
    afterPost_.Fire(*this);
    DidScroll();
    return Done();
}

// Throws away the buffer and any typed changes; does nothing when not editing.
void Dataset::Cancel() {
    if (!IsEditing()) return;
    buffer_.clear();
    changed_.clear();
    conflicts_.clear();
    SetState(DatasetState::Browse);
    afterCancel_.Fire(*this);
    DidScroll();
}

Status Dataset::Delete(DeleteQuestion question) {
    if (!IsActive()) {
        SetError(QStringLiteral("Datasettet er ikke åpnet"));
        return lastError_;
    }
    // An unsaved new row is only cancelled; nothing is sent to the server.
    if (state_ == DatasetState::Insert) {
        Cancel();
        return Done();
    }
    // Any edit in progress is discarded before the delete goes ahead.
    Cancel();
    conflicts_.clear();
    if (!CanModify()) {
        SetError(QStringLiteral("Datasettet er skrivebeskyttet"));
        return lastError_;
    }
    if (row_ < 0) {
        SetError(QStringLiteral("Ingen post å slette"));
        return lastError_;
    }
    Field* idf = IdField();
    if (!idf || DataCell(idf->column_).null) {
        SetError(QStringLiteral("Posten kan ikke slettes: den har ingen id"));
        return lastError_;
    }
    QString message;
    // deleteAnswered_ is true only while beforeDelete_ runs, so its handlers can tell whether the
    // question was already answered.
    deleteAnswered_ = question == DeleteQuestion::Answered;
    const bool allowed = beforeDelete_.Allow(*this, message);
    deleteAnswered_ = false;
    if (!allowed) {
        SetError(message);
        return lastError_;
    }
    const Cell& idCell = DataCell(idf->column_);
    const QByteArray id(idCell.data, static_cast<qsizetype>(idCell.size));
    const QByteArray byId = "DELETE FROM " + Connection::QuoteIdentifier(UpdateTable()).toUtf8() +
                            " WHERE `id` = " + connection_->QuoteUtf8(id);
    // Only the row as it was read: a row changed elsewhere since is not deleted unasked. The
    // server's change stamp is left out: this workstation's own saves change it too.
    QByteArray stillHolds;
    for (Field* f : dataFields_) {
        if (!f->writable_ || f->counter_ || f->stamped_) continue;
        stillHolds += " AND ";
        AppendStillHolds(stillHolds, *f, DataCell(f->column_));
    }
    // Zero rows deleted leads to a check. A conflict returns an error, a read failure returns that
    // failure, and a row already gone counts as deleted. Unclear retries by id alone, and a second
    // empty result is also taken as deleted.
    for (int attempt = 0;; ++attempt) {
        if (!connection_->ExecUtf8(attempt == 0 ? byId + stillHolds : byId)) {
            lastError_ = connection_->LastFailure();
            return lastError_;
        }
        if (connection_->AffectedRows() != 0) break;
        const Missed missed = CheckMissed(id, false);
        if (missed == Missed::Changed) return lastError_;
        // Gone already: what was asked for holds (a failure to read stays a failure).
        if (missed == Missed::Gone && lastError_.number != kRowGoneError) return lastError_;
        if (missed == Missed::Gone || attempt == 1) break;
    }
    lastError_ = Error();
    // The position must be tested against the placed rows before the row is removed.
    const bool afterUnread = row_ >= PlacedCount();
    store_.Remove(static_cast<std::size_t>(row_));
    indexes_.clear();
    NoteLocalChange(id);
    // The row after the deleted one becomes current (read when it was the last held; the rows
    // still to be read stand before a row held after them).
    if (runs_.on)
        RunsDeleted();
    else if (afterUnread)
        --paging_.tail;
    else
        EnsureRow(row_);
    const int count = static_cast<int>(store_.Size());
    // The current row is clamped to the new end; an empty store leaves row_ at -1 with both bof_
    // and eof_ set.
    if (row_ >= count) row_ = count - 1;
    bof_ = eof_ = count == 0;
    afterDelete_.Fire(*this);
    DidScroll();
    return Done();
}

}  // namespace db
