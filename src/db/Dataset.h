#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "db/Connection.h"
#include "db/DatasetEvent.h"
#include "db/Field.h"
#include "db/RowStore.h"

struct st_mysql_res;  // Connector/C's result set

namespace db {

enum class DatasetState { Inactive, Browse, Edit, Insert };

// The error numbers of a save or delete that met another workstation's work: the row was
// changed after it was read (Conflicts() says how), or it is gone.
constexpr unsigned kChangedElsewhereError = 90001;
constexpr unsigned kRowGoneError = 90002;

// A column another workstation changed after this one read the row.
struct FieldConflict {
    Field* field = nullptr;
    CellValue read;   // as it was read here
    CellValue now;    // as the database holds it now
    CellValue typed;  // as it was typed here (a delete: as read)
};

// What the user chose for the columns of a conflict.
enum class ConflictChoice { TheirValues, MyValues };

// Whether Delete asks its before-delete question: a delete the user has already confirmed
// for the row as it now stands (after being told it changed) is not asked again.
enum class DeleteQuestion { Ask, Answered };

// Rows of one SELECT with a current record, typed field access and editing. The two faces
// are Table (a table with order, SQL filter and master-detail link) and Query (replaceable
// SQL text).
//
// Rows are kept compactly as the server sent them and converted on access. Post writes one
// INSERT, or one UPDATE by `id` with only the changed columns, every value quoted by the
// connection; after an INSERT the row is read back, so it shows the server's `id` and
// defaults. A post that fails keeps the dataset in Edit or Insert with every value set, and
// its Status holds the server's message and number. Open, Refresh, the editing calls and
// Delete return a Status: success, or the Error (also kept as LastFailure()).
//
// Two workstations may edit one row. The UPDATE also requires each column it changes to hold
// the value read (so columns changed elsewhere and not here are merged), and a DELETE the
// whole row as read; when another workstation changed one of them meanwhile, nothing is
// written and the failure is kChangedElsewhereError with Conflicts() naming the columns.
// Counter columns (stock booked with relative updates) are never compared: a typed change of
// one is written as the difference to the value read.
//
// Moving the cursor while editing posts first (and does not move when that fails).
//
// A Table reads its rows in pages: opening reads the first page, and further pages are read
// as the cursor or a grid reaches them, each with a statement of its own that is read to its
// end at once, so the connection is free between pages. Whatever needs every row
// (RecordCount, Last, Locate, lookups) reads the rest first. A row appended while pages remain
// is held after the rows read so far, and so is the current row when a refresh finds it last
// in the order: such rows stand after every row still to be read, and later pages go in before
// them (RowsAfterUnread). A Query reads its rows while the server sends them; anything else on
// the connection reads the rest first.
class Dataset {
  public:
    explicit Dataset(Connection& connection);
    virtual ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    Connection& connection() const { return *connection_; }

    frame::Status Open();
    void Close();  // drops unsaved changes
    // Reads the rows again (posting pending changes first) and stays on the same `id`.
    frame::Status Refresh();
    // Reads the current row again from the update table, the others as they are (a record
    // window showing a row another workstation may have changed). False, with LastError,
    // when editing, on no row, or when the row is gone from the database.
    frame::Status RefreshRecord();
    bool IsActive() const { return state_ != DatasetState::Inactive; }
    DatasetState State() const { return state_; }
    bool IsEditing() const {
        return state_ == DatasetState::Edit || state_ == DatasetState::Insert;
    }

    bool IsReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Whether rows can be changed: open, not read-only, and with a table to write to.
    bool CanModify() const;

