// Finding rows: the column indexes behind Locate and lookup fields, and the master-detail
// link that follows the master's current row.
#include "db/Dataset.h"
#include "db/FieldText.h"

using namespace frame;

namespace db {

namespace {

// Fold lowercases text for case-insensitive keys. If every byte is ASCII, A–Z are shifted by 32 in
// place, so "AbC" becomes "abc". At the first byte of 0x80 or above, the partly lowered copy is
// dropped and the whole original text is case-folded through QString instead.
QByteArray Fold(const char* data, std::size_t size) {
    QByteArray out(data, static_cast<qsizetype>(size));
    bool ascii = true;
    for (char& c : out) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    if (ascii) return out;
    // This converts from the original data, not from `out`, because bytes before the non-ASCII one
    // were already lowered.
    return QString::fromUtf8(data, static_cast<qsizetype>(size)).toCaseFolded().toUtf8();
}

}  // namespace

// Numeric columns are parsed and formatted again, so stored texts that parse to the same number
// give one key. Every other type keeps its raw bytes, folded only when `ci` is set.
QByteArray Dataset::Key(const Field& field, const char* data, std::size_t size, bool ci) {
    switch (field.type_) {
        case FieldType::Integer:
            return fieldtext::FromInteger(fieldtext::ToInteger(data, size));
        case FieldType::Float:
        case FieldType::Decimal:
            return fieldtext::FromFloat(fieldtext::ToFloat(data, size));
        default:
            return ci ? Fold(data, size) : QByteArray(data, static_cast<qsizetype>(size));
    }
}

// This builds the key that Key would give a stored cell holding `value`, so FindRow can look it up
// in Index. It returns false for an invalid or null value and for one the column's type cannot
// take.
bool Dataset::KeyOfValue(const Field& field, const QVariant& value, bool ci, QByteArray& key) {
    if (!value.isValid() || value.isNull()) return false;
    bool ok = true;
    switch (field.type_) {
        case FieldType::Integer: {
            const qint64 n = value.toLongLong(&ok);
            // A value that is not an integer may still be a whole double. 3.0 gives the key of 3,
            // but 3.5 fails the round trip and finds nothing.
            if (!ok) {
                const double d = value.toDouble(&ok);
                if (!ok || d != static_cast<double>(static_cast<qint64>(d))) return false;
                key = fieldtext::FromInteger(static_cast<qint64>(d));
                return true;
            }
            key = fieldtext::FromInteger(n);
            return true;
        }
        case FieldType::Float:
        case FieldType::Decimal: {
            const double d = value.toDouble(&ok);
            if (!ok) return false;
            key = fieldtext::FromFloat(d);
            return true;
        }
        default:
            break;
    }
    // Dates and datetimes go through fieldtext so they match stored cell text. Byte arrays are
    // taken as they are, anything else as UTF-8. Key then applies folding.
    QByteArray text;
    if (value.typeId() == QMetaType::QDateTime)
        text = fieldtext::FromDateTime(value.toDateTime());
    else if (value.typeId() == QMetaType::QDate)
        text = fieldtext::FromDate(value.toDate());
    else if (value.typeId() == QMetaType::QByteArray)
        text = value.toByteArray();
    else
        text = value.toString().toUtf8();
    key = Key(field, text.constData(), static_cast<std::size_t>(text.size()), ci);
    return true;
}

// The first row of every value of a column, built on first use.
const QHash<QByteArray, int>& Dataset::Index(int column, bool caseInsensitive) {
    // Indexes are cached in `indexes_` per column and case mode. ExtendBefore and TrimRun clear
    // the cache, because their rows shift.
    const auto slot = std::make_pair(column, caseInsensitive);
    auto it = indexes_.find(slot);
    if (it != indexes_.end()) return it->second;
    // operator[] creates the empty hash that the loop below fills and the cache keeps.
    QHash<QByteArray, int>& index = indexes_[slot];
    const Field& field = *dataFields_[static_cast<std::size_t>(column)];
    // Held around, the rows of the cursor's run (a lookup into a list that large finds
    // only the rows held).
    const int count = runs_.on ? static_cast<int>(store_.Size()) : RecordCount();
    index.reserve(count);
    // From the last row up, so that the first row of a value is the one kept.
    for (int r = count - 1; r >= 0; --r) {
        const Cell c = RowStore::CellAt(store_.Row(static_cast<std::size_t>(r)),
                                        static_cast<unsigned>(column));
        // Null cells get no entry, which is why FindRow scans for a null value itself.
        if (!c.null) index.insert(Key(field, c.data, c.size, caseInsensitive), r);
    }
    return index;
}

// FindRow returns a row number or -1. It sets an error only when the dataset is closed or the
// column is unknown or not a data column. With runs on, the server is searched instead.
int Dataset::FindRow(const QString& column, const QVariant& value, bool caseInsensitive) {
    if (!IsActive()) {
        SetError(QStringLiteral("Datasettet er ikke åpnet"));
        return -1;
    }
    Field* f = FieldByName(column);
    if (!f || f->kind_ != FieldKind::Data || f->column_ < 0) {
        SetError(QStringLiteral("Ukjent kolonne: ") + column);
        return -1;
    }
    if (runs_.on) return RunsFindRow(*f, value, caseInsensitive);
    // Index omits nulls, so a null value is found by a linear scan for the first null cell.
    if (!value.isValid() || value.isNull()) {
        for (int r = 0; r < RecordCount(); ++r) {
            if (RowStore::CellAt(store_.Row(static_cast<std::size_t>(r)),
                                 static_cast<unsigned>(f->column_))
                    .null)
                return r;
        }
        return -1;
    }
    QByteArray key;
    // A value that cannot be converted gives -1 without setting an error.
    if (!KeyOfValue(*f, value, caseInsensitive, key)) return -1;
    return Index(f->column_, caseInsensitive).value(key, -1);
}

bool Dataset::Locate(const QString& column, const QVariant& value, bool caseInsensitive) {
    if (!CheckBrowseMode()) return false;
    const int row = FindRow(column, value, caseInsensitive);
    if (row < 0) return false;
    if (runs_.on) {
        if (!HoldForCursor(row)) return false;
        // With runs on, `row` counts from the start of the whole list. Subtracting the run's base
        // gives the place in `store_`: row 5200 in a run based at 5000 becomes 200.
        MoveTo(row - runs_.main.base);
        return true;
    }
    MoveTo(row);
    return true;
}

Cell Dataset::LookupCell(const Field& field) const {
    Field* key = FieldByName(field.keyField_);
    return key ? LookupCellOfKey(field, CellOf(*key)) : Cell();
}

Cell Dataset::LookupCellOfKey(const Field& field, const Cell& k) const {
    Dataset* other = field.lookupDataset_;
    if (!other || !other->IsActive() || k.null) return Cell();
    Field* otherKey = other->FieldByName(field.lookupKey_);
    Field* result = other->FieldByName(field.lookupResult_);
    if (!otherKey || !result || otherKey->kind_ != FieldKind::Data || otherKey->column_ < 0 ||
        result->kind_ != FieldKind::Data || result->column_ < 0)
        return Cell();
    // The key is built case-sensitively, using the other dataset's key field, so numeric texts
    // match by value.
    const QByteArray wanted = Key(*otherKey, k.data, k.size, false);
    const int row = other->Index(otherKey->column_, false).value(wanted, -1);
    if (row < 0) return Cell();
    return RowStore::CellAt(other->store_.Row(static_cast<std::size_t>(row)),
                            static_cast<unsigned>(result->column_));
}

void Dataset::LinkToMaster(Dataset* master, const QString& masterColumn,
                           const QString& detailColumn) {
    // The dataset leaves its previous master's list first, so it is kept in at most one master's
    // `details_`.
    if (master_) std::erase(master_->details_, this);
    master_ = master;
    masterColumn_ = masterColumn;
    detailColumn_ = detailColumn;
    if (master_) master_->details_.push_back(this);
    // The key is taken before Reopen, so MasterCondition filters by the new master's current row.
    UpdateMasterKey();
    // A detail that cannot read its rows shows none; the error stays in LastFailure().
    static_cast<void>(Reopen());
}

// Takes the master's current key; true when it changed.
bool Dataset::UpdateMasterKey() {
    // The key stays null when there is no master, the master is closed, the column is missing or
    // the cell is null.
    QByteArray key;
    bool null = true;
    if (master_ && master_->IsActive()) {
        if (Field* f = master_->FieldByName(masterColumn_)) {
            const Cell c = master_->CellOf(*f);
            if (!c.null) {
                key = QByteArray(c.data, static_cast<qsizetype>(c.size));
                null = false;
            }
        }
    }
    // Both the null flag and the bytes are compared.
    const bool changed = null != masterKeyNull_ || key != masterKey_;
    masterKey_ = key;
    masterKeyNull_ = null;
    return changed;
}

void Dataset::MasterMoved() {
    // The detail is reread only when the key changed, so moving between master rows with equal
    // keys costs nothing.
    if (UpdateMasterKey()) static_cast<void>(Reopen());
}

QString Dataset::MasterCondition() const {
    if (!master_) return QString();
    // With no master key, "1=0" matches no row, so the detail shows none.
    if (masterKeyNull_) return QStringLiteral("1=0");
    // The master's raw key bytes are quoted by the connection as a literal.
    return Connection::QuoteIdentifier(detailColumn_) + QStringLiteral(" = ") +
           QString::fromUtf8(connection_->QuoteUtf8(masterKey_));
}

}  // namespace db
