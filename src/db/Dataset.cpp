// The dataset's rows and cursor: opening, closing, refreshing, moving, fields and
// reading values.
#include "db/Dataset.h"

#include <mysql.h>

#include <algorithm>

using namespace frame;

namespace db {

namespace {

// Maps a server column type to the FieldType the fields expose. Text and blob types split on the
// column's charset: `charsetnr` 63 counts as binary and gives Bytes, any other charset gives
// String. For example, a BLOB with charsetnr 63 is Bytes, while a VARCHAR in a text charset is
// String. ENUM, SET, JSON and NULL columns read as String, BIT as Bytes, and any type not listed
// here as Other.
FieldType TypeOf(const MYSQL_FIELD& f) {
    const bool binary = f.charsetnr == 63;
    switch (f.type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_LONGLONG:
        case MYSQL_TYPE_YEAR:
            return FieldType::Integer;
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE:
            return FieldType::Float;
        case MYSQL_TYPE_DECIMAL:
        case MYSQL_TYPE_NEWDECIMAL:
            return FieldType::Decimal;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_NEWDATE:
            return FieldType::Date;
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_DATETIME2:
        case MYSQL_TYPE_TIMESTAMP:
        case MYSQL_TYPE_TIMESTAMP2:
            return FieldType::DateTime;
        case MYSQL_TYPE_TIME:
        case MYSQL_TYPE_TIME2:
            return FieldType::Time;
        case MYSQL_TYPE_BIT:
            return FieldType::Bytes;
        case MYSQL_TYPE_VARCHAR:
        case MYSQL_TYPE_VAR_STRING:
        case MYSQL_TYPE_STRING:
        case MYSQL_TYPE_TINY_BLOB:
        case MYSQL_TYPE_MEDIUM_BLOB:
        case MYSQL_TYPE_LONG_BLOB:
        case MYSQL_TYPE_BLOB:
            return binary ? FieldType::Bytes : FieldType::String;
        case MYSQL_TYPE_ENUM:
        case MYSQL_TYPE_SET:
        case MYSQL_TYPE_JSON:
        case MYSQL_TYPE_NULL:
            return FieldType::String;
        default:
            return FieldType::Other;
    }
}

// Picks the value check from the FieldType that TypeOf already derived, refining it by the server
// type and flags. FLOAT columns get FloatText, while DOUBLE columns get Number. String columns
// carrying the ENUM or SET flag get Plain; every kind not listed also gets Plain.
ValueCheck CheckOf(const MYSQL_FIELD& f, FieldType type) {
    switch (type) {
        case FieldType::Integer:
        case FieldType::Decimal:
            return ValueCheck::Number;
        case FieldType::Float:
            return f.type == MYSQL_TYPE_FLOAT ? ValueCheck::FloatText : ValueCheck::Number;
        case FieldType::String:
            if ((f.flags & (ENUM_FLAG | SET_FLAG)) != 0) return ValueCheck::Plain;
            // CHAR drops trailing blanks as it stores a value.
            return f.type == MYSQL_TYPE_STRING ? ValueCheck::PaddedText : ValueCheck::ExactText;
        default:
            return ValueCheck::Plain;
    }
}

// Keeps the text after the last dot, with backticks removed, so that a qualified update table
// compares with a column's origin table. For example, "`shop`.`items`" becomes "items", and a name
// with no dot is returned whole with its backticks stripped.
QString LastPart(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    QString last = dot < 0 ? name : name.mid(dot + 1);
    last.remove(QLatin1Char('`'));
    return last;
}

}  // namespace

// Holds only a pointer to the connection, so the connection must outlive the dataset.
Dataset::Dataset(Connection& connection) : connection_(&connection) {}

// Unlinks the dataset in both directions before it goes. Each detail's master pointer is nulled so
// the detail never reaches this freed object, and this dataset is removed from its master's detail
// list so the master never calls it again.
Dataset::~Dataset() {
    DiscardStream();
    for (Dataset* d : details_) d->master_ = nullptr;
    if (master_) std::erase(master_->details_, this);
}

bool Dataset::CanModify() const { return IsActive() && !readOnly_ && !UpdateTable().isEmpty(); }

// Rebuilds the data fields from a result's columns. Existing Data fields are reused by lower-case
// name, so Field pointers held by callers survive a reopen. A null result binds zero columns.
void Dataset::BindFields(st_mysql_res* result) {
    const unsigned n = result ? mysql_num_fields(result) : 0;
    MYSQL_FIELD* f = result ? mysql_fetch_fields(result) : nullptr;
    // Fields absent from the new result keep column -1, so CellOf and OtherCellOf read them as
    // NULL rather than reading a stale column.
    for (Field* fd : dataFields_) fd->column_ = -1;
    dataFields_.clear();
    QHash<QString, Field*> oldData;
    for (const auto& owned : ownedFields_) {
        if (owned->kind_ == FieldKind::Data) oldData.insert(owned->name_.toLower(), owned.get());
    }
    QSet<QString> seen;
    for (unsigned i = 0; i < n; ++i) {
        QString name = QString::fromUtf8(f[i].name, static_cast<qsizetype>(f[i].name_length));
        // A second column of the same name (from a join) is known as name_1, name_2, ...
        for (int k = 1; seen.contains(name.toLower()); ++k) {
            name = QString::fromUtf8(f[i].name, static_cast<qsizetype>(f[i].name_length)) +
                   QLatin1Char('_') + QString::number(k);
        }
        seen.insert(name.toLower());
        Field* fd = oldData.value(name.toLower());
        if (!fd) {
            ownedFields_.push_back(
                std::make_unique<Field>(*this, name, FieldKind::Data, TypeOf(f[i])));
            fd = ownedFields_.back().get();
        }
        fd->type_ = TypeOf(f[i]);
        fd->check_ = CheckOf(f[i], fd->type_);
        fd->column_ = static_cast<int>(i);
        // Origins read through OriginSql are used only when there is exactly one per result
        // column; otherwise each column's own org_table and org_name from the result are used.
        if (origins_.size() == n) {
            fd->originTable_ = origins_[i].orgTable;
            fd->originName_ = origins_[i].orgName;
        } else {
            fd->originTable_ =
                QString::fromUtf8(f[i].org_table, static_cast<qsizetype>(f[i].org_table_length));
            fd->originName_ =
                QString::fromUtf8(f[i].org_name, static_cast<qsizetype>(f[i].org_name_length));
        }
        fd->decimals_ = static_cast<int>(f[i].decimals);
        fd->length_ = f[i].length;
        fd->notNull_ = (f[i].flags & NOT_NULL_FLAG) != 0;
        fd->autoIncrement_ = (f[i].flags & AUTO_INCREMENT_FLAG) != 0;
        fd->stamped_ = (f[i].flags & ON_UPDATE_NOW_FLAG) != 0;
        dataFields_.push_back(fd);
    }
    // cells_ gets one slot per column for DecodeCurrent. fields_ lists the data fields in result
    // order first, then the calculated and lookup fields.
    columns_ = n;
    cells_.assign(n, Cell());
    fields_ = dataFields_;
    for (const auto& owned : ownedFields_) {
        if (owned->kind_ != FieldKind::Data) fields_.push_back(owned.get());
    }
    // The first field of a name wins, so a data column shadows a calculated or lookup field of the
    // same name.
    byName_.clear();
    for (Field* fd : fields_) {
        if (!byName_.contains(fd->name_.toLower())) byName_.insert(fd->name_.toLower(), fd);
    }
    // Owned data fields that the new result no longer has stay reachable by name, with column -1,
    // so they read as NULL.
    for (const auto& owned : ownedFields_) {
        if (!byName_.contains(owned->name_.toLower()))
            byName_.insert(owned->name_.toLower(), owned.get());
    }
    quotedTable_.clear();
    // A column is writable only when it has an origin name and its origin table equals the update
    // table's last part, ignoring case. For example, with update table "`shop`.`items`", a column
    // from items is writable, while one joined from customers is not.
    const QString table = LastPart(UpdateTable());
    for (Field* fd : dataFields_) {
        fd->writable_ = !table.isEmpty() && !fd->originName_.isEmpty() &&
                        fd->originTable_.compare(table, Qt::CaseInsensitive) == 0;
        fd->quotedName_ = Connection::QuoteIdentifier(fd->originName_).toUtf8();
        fd->counter_ = fd->writable_ && counterColumns_.contains(fd->originName_.toLower());
    }
}

// Stores the names lower-cased and re-marks the current data fields at once; BindFields applies
// the same rule on the next bind.
void Dataset::SetCounterColumns(const QStringList& columns) {
    counterColumns_.clear();
    for (const QString& c : columns) counterColumns_.insert(c.toLower());
    for (Field* fd : dataFields_)
        fd->counter_ = fd->writable_ && counterColumns_.contains(fd->originName_.toLower());
}

// const because lastError_ is mutable; every public success path ends here so LastError reads "".
Status Dataset::Done() const {
    lastError_ = Error();
    return {};
}

// An open dataset is left as it is. A detail takes its master's key before the rows are read.
Status Dataset::Open() {
    if (IsActive()) return Done();
    if (master_) UpdateMasterKey();
    if (!Fetch(true)) return lastError_;
    state_ = DatasetState::Browse;
    // The cursor starts on the first row, or -1 when there are none. Eof is set only when the
    // result is empty. The state-change, after-open and scroll events then fire in that order.
    row_ = store_.Size() ? 0 : -1;
    bof_ = true;
    eof_ = store_.Size() == 0;
    onStateChange_.Fire(*this);
    afterOpen_.Fire(*this);
    DidScroll();
    return Done();
}

// Drops the paging and run state, the edit buffer, the rows and the indexes. decodedRow_ and
// decodedPtr_ are reset so DataCell never trusts a pointer into the cleared store.
void Dataset::Close() {
    if (!IsActive()) return;
    DiscardStream();
    paging_ = PageState();
    runs_.on = false;
    runs_.count = 0;
    runs_.main = RunEdges();
    DropViewRun();
    runs_.posted.clear();
    runs_.signsKnown = false;
    runs_.signRows.clear();
    runs_.signKeys.clear();
    buffer_.clear();
    changed_.clear();
    store_.Clear();
    indexes_.clear();
    decodedRow_ = -1;
    decodedPtr_ = nullptr;
    row_ = -1;
    bof_ = eof_ = true;
    state_ = DatasetState::Inactive;
    calcDirty_ = true;
    onStateChange_.Fire(*this);
    afterClose_.Fire(*this);
    // Iterates over a copy because a detail's handler may change details_ while it runs.
    for (Dataset* d : std::vector<Dataset*>(details_)) d->MasterMoved();
}

// A closed dataset is opened instead. Pending edits are posted first, and a failed post stops the
// refresh.
Status Dataset::Refresh() {
    if (!IsActive()) return Open();
    if (!CheckBrowseMode()) return lastError_;
    const int oldRow = row_;
    const int oldPlace = RecNo() - 1;
    QByteArray id;
    bool hadId = false;
    // The current row's id is kept to find the row again; with no id field, no row, or a NULL id,
    // the old position is used instead.
    if (Field* idf = IdField(); idf && row_ >= 0) {
        const Cell& c = DataCell(idf->column_);
        if (!c.null) {
            id = QByteArray(c.data, static_cast<qsizetype>(c.size));
            hadId = true;
        }
    }
    // The current row as held, for a table read in pages that may not read up to it again.
    std::vector<CellValue> current;
    // The whole row is copied only when paging still has rows unread, because HoldIfLast then
    // needs its values.
    if (hadId && paging_.on && !AllFetched()) {
        current.resize(columns_);
        for (unsigned c = 0; c < columns_; ++c) {
            const Cell& cell = DataCell(static_cast<int>(c));
            if (!cell.null) current[c] = QByteArray(cell.data, static_cast<qsizetype>(cell.size));
        }
    }
    if (master_) UpdateMasterKey();
    // A table read in pages reads again as many rows as it held in their place (all when it
    // held all).
    const std::size_t rows = runs_.wanted ? kFirstPage
                             : AllFetched()
                                 ? kAllRows
                                 : std::max(kFirstPage, static_cast<std::size_t>(PlacedCount()));
    if (!Fetch(false, rows)) return lastError_;
    if (runs_.on) {
        RunsRefresh(id, hadId, oldPlace);
        bof_ = eof_ = store_.Size() == 0;
        afterRefresh_.Fire(*this);
        DidScroll();
        return Done();
    }
    int row = -1;
    if (hadId) {
        if (Field* idf = IdField()) {
            // Held rows are searched first. If the row is missing, HoldIfLast may append it as
            // last. Otherwise blocks of kStreamBlock are read, searching only the new rows each
            // time, until the row turns up, all rows are read, or a read fails.
            if (paging_.on) {
                // Held rows first; then, unless the row is the last of the table, the pages
                // up to it.
                row = HeldRowOfId(id, 0);
                if (row < 0 && HoldIfLast(id, current)) row = FetchedCount() - 1;
                // The short-circuit asks the server through StillSelected only when the row is
                // neither found nor could be found by reading the rest.
                const bool selected = row >= 0 || AllFetched() || StillSelected(id);
                while (row < 0 && selected && !AllFetched()) {
                    const int held = FetchedCount();
                    if (!FetchRows(kStreamBlock)) break;
                    row = HeldRowOfId(id, held);
                }
            } else {
                // Without paging, every row is held, so a case-sensitive index of the id column
                // finds the row.
                const auto& index = Index(idf->column_, false);
                row = index.value(
                    Key(*idf, id.constData(), static_cast<std::size_t>(id.size()), false), -1);
            }
        }
    }
    // Fallback to the old position, clamped. For example, oldRow 40 with 25 rows now held gives
    // 24; no rows gives -1.
    if (row < 0) {
        EnsureRow(oldRow);
        const int count = FetchedCount();
        row = count ? std::clamp(oldRow, 0, count - 1) : -1;
    }
    row_ = row;
    // Both flags are true only when empty; a refresh that keeps rows clears both.
    bof_ = eof_ = store_.Size() == 0;
    afterRefresh_.Fire(*this);
    DidScroll();
    return Done();
}

// Unlike Open, this neither fires OnStateChange (the state stays Browse or editing) nor opens a
// closed dataset.
Status Dataset::Reopen() {
    if (!IsActive()) return Done();
    if (!CheckBrowseMode()) return lastError_;
    if (master_) UpdateMasterKey();
    if (!Fetch(false)) return lastError_;
    row_ = store_.Size() ? 0 : -1;
    bof_ = true;
    eof_ = store_.Size() == 0;
    afterOpen_.Fire(*this);
    DidScroll();
    return Done();
}

// Saves pending changes before the cursor moves.
bool Dataset::CheckBrowseMode() {
    // Fails with an error when the dataset is closed.
    if (!IsActive()) {
        SetError(QStringLiteral("Datasettet er ikke åpnet"));
        return false;
    }
    // While editing, moving depends on Post; a failed post leaves the cursor and buffer where they
    // were.
    if (IsEditing()) return Post().ok();
    return true;
}

// Fires only on an actual change of state.
void Dataset::SetState(DatasetState state) {
    if (state_ == state) return;
    state_ = state;
    onStateChange_.Fire(*this);
}

// Marks the calculated fields stale before handlers run, so they read values for the new row;
// details follow through a copy of the list.
void Dataset::DidScroll() {
    calcDirty_ = true;
    afterScroll_.Fire(*this);
    if (!details_.empty()) {
        for (Dataset* d : std::vector<Dataset*>(details_)) d->MasterMoved();
    }
}

// Used after a successful move inside a run or to a record number; it clears both end flags.
void Dataset::MoveTo(int row) {
    row_ = row;
    bof_ = eof_ = false;
    DidScroll();
}

bool Dataset::First() {
    if (!CheckBrowseMode()) return false;
    const bool empty = store_.Size() == 0;
    row_ = empty ? -1 : 0;
    // row_ is relative to the cursor run's base, so absolute row 0 is -base. If the run cannot
    // hold row 0, store row 0 is used.
    if (runs_.on && !empty) row_ = HoldForCursor(0) ? -runs_.main.base : 0;
    bof_ = true;
    eof_ = empty;
    DidScroll();
    return !empty;
}

// Without runs, RecordCount reads every remaining row first, so the cursor lands on the true last
// row; empty gives -1. Bof is set only when empty.
bool Dataset::Last() {
    if (!CheckBrowseMode()) return false;
    if (runs_.on) {
        const int last = runs_.count - 1;
        row_ = last >= 0 && HoldForCursor(last) ? last - runs_.main.base
                                                : static_cast<int>(store_.Size()) - 1;
    } else {
        row_ = RecordCount() - 1;
    }
    const bool empty = store_.Size() == 0;
    bof_ = empty;
    eof_ = true;
    DidScroll();
    return !empty;
}

bool Dataset::Next() {
    if (!CheckBrowseMode()) return false;
    // At the end of the cursor's run, the next rows are read onto it. Eof is set only when none
    // exist.
    if (runs_.on && row_ + 1 >= static_cast<int>(store_.Size()) && row_ >= 0) {
        // The rows after the cursor's run; none: the list ends here.
        if (RunsReadNext()) {
            MoveTo(row_ + 1);
            return true;
        }
        eof_ = true;
        return false;
    }
    // From the last row in its place, the rows still to be read come next.
    while (row_ < PlacedCount() && row_ + 1 >= PlacedCount() && FetchRows(kStreamBlock)) {
    }
    // At the end, eof is set without firing a scroll.
    if (row_ + 1 >= static_cast<int>(store_.Size())) {
        eof_ = true;
        return false;
    }
    ++row_;
    bof_ = eof_ = false;
    DidScroll();
    return true;
}

bool Dataset::Prior() {
    if (!CheckBrowseMode()) return false;
    // At the first row of a run that has rows before its base, RunsReadPrior is tried before
    // treating the move as the start.
    if (runs_.on && row_ == 0 && runs_.main.base > 0 && RunsReadPrior()) {
        // The rows before the cursor's run.
        MoveTo(row_ - 1);
        return true;
    }
    // Bof is set without firing a scroll.
    if (row_ <= 0) {
        bof_ = true;
        return false;
    }
    --row_;
    bof_ = eof_ = false;
    DidScroll();
    return true;
}

bool Dataset::MoveBy(int distance) {
    if (!CheckBrowseMode()) return false;
    if (runs_.on) {
        // Runs work in absolute positions, base plus row_. For example, base 1000, row_ 5 and
        // distance -2000 give a target of 0.
        if (runs_.count == 0 || row_ < 0) return false;
        const int at = runs_.main.base + row_;
        const int target = std::clamp(at + distance, 0, runs_.count - 1);
        if (target == at || !HoldForCursor(target)) {
            bof_ = distance < 0;
            eof_ = distance > 0;
            return false;
        }
        // Uses the base as HoldForCursor left it, since holding the target may load a different
        // run.
        row_ = target - runs_.main.base;
        bof_ = eof_ = false;
        DidScroll();
        return true;
    }
    // Reads ahead while the target lies past the placed rows, as Next does.
    while (distance > 0 && row_ < PlacedCount() && row_ + distance >= PlacedCount() &&
           FetchRows(kStreamBlock)) {
    }
    const int count = FetchedCount();
    if (count == 0) return false;
    // Bof and eof become true only when the cursor was already at the edge. For example, row_ 0
    // with distance -1 stays put, sets bof, and returns false; row_ 3 with distance -10 moves to 0
    // and leaves bof false.
    const int target = std::clamp(row_ + distance, 0, count - 1);
    const bool moved = target != row_;
    row_ = target;
    bof_ = distance < 0 && target == 0 && !moved ? true : false;
    eof_ = distance > 0 && target == count - 1 && !moved ? true : false;
    if (moved) DidScroll();
    return moved;
}

// Held around, the run's base is added. For example, base 1000 and row_ 4 give 1005.
int Dataset::RecNo() const {
    if (!IsActive() || row_ < 0) return 0;
    return (runs_.on ? runs_.main.base : 0) + row_ + 1;
}

bool Dataset::SetRecNo(int recNo) {
    if (!CheckBrowseMode()) return false;
    if (recNo < 1) return false;
    if (runs_.on) {
        if (recNo > runs_.count || !HoldForCursor(recNo - 1)) return false;
        MoveTo(recNo - 1 - runs_.main.base);
        return true;
    }
    // Reads rows until the wanted index is held, then fails if the dataset has fewer rows.
    EnsureRow(recNo - 1);
    if (recNo > FetchedCount()) return false;
    MoveTo(recNo - 1);
    return true;
}

// The pointer is remembered too, so DataCell decodes again when rows move under the same index,
// such as a page placed before the rows held last.
void Dataset::DecodeCurrent() const {
    const char* row = store_.Row(static_cast<std::size_t>(row_));
    RowStore::Decode(row, columns_, cells_.data());
    decodedRow_ = row_;
    decodedPtr_ = row;
}

Cell Dataset::OtherCellOf(const Field& field) const {
    switch (field.kind_) {
        case FieldKind::Data:
            if (field.column_ < 0) return Cell();
            // While editing, data fields read the edit buffer, not the stored row.
            if (IsEditing()) return bufferCells_[static_cast<std::size_t>(field.column_)];
            if (row_ < 0 || state_ == DatasetState::Inactive) return Cell();
            return DataCell(field.column_);
        case FieldKind::Calculated: {
            EnsureCalculated();
            const CellValue& v = calcValues_[static_cast<std::size_t>(field.column_)];
            if (!v) return Cell();
            return Cell{v->constData(), static_cast<std::uint32_t>(v->size()), false};
        }
        case FieldKind::Lookup:
            return LookupCell(field);
    }
    return Cell();
}

void Dataset::EnsureCalculated() const {
    // calculating_ stops recursion when a CalcFields handler reads a calculated field; the handler
    // then sees the slots as they stand.
    if (!calcDirty_ || calculating_) return;
    // One slot per calculated field, matching the slots AddCalculatedField assigns. All slots
    // reset to NULL before the handler fills them; with no row and no edit, they stay NULL.
    int slotCount = 0;
    for (const auto& f : ownedFields_) slotCount += f->kind_ == FieldKind::Calculated;
    calcValues_.assign(static_cast<std::size_t>(slotCount), std::nullopt);
    calcDirty_ = false;
    if (!IsActive() || (row_ < 0 && !IsEditing())) return;
    calculating_ = true;
    // The handler takes a non-const reference; this const method is reached from value reads.
    onCalcFields_.Fire(const_cast<Dataset&>(*this));
    calculating_ = false;
}

Field* Dataset::FieldByName(const QString& name) const { return byName_.value(name.toLower()); }

QStringList Dataset::FieldNames() const {
    QStringList names;
    for (Field* f : fields_) names << f->name_;
    return names;
}

Field& Dataset::AddCalculatedField(const QString& name, FieldType type) {
    // The slot is the count of earlier calculated fields; for example, the third one added gets
    // slot 2. calcDirty_ makes the next read resize the values.
    int slot = 0;
    for (const auto& f : ownedFields_) slot += f->kind_ == FieldKind::Calculated;
    ownedFields_.push_back(std::make_unique<Field>(*this, name, FieldKind::Calculated, type));
    Field* f = ownedFields_.back().get();
    f->column_ = slot;
    fields_.push_back(f);
    if (!byName_.contains(name.toLower())) byName_.insert(name.toLower(), f);
    calcDirty_ = true;
    return *f;
}

// Keeps a pointer to `lookup` and the names only; the value is found when read.
Field& Dataset::AddLookupField(const QString& name, const QString& keyField, Dataset& lookup,
                               const QString& lookupKey, const QString& resultColumn) {
    ownedFields_.push_back(
        std::make_unique<Field>(*this, name, FieldKind::Lookup, FieldType::String));
    Field* f = ownedFields_.back().get();
    f->keyField_ = keyField;
    f->lookupDataset_ = &lookup;
    f->lookupKey_ = lookupKey;
    f->lookupResult_ = resultColumn;
    fields_.push_back(f);
    if (!byName_.contains(name.toLower())) byName_.insert(name.toLower(), f);
    return *f;
}

namespace {
Field* Named(const Dataset& ds, const QString& name) {
    Field* f = ds.FieldByName(name);
    return f;
}
}  // namespace

// Each getter forwards to the field. An unknown name sets an error and returns the default given,
// so IsNull of an unknown name is true.
#define DATASET_GETTER(Type, Method, Default)                  \
    Type Dataset::Method(const QString& name) const {          \
        if (Field* f = Named(*this, name)) return f->Method(); \
        SetError(QStringLiteral("Ukjent felt: ") + name);      \
        return Default;                                        \
    }
DATASET_GETTER(QString, AsString, QString())
DATASET_GETTER(qint64, AsInteger, 0)
DATASET_GETTER(double, AsFloat, 0.0)
DATASET_GETTER(bool, AsBool, false)
DATASET_GETTER(QDate, AsDate, QDate())
DATASET_GETTER(QDateTime, AsDateTime, QDateTime())
DATASET_GETTER(bool, IsNull, true)
#undef DATASET_GETTER

Decimal Dataset::AsDecimal(const QString& name, int places) const {
    // An unknown name gives an invalid NotANumber decimal.
    if (Field* f = Named(*this, name)) return f->AsDecimal(places);
    SetError(QStringLiteral("Ukjent felt: ") + name);
    return Decimal::Invalid(Decimal::Status::NotANumber);
}

// Each setter forwards to the field; an unknown name sets an error and returns false.
#define DATASET_SETTER(Method, Arg)                                 \
    bool Dataset::Method(const QString& name, Arg value) {          \
        if (Field* f = Named(*this, name)) return f->Method(value); \
        SetError(QStringLiteral("Ukjent felt: ") + name);           \
        return false;                                               \
    }
DATASET_SETTER(SetString, const QString&)
DATASET_SETTER(SetInteger, qint64)
DATASET_SETTER(SetFloat, double)
DATASET_SETTER(SetDecimal, const Decimal&)
DATASET_SETTER(SetBool, bool)
DATASET_SETTER(SetDate, const QDate&)
DATASET_SETTER(SetDateTime, const QDateTime&)
#undef DATASET_SETTER

bool Dataset::SetNull(const QString& name) {
    if (Field* f = Named(*this, name)) return f->SetNull();
    SetError(QStringLiteral("Ukjent felt: ") + name);
    return false;
}

QString Dataset::TextAt(int row, const QString& column) const {
    Field* f = FieldByName(column);
    // Lookup fields use the key stored at the given row, not the current record's, so a grid can
    // show them without moving.
    if (f && f->kind_ == FieldKind::Lookup && row >= 0) {
        // A looked-up value by the row's own key.
        Field* key = FieldByName(f->keyField_);
        if (!key || key->kind_ != FieldKind::Data || key->column_ < 0) return QString();
        const char* stored = StoredRow(row);
        if (!stored) return QString();
        const Cell k = RowStore::CellAt(stored, static_cast<unsigned>(key->column_));
        const Cell c = LookupCellOfKey(*f, k);
        return c.null ? QString() : QString::fromUtf8(c.data, static_cast<qsizetype>(c.size));
    }
    // Any field that is not a data column with a column index gives "".
    if (!f || f->kind_ != FieldKind::Data || f->column_ < 0 || row < 0) return QString();
    const char* stored = StoredRow(row);
    if (!stored) return QString();
    const Cell c = RowStore::CellAt(stored, static_cast<unsigned>(f->column_));
    return c.null ? QString() : QString::fromUtf8(c.data, static_cast<qsizetype>(c.size));
}

// With runs, RunRow reads positions that are not held. Otherwise, rows are read up to `row`,
// giving nullptr past the last.
const char* Dataset::StoredRow(int row) const {
    if (row < 0) return nullptr;
    if (runs_.on) return RunRow(row);
    EnsureRow(row);
    return row < FetchedCount() ? store_.Row(static_cast<std::size_t>(row)) : nullptr;
}

QString Dataset::CalculatedTextAt(int row, const QString& column) const {
    Field* f = FieldByName(column);
    // Fields other than calculated ones go to TextAt.
    if (!f || f->kind_ != FieldKind::Calculated) return TextAt(row, column);
    if (!IsActive() || row < 0) return QString();
    if (row == RecNo() - 1) return f->AsString();
    if (IsEditing() || !StoredRow(row)) return QString();
    // The row stands in as the current one while its fields are calculated; nothing is told.
    const bool otherRun = runs_.on && !InRun(store_, runs_.main, row);
    if (otherRun) {
        std::swap(store_, runs_.viewRows);
        std::swap(runs_.main, runs_.view);
    }
    // The cursor, the calculated values and the dirty flag are saved and restored around the
    // computation; decodedRow_ is reset both times so neither this row nor the real current row
    // reads stale cells.
    const int savedRow = row_;
    std::vector<CellValue> savedValues = std::move(calcValues_);
    const bool savedDirty = calcDirty_;
    row_ = row - (runs_.on ? runs_.main.base : 0);
    calcDirty_ = true;
    decodedRow_ = -1;
    const QString text = f->AsString();
    row_ = savedRow;
    calcValues_ = std::move(savedValues);
    calcDirty_ = savedDirty;
    decodedRow_ = -1;
    if (otherRun) {
        std::swap(store_, runs_.viewRows);
        std::swap(runs_.main, runs_.view);
    }
    return text;
}

}  // namespace db