    // Navigation. Eof is true after Next on the last row (or when empty), Bof after Prior
    // on the first; First sets Bof, Last sets Eof. The functions return false when the
    // cursor could not move (end reached, or pending changes could not be saved).
    bool First();
    bool Last();
    bool Next();
    bool Prior();
    bool MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return runs_.on ? runs_.count == 0 : store_.Size() == 0; }
    // All rows (a table being read is read to the end first).
    int RecordCount() const;
    // Whether every row is held (no further page or streamed row to read).
    bool AllFetched() const;
    // The rows held so far (the rows RecNo and TextAt reach without reading more); with runs
    // (below) every row, as TextAt reads the rows it reaches.
    int FetchedCount() const { return runs_.on ? runs_.count : static_cast<int>(store_.Size()); }
    // The rows held last that stand after rows still to be read (a row appended, or the
    // current row a refresh found last): pages read later go in before them, moving them
    // (and the cursor on them) on. 0 when every row held stands in its place.
    int RowsAfterUnread() const { return static_cast<int>(paging_.tail); }
    // Reads at least `rows` further rows (fewer at the end); false when none came.
    bool FetchMore(int rows);
    // The rows the server holds for this dataset's statement (SELECT COUNT(*) for a table
    // still being read; the rows held otherwise), -1 when the server cannot say.
    int ServerRecordCount() const;
    // 1-based position of the current record, 0 when there is none.
    int RecNo() const;
    bool SetRecNo(int recNo);

    // Large lists. Held around, the dataset keeps separate runs of rows (the rows around the
    // cursor, and those around the rows a grid paints) instead of every row from the first,
    // and a move to a row far away reads the rows around it, not the rows before it; a run
    // far from both is released, so the rows held stay bounded. RecordCount is counted by the
    // server once per open and refresh (and follows the rows posted and deleted here);
    // FetchedCount is every row, AllFetched is true; RecNo, TextAt, Locate and the moves keep
    // their meaning. Takes effect at the next open; only a table read by the values of its
    // order (plain columns) holds runs, anything else reads as before.
    void SetHoldRowsAround(bool on) { runs_.wanted = on; }
    bool HoldsRowsAround() const { return runs_.on; }
    // Held around: the 0-based `row` is the row of this `id` (the server said where it
    // stands); its rows are read from it on, not the rows before. False when the row is not
    // there (and nothing changes).
    bool HoldRowAt(int row, const QByteArray& id);
    // The number of rows before the row of this `id` in the order (its 0-based row), counted by
    // the server; -1 when the row is not there or the rows are not read by their key. Held
    // around, the count starts from the nearest of the keys noted when the rows were counted.
    int RowsBeforeId(const QByteArray& id) const;
    // The same row number; held around, the rows around that row are read (as HoldRowAt).
    int RowOfId(const QByteArray& id);
    // No LIMIT.
    static constexpr std::size_t kAllRows = static_cast<std::size_t>(-1);
    // "SELECT <columns>" over this dataset's rows (its filter and link, and the condition),
    // in the order given ("" for none), with LIMIT and OFFSET; "" when the rows are not read
    // in pages. For a caller's own statement about them: a search, a position.
    QString RowsSql(const QString& columns, const QString& condition,
                    const QString& orderBy = QString(), std::size_t limit = kAllRows,
                    std::size_t offset = 0) const {
        return paging_.on ? KeySql(columns, condition, orderBy, limit, offset) : QString();
    }
    // A calculated field's text at any row, computed as if the row were current (a grid
    // painting rows); the current row's own while it is edited, "" on the other rows then.
    QString CalculatedTextAt(int row, const QString& column) const;

    // Moves to the first row whose column equals value (text compared without regard to
    // case when asked; numbers compared as numbers). An index of the column is built on
    // first use and dropped when rows change.
    bool Locate(const QString& column, const QVariant& value, bool caseInsensitive = false);
    // The 0-based row Locate would move to, -1 when none; the cursor stays.
    int FindRow(const QString& column, const QVariant& value, bool caseInsensitive = false);
    // A column's value at a row as text, without moving ("" for NULL); a looked-up field by
    // the row's own key, a calculated one only on the current row (through the field).
    QString TextAt(int row, const QString& column) const;

    // Editing. Insert adds the new row before the current one, Append at the end.
    frame::Status Append();
    frame::Status Insert();
    frame::Status Edit();
    frame::Status Post();
    void Cancel();
    frame::Status Delete(DeleteQuestion question = DeleteQuestion::Ask);
    // Whether the running Delete was confirmed already (for a before-delete question).
    bool DeleteQuestionAnswered() const { return deleteAnswered_; }

    // The columns of the last post or delete that met another workstation's change.
    const std::vector<FieldConflict>& Conflicts() const { return conflicts_; }
    // After a post met a conflict: reads the row again and goes on editing it. The columns
    // in conflict take the database's values, or keep the typed ones (to be saved over the
    // others' values by the next Post); every other typed change stays. When a column typed
    // here changed again since the conflict was found, keeping the typed values fails with
    // a new conflict instead. Fails with kRowGoneError when the row is gone.
    frame::Status ResolveConflict(ConflictChoice choice);
    // Columns booked with relative updates (compared without regard to case).
    void SetCounterColumns(const QStringList& columns);

    // Fields: the result's columns in order, then calculated and lookup fields.
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    Field* FieldAt(int index) const { return fields_[static_cast<size_t>(index)]; }
    // nullptr when there is no such field (compared without regard to case).
    Field* FieldByName(const QString& name) const;
    QStringList FieldNames() const;
    // Defined before or after opening; computed by the CalcFields event.
    Field& AddCalculatedField(const QString& name, FieldType type);
    // The value of resultColumn in the row of `lookup` whose lookupKey equals this
    // dataset's keyField.
    Field& AddLookupField(const QString& name, const QString& keyField, Dataset& lookup,
                          const QString& lookupKey, const QString& resultColumn);

    // Shorthand for FieldByName(name)->As... ; an unknown name reads as NULL and sets
    // LastError, a setter with an unknown name returns false.
    bool IsNull(const QString& name) const;
    QString AsString(const QString& name) const;
    qint64 AsInteger(const QString& name) const;
    double AsFloat(const QString& name) const;
    Decimal AsDecimal(const QString& name, int places = -1) const;
    bool AsBool(const QString& name) const;
    QDate AsDate(const QString& name) const;
    QDateTime AsDateTime(const QString& name) const;
    bool SetString(const QString& name, const QString& value);
    bool SetInteger(const QString& name, qint64 value);
    bool SetFloat(const QString& name, double value);
    bool SetDecimal(const QString& name, const Decimal& value);
    bool SetBool(const QString& name, bool value);
    bool SetDate(const QString& name, const QDate& value);
    bool SetDateTime(const QString& name, const QDateTime& value);
    bool SetNull(const QString& name);

    // Fields changed since Edit or Insert.
    bool IsModified() const;
    bool IsFieldChanged(const Field& field) const;
    // What the last successful Post wrote (for the handlers after it): a new row, and the
    // columns it set (compared without regard to case). After the current row alone was read
    // again (RefreshRecord, ResolveConflict), LastPostChanged names the columns that came
    // back different instead.
    bool LastPostInserted() const { return lastPostInserted_; }
    bool LastPostChanged(const QString& column) const;
    // True while AfterRefresh reports the current row read again alone, not every row.
    bool RefreshingOneRow() const { return refreshingOneRow_; }

    // The text of the last failure ("" after a success).
    QString LastError() const { return lastError_.text; }
    const frame::Error& LastFailure() const { return lastError_; }

    // Events. Before-events may refuse the operation (Veto::Refuse); Post and Delete then
    // return false with the message in LastError().
    DatasetVetoEvent& BeforeInsert() { return beforeInsert_; }
    DatasetEvent<Dataset&>& OnNewRecord() { return onNewRecord_; }
    DatasetVetoEvent& BeforeEdit() { return beforeEdit_; }
    DatasetVetoEvent& BeforePost() { return beforePost_; }
    DatasetEvent<Dataset&>& AfterPost() { return afterPost_; }
    DatasetVetoEvent& BeforeDelete() { return beforeDelete_; }
    DatasetEvent<Dataset&>& AfterDelete() { return afterDelete_; }
    DatasetEvent<Dataset&>& AfterCancel() { return afterCancel_; }
    DatasetEvent<Dataset&>& OnStateChange() { return onStateChange_; }
    DatasetEvent<Dataset&>& OnCalcFields() { return onCalcFields_; }
    // The current record changed: moved, opened, refreshed, posted, deleted, closed.
    DatasetEvent<Dataset&>& AfterScroll() { return afterScroll_; }
    DatasetEvent<Dataset&>& AfterOpen() { return afterOpen_; }
    DatasetEvent<Dataset&>& AfterRefresh() { return afterRefresh_; }
    DatasetEvent<Dataset&>& AfterClose() { return afterClose_; }
    // Further rows were added (a page read as the cursor or a grid reached it): at the end, or
    // before the RowsAfterUnread.
    DatasetEvent<Dataset&>& AfterFetch() { return afterFetch_; }

    // Bytes held for the rows (for the memory benchmark and diagnostics); held around, those
    // of the cursor's run.
    std::size_t MemoryBytes() const { return store_.BytesHeld(); }
    // The rows held in memory now (held around the cursor, those of both runs).
    int HeldRows() const { return static_cast<int>(store_.Size() + runs_.viewRows.Size()); }
    // The statement of every row.
    virtual QString SelectSql() const = 0;
    // The statement Open sends: SelectSql(), or for a table read in pages its first page.
    QString OpenSql() const;
    // The ORDER BY the pages are read in: the order with the `id` tie-break where it needs
    // one ("" when the rows are not read in pages).
    QString PageOrderBy() const { return paging_.on ? paging_.orderBy : QString(); }

  protected:
    // The table Post writes to ("" when the rows cannot be changed).
    virtual QString UpdateTable() const = 0;
    // Reopen after the statement changed (stays closed when it was closed).
    frame::Status Reopen();
    void SetError(const QString& text) const { lastError_ = frame::Error{text, 0, QString()}; }

    // Master-detail: this dataset shows the rows whose detailColumn equals the master's
    // current masterColumn; it follows the master as it moves.
    void LinkToMaster(Dataset* master, const QString& masterColumn, const QString& detailColumn);
    Dataset* Master() const { return master_; }
    // The SQL condition of the master link ("" without a link).
    QString MasterCondition() const;

    // Paging. A dataset that can read its rows in pages gives its order (an ORDER BY text,
    // "" for none) and the statement of one page: the rows that also meet `condition`
    // ("" for none) in the order `orderBy`, `offset` rows skipped, at most `limit` rows
    // (kAllRows: no limit). Empty when the rows cannot be read in pages.
    virtual QString PageOrder() const { return QString(); }
    virtual QString PageSql(const QString& condition, const QString& orderBy, std::size_t limit,
                            std::size_t offset) const;
    // Columns that hold a different value in every row, never NULL (an order by one of them
    // needs no `id` tie-break, so that the server can follow their unique index).
    virtual QStringList UniqueColumns() const { return QStringList(); }
    // SELECT COUNT(*) of the rows ("" when not known).
    virtual QString CountSql() const { return QString(); }
    // "SELECT <columns>" over the same rows as PageSql ("" when not known): the key columns of
    // a row at a position, or a count of the rows before a key.
    virtual QString KeySql(const QString&, const QString&, const QString&, std::size_t,
                           std::size_t) const {
        return QString();
    }
    // The table changed: try pages again even when the last table had no `id`.
    void ForgetPagingFailure() { pagingFailed_ = false; }
    // Whether the rows are to be held around the cursor (SetHoldRowsAround).
    bool WantsRowsAround() const { return runs_.wanted; }
    // Whether pages that cannot follow the order's key (or that the server refuses) are given
    // up for reading the rows whole: a statement whose pages are the caller's own text.
    virtual bool ReadWholeUnlessKeyset() const { return false; }
    // A statement with the rows' columns as their own statement gives them, when the pages'
    // statements name other tables for them (a derived table): "" when they do not. Its
    // columns' tables are the fields' origins (the table Post writes to).
    virtual QString OriginSql() const { return QString(); }

  private:
    friend class Field;

    bool Fetch(bool stream, std::size_t pageRows = kFirstPage);
    bool FetchAllAtOnce(bool stream);
    bool FetchPaged(std::size_t limit, bool& retryWhole);
    bool StartRead(const QByteArray& sql, st_mysql*& m, st_mysql_res*& res,
                   bool rowsOptional = false) const;
    bool ReadResult(st_mysql* m, struct st_mysql_res* res, RowStore& rows, unsigned& errnum,
                    QString& error) const;
    void PlanPages(struct st_mysql_res* res, const std::vector<struct OrderTerm>* terms,
                   const QStringList& unique) const;
    // The condition of the rows after the given values of the page order's columns.
    QByteArray KeysetAfter(const std::vector<CellValue>& key, bool including = false) const;
    void NoteLastServerRow(const char* row) const;
    // Reads at least `rows` more rows (a page, or streamed rows); true when any came.
    bool FetchRows(std::size_t rows) const;
    bool FetchPage(std::size_t rows) const;
    bool FetchRestAfterShift() const;
    // Reads rows until `row` is held or none are left.
    void EnsureRow(int row) const;
    // The stored row at a 0-based position (read when needed), nullptr past the last.
    const char* StoredRow(int row) const;
    // The rows held in their place: all but the RowsAfterUnread.
    int PlacedCount() const { return static_cast<int>(store_.Size() - paging_.tail); }
    // After `added` rows were appended to the store: puts them in front of the rows after the
    // unread ones (which held `placed` rows before them), moving the cursor with its row.
    void PlaceFetchedRows(std::size_t placed, std::size_t added) const;
    // Refresh: whether the row (as it was held, `id` its key) is now the last of the table in
    // the order; it is then read again and held after the first rows.
    bool HoldIfLast(const QByteArray& id, const std::vector<CellValue>& held);
    // Whether the condition still selects the row of `id`: a row that left it (a status the
    // list does not show) is not looked for through the pages that follow.
    bool StillSelected(const QByteArray& id);
    void StreamMore(std::size_t rows) const;
    void FinishFetch() const { FetchRows(kAllRows); }
    void NoteLocalChange(const QByteArray& id);
    int HeldRowOfId(const QByteArray& id, int from) const;
    void EndStream() const;
    void DiscardStream();

    // Runs (HoldRowsAround). A run's first row's position and the order's key values of its
    // first and last rows as the server gave them (the rows before and after are read by
    // them).
    struct RunEdges {
        int base = 0;
        std::vector<CellValue> first, last;
    };
    void StartRuns();
    bool InRun(const RowStore& rows, const RunEdges& e, int row) const {
        return row >= e.base && row < e.base + static_cast<int>(rows.Size());
    }
    // The stored row at a position, read when not held (nullptr past the rows there are).
    const char* RunRow(int row) const;
    // Makes the cursor's run hold the position (the caller then moves there).
    bool HoldForCursor(int row) const;
    bool ReadRun(const std::vector<CellValue>* key, bool including, bool backward,
                 std::size_t limit, RowStore& out) const;
    bool ExtendAfter(RowStore& rows, RunEdges& e, std::size_t n) const;
    bool ExtendBefore(RowStore& rows, RunEdges& e, std::size_t n, bool cursorRun) const;
    bool LoadRunAt(RowStore& rows, RunEdges& e, int row) const;
    void TrimRun(RowStore& rows, RunEdges& e, int from, int to, bool cursorRun) const;
    void SwapRuns() const;
    void DropViewRun() const;
    std::vector<CellValue> KeyOfRow(const char* row) const;
    QByteArray KeysetBefore(const std::vector<CellValue>& key) const;
    QString ReversedOrderBy() const;
    int CountRows(const QString& condition) const;
    // Counts the rows by reading their keys, noting every so many rows' key and place; the
    // rows, or -1.
    int ScanSignposts() const;
    // The signposts, read again when rows changed here since.
    void EnsureSignposts() const;
    int CountBefore(const QByteArray& id, const std::vector<CellValue>& key) const;
    bool KeyOfId(const QByteArray& id, std::vector<CellValue>& key) const;
    bool HeldAt(int row, const QByteArray& id) const;
    // HoldRowAt with the row's key known.
    bool HoldRowWithKey(int row, const QByteArray& id, const std::vector<CellValue>& key);
    int RunsFindRow(const Field& field, const QVariant& value, bool caseInsensitive);
    bool RunsRefresh(const QByteArray& id, bool hadId, int oldRow);
    // The rows after (before) the cursor's run read onto it; false when there are none.
    bool RunsReadNext();
    bool RunsReadPrior();
    void RunsDeleted();

    void BindFields(struct st_mysql_res* result);
    // The tables and names of the columns as OriginSql() gives them; false when it failed.
    bool ReadOrigins(const QString& sql);
    bool CheckBrowseMode();
    // Clears the last error: the success of a public operation.
    frame::Status Done() const;
    static void WarnInLog(const QString& text);
    void SetState(DatasetState state);
    void DidScroll();
    void MoveTo(int row);
    void MasterMoved();
    bool UpdateMasterKey();
    Cell LookupCell(const Field& field) const;
    Cell LookupCellOfKey(const Field& field, const Cell& key) const;
    const Cell& DataCell(int column) const {
        if (decodedRow_ != row_ || decodedPtr_ != store_.Row(static_cast<std::size_t>(row_)))
            DecodeCurrent();
        return cells_[static_cast<std::size_t>(column)];
    }
    void DecodeCurrent() const;
    // The value of a field on the current record; the common case (a column while
    // browsing) inline, as it is read for every row of a walk.
    Cell CellOf(const Field& field) const {
        if (state_ == DatasetState::Browse && field.kind_ == FieldKind::Data &&
            field.column_ >= 0 && row_ >= 0)
            return DataCell(field.column_);
        return OtherCellOf(field);
    }
    Cell OtherCellOf(const Field& field) const;
    bool SetCell(Field& field, CellValue value);
    void EnsureCalculated() const;
    bool BeginEditing(DatasetState state);
    bool ReadBack(const QByteArray& id, std::vector<CellValue>& values,
                  const QByteArray& checks = QByteArray(), std::vector<bool>* holds = nullptr);
    // The update of one changed column, and the condition that it still holds what was read.
    void AppendAssignment(QByteArray& sql, const Field& field, const Cell& read) const;
    void AppendStillHolds(QByteArray& sql, const Field& field, const Cell& read) const;
    // Reads the row as it now stands into `now`, and the columns (the typed ones, or every
    // one) that no longer hold the value read, by the same conditions a save sends.
    enum class Missed { Gone, Changed, Unclear };
    Missed ReadConflicts(const QByteArray& id, bool typedOnly, std::vector<CellValue>& now,
                         std::vector<FieldConflict>& found);
    // After a statement found no row: gone (the error set), changed (the conflict set), or
    // unclear (the row holds every value read).
    Missed CheckMissed(const QByteArray& id, bool typedOnly);
    frame::Status ChangedElsewhere(std::vector<FieldConflict> conflicts);
    // The current row as read again (an edit keeps its buffer), shown to every window.
    frame::Status ShowRowReadAgain(const std::vector<CellValue>& values);
    frame::Status RowGone();
    Field* IdField() const;
    const QHash<QByteArray, int>& Index(int column, bool caseInsensitive);
    static QByteArray Key(const Field& field, const char* data, std::size_t size, bool ci);
    static bool KeyOfValue(const Field& field, const QVariant& value, bool ci, QByteArray& key);

    Connection* connection_;
    DatasetState state_ = DatasetState::Inactive;
    bool readOnly_ = false;
    // Open reads the first rows and returns; the rest are read as the cursor reaches them,
    // while the server sends them, or all at once when anything else needs the connection.
    mutable RowStore store_;
    mutable struct st_mysql_res* streamResult_ = nullptr;
    mutable struct st_mysql* streamHandle_ = nullptr;

    // Rows read in pages: what the next page starts after.
    static constexpr std::size_t kFirstPage = 500;
    // The fewest rows a move past the rows held reads.
    static constexpr std::size_t kStreamBlock = 256;
    struct PageState {
        bool on = false;    // the rows came in pages
        bool more = false;  // rows remain on the server
        // Keyset: the next page is the rows after the last one read, by the order's columns
        // and `id`. Otherwise by OFFSET (orders that are not plain columns).
        bool keyset = false;
        QString orderBy;              // the order with the `id` tie-break
        std::vector<int> keyColumns;  // result columns of the order, `id` last
        std::vector<bool> keyDescending;
        std::vector<bool> keyNumeric;
        std::vector<QByteArray> keyNames;  // as SQL
        std::vector<CellValue> lastKey;    // their values in the last row the server gave
        int idColumn = -1;
        std::size_t serverRows = 0;  // rows the server gave so far (the next OFFSET)
        std::size_t nextSize = kFirstPage;
        // OFFSET paging after rows were added, removed or moved here: the offsets no longer
        // hold, so the rest is read whole and the rows already held are left out.
        bool shifted = false;
        // Keyset paging: `id`s of rows posted here, which a later page may hold again.
        QSet<QByteArray> localIds;
        // Rows held last that stand after every row still on the server (RowsAfterUnread).
        std::size_t tail = 0;
    };
    mutable PageState paging_;
    struct RunState {
        bool wanted = false;  // SetHoldRowsAround
        bool on = false;      // this open holds runs
        int count = 0;        // every row: counted at open and refresh, kept by posts here
        RunEdges main;        // store_: the cursor's run (row_ indexes it)
        RowStore viewRows;    // the run of the rows painted away from the cursor
        RunEdges view;
        QSet<QByteArray> posted;  // `id`s of rows posted here (a read may bring them again)
        // Signposts: the order's key of every so many rows and its 0-based row, as counted.
        bool signsKnown = false;
        std::vector<int> signRows;
        std::vector<std::vector<CellValue>> signKeys;
    };
    mutable RunState runs_;
    mutable bool fetching_ = false;
    bool pagingFailed_ = false;  // the table has no `id`: read whole
    // Mutable: reading a page moves the rows after the unread ones, and the cursor with them.
    mutable int row_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    mutable frame::Error lastError_;

    std::vector<std::unique_ptr<Field>> ownedFields_;
    std::vector<Field*> fields_;      // in order: data fields of the result, then the others
    std::vector<Field*> dataFields_;  // by result column
    QHash<QString, Field*> byName_;   // lower-case names
    unsigned columns_ = 0;
    // The columns' tables and names by OriginSql(), by result column (empty: as read).
    struct ColumnOrigin {
        QString table, orgTable, orgName;
        unsigned flags = 0;
    };
    std::vector<ColumnOrigin> origins_;
    QByteArray quotedTable_;  // the update table's name as SQL, for Post

    // The current row's cells, decoded once per row on first access.
    mutable std::vector<Cell> cells_;
    mutable int decodedRow_ = -1;
    mutable const char* decodedPtr_ = nullptr;

    // Edit and Insert: values and changed flags per result column.
    std::vector<CellValue> buffer_;
    std::vector<Cell> bufferCells_;
    std::vector<bool> changed_;
    mutable int insertAt_ = -1;
    std::vector<bool> lastPostChanged_;  // by result column
    bool lastPostInserted_ = false;
    bool refreshingOneRow_ = false;
    std::vector<FieldConflict> conflicts_;
    QSet<QString> counterColumns_;  // lower-case
    bool deleteAnswered_ = false;

    // Calculated fields of the current record.
    mutable std::vector<CellValue> calcValues_;
    mutable bool calcDirty_ = true;
    mutable bool calculating_ = false;

    // Mutable: reading rows into a run moves the rows the indexes point at.
    mutable std::map<std::pair<int, bool>, QHash<QByteArray, int>> indexes_;

    Dataset* master_ = nullptr;
    QString masterColumn_;
    QString detailColumn_;
    std::vector<Dataset*> details_;
    QByteArray masterKey_;
    bool masterKeyNull_ = true;

    DatasetVetoEvent beforeInsert_, beforeEdit_, beforePost_, beforeDelete_;
    DatasetEvent<Dataset&> onNewRecord_, afterPost_, afterDelete_, afterCancel_, onStateChange_,
        onCalcFields_, afterScroll_, afterOpen_, afterRefresh_, afterClose_, afterFetch_;
};

}  // namespace db
