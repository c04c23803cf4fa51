// Large lists: the rows held as runs, one around the cursor and one around the rows a grid
// paints away from it. A run grows by the rows after its last row or before its first (by the
// values of the order's key, as the pages are read); a place far away is read from the key
// of the row before it, which the server finds by its position in the order's index.
#include <mysql.h>

#include "db/Dataset.h"
#include "db/PageOrder.h"
#include "db/QueryResult.h"

#include <algorithm>
#include <functional>

using namespace frame;

namespace db {

namespace {

// The rows one read brings.
constexpr int kRunPage = 500;
// A row this near a run is read onto it; further away a run of its own is read.
constexpr int kNearRows = 2000;
// The most rows a run holds: beyond, the rows far from where the reading goes are released.
constexpr int kMostRunRows = 16000;
// A row moved to far away is read with these many rows after it and before it.
constexpr std::size_t kJumpRowsAfter = 200;
constexpr std::size_t kJumpRowsBefore = 64;
// Every so many rows' key is noted when the rows are counted, and at most so many are kept
// (further apart on larger lists): a count of the rows before a key reads the index from the
// signpost before it only.
constexpr int kSignpostRows = 1024;
constexpr std::size_t kMostSignposts = 64;

}  // namespace

// After the first page was read: a table read by its key holds runs when asked to.
void Dataset::StartRuns() {
    runs_.on = false;
    runs_.viewRows.Clear();
    runs_.view = RunEdges();
    runs_.posted.clear();
    runs_.signsKnown = false;
    runs_.signRows.clear();
    runs_.signKeys.clear();
    if (!runs_.wanted || !paging_.on || !paging_.keyset ||
        KeySql(QStringLiteral("1"), QString(), QString(), 1, 0).isEmpty())
        return;
    int count = static_cast<int>(store_.Size());
    if (paging_.more) {
        count = ScanSignposts();
        if (count < 0) return;  // read in pages as before
    }
    runs_.on = true;
    runs_.count = std::max(count, static_cast<int>(store_.Size()));
    runs_.main = RunEdges();
    if (store_.Size()) {
        runs_.main.first = KeyOfRow(store_.Row(0));
        runs_.main.last = KeyOfRow(store_.Row(store_.Size() - 1));
    }
    paging_.more = false;
    paging_.tail = 0;
}

int Dataset::CountRows(const QString& condition) const {
    const QueryResult r =
        connection_->Query(KeySql(QStringLiteral("COUNT(*)"), condition, QString(), kAllRows, 0));
    if (!r.ok()) return -1;
    bool ok = false;
    const int n = r.Scalar().toInt(&ok);
    return ok ? n : -1;
}

int Dataset::ScanSignposts() const {
    runs_.signsKnown = false;
    runs_.signRows.clear();
    runs_.signKeys.clear();
    QStringList names;
    for (const QByteArray& n : paging_.keyNames) names << QString::fromUtf8(n);
    const QByteArray sql =
        KeySql(names.join(QLatin1Char(',')), QString(), paging_.orderBy, kAllRows, 0).toUtf8();
    MYSQL* m = nullptr;
    MYSQL_RES* res = nullptr;
    if (!StartRead(sql, m, res)) return -1;
    const auto parts = static_cast<unsigned>(names.size());
    int n = 0;
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        if (n > 0 && n % kSignpostRows == 0) {
            const unsigned long* lengths = mysql_fetch_lengths(res);
            std::vector<CellValue> key(parts);
            for (unsigned c = 0; c < parts; ++c)
                if (row[c]) key[c] = QByteArray(row[c], static_cast<qsizetype>(lengths[c]));
            runs_.signRows.push_back(n);
            runs_.signKeys.push_back(std::move(key));
        }
        ++n;
    }
    const unsigned errnum = mysql_errno(m);
    const QString error = QString::fromUtf8(mysql_error(m));
    mysql_free_result(res);
    if (errnum) {
        connection_->NoteError(errnum, error);
        lastError_ = connection_->LastFailure();
        runs_.signRows.clear();
        runs_.signKeys.clear();
        return -1;
    }
    connection_->NoteSuccess();
    // Thinned to the most kept, evenly.
    const std::size_t step = (runs_.signRows.size() + kMostSignposts - 1) / kMostSignposts;
    if (step > 1) {
        std::size_t kept = 0;
        for (std::size_t j = step - 1; j < runs_.signRows.size(); j += step, ++kept) {
            runs_.signRows[kept] = runs_.signRows[j];
            runs_.signKeys[kept] = std::move(runs_.signKeys[j]);
        }
        runs_.signRows.resize(kept);
        runs_.signKeys.resize(kept);
    }
    runs_.signsKnown = true;
    return n;
}

void Dataset::EnsureSignposts() const {
    // A scan that failed is not tried again before the next open: counts start from the first
    // row meanwhile.
    if (!runs_.signsKnown && runs_.count > kSignpostRows && ScanSignposts() < 0)
        runs_.signsKnown = true;
}

// The rows before the row of `id` (whose key is given): the server says which signposts the
// row is at or after, and counts from the last of them.
int Dataset::CountBefore(const QByteArray& id, const std::vector<CellValue>& key) const {
    const QString before = QString::fromUtf8(KeysetBefore(key));
    EnsureSignposts();
    if (runs_.signKeys.empty()) return CountRows(before);
    QStringList passed;
    for (const std::vector<CellValue>& sign : runs_.signKeys)
        passed << QStringLiteral("((") + QString::fromUtf8(KeysetAfter(sign, true)) +
                      QStringLiteral(") IS TRUE)");
    const QueryResult r = connection_->Query(
        KeySql(passed.join(QStringLiteral(" + ")),
               QStringLiteral("`id` = ") + QString::fromUtf8(connection_->QuoteUtf8(id)), QString(),
               1, 0));
    bool ok = false;
    const int signs = r.ok() && !r.IsEmpty() ? r.Text(0, 0).toInt(&ok) : 0;
    if (!ok || signs <= 0 || signs > static_cast<int>(runs_.signKeys.size()))
        return CountRows(before);
    const auto j = static_cast<std::size_t>(signs - 1);
    const int after =
        CountRows(QStringLiteral("(") + QString::fromUtf8(KeysetAfter(runs_.signKeys[j], true)) +
                  QStringLiteral(") AND ") + before);
    return after < 0 ? -1 : runs_.signRows[j] + after;
}

int Dataset::RowsBeforeId(const QByteArray& id) const {
    if (!paging_.on || !paging_.keyset) return -1;
    std::vector<CellValue> key;
    if (!KeyOfId(id, key)) return -1;
    return runs_.on ? CountBefore(id, key) : CountRows(QString::fromUtf8(KeysetBefore(key)));
}

int Dataset::RowOfId(const QByteArray& id) {
    if (!runs_.on) return RowsBeforeId(id);
    std::vector<CellValue> key;
    if (!paging_.keyset || !KeyOfId(id, key)) return -1;
    const int before = CountBefore(id, key);
    return before >= 0 && HoldRowWithKey(before, id, key) ? before : -1;
}

std::vector<CellValue> Dataset::KeyOfRow(const char* row) const {
    std::vector<CellValue> key(paging_.keyColumns.size());
    for (std::size_t k = 0; k < key.size(); ++k) {
        const Cell c = RowStore::CellAt(row, static_cast<unsigned>(paging_.keyColumns[k]));
        if (!c.null) key[k] = QByteArray(c.data, static_cast<qsizetype>(c.size));
    }
    return key;
}

// The rows before the key: the rows after it in the reversed order.
QByteArray Dataset::KeysetBefore(const std::vector<CellValue>& key) const {
    std::vector<KeyPart> parts(paging_.keyColumns.size());
    for (std::size_t k = 0; k < parts.size(); ++k) {
        parts[k].name = paging_.keyNames[k];
        parts[k].descending = !paging_.keyDescending[k];
        parts[k].numeric = paging_.keyNumeric[k];
        parts[k].value = key[k];
    }
    return KeysetCondition(parts, *connection_);
}

QString Dataset::ReversedOrderBy() const {
    QStringList terms;
    for (std::size_t k = 0; k < paging_.keyNames.size(); ++k)
        terms << QString::fromUtf8(paging_.keyNames[k]) +
                     (paging_.keyDescending[k] ? QString() : QStringLiteral(" DESC"));
    return terms.join(QStringLiteral(", "));
}

bool Dataset::KeyOfId(const QByteArray& id, std::vector<CellValue>& key) const {
    QStringList names;
    for (const QByteArray& n : paging_.keyNames) names << QString::fromUtf8(n);
    const QueryResult r = connection_->Query(
        KeySql(names.join(QLatin1Char(',')),
               QStringLiteral("`id` = ") + QString::fromUtf8(connection_->QuoteUtf8(id)), QString(),
               1, 0));
    if (!r.ok() || r.IsEmpty()) return false;
    key.assign(names.size(), std::nullopt);
    for (int k = 0; k < static_cast<int>(names.size()); ++k)
        if (!r.IsNull(0, k)) key[static_cast<std::size_t>(k)] = r.Text(0, k).toUtf8();
    return true;
}

// The rows after the key in the order (`including`: from the row of the key on), or before
// it (read in the reversed order, kept in the order); no key: from the first row or the last.
bool Dataset::ReadRun(const std::vector<CellValue>* key, bool including, bool backward,
                      std::size_t limit, RowStore& out) const {
    QString condition;
    if (key)
        condition = QString::fromUtf8(backward ? KeysetBefore(*key) : KeysetAfter(*key, including));
    const QByteArray sql =
        PageSql(condition, backward ? ReversedOrderBy() : paging_.orderBy, limit, 0).toUtf8();
    MYSQL* m = nullptr;
    MYSQL_RES* res = nullptr;
    if (!StartRead(sql, m, res)) return false;
    RowStore rows;
    unsigned errnum = 0;
    QString error;
    if (!ReadResult(m, res, rows, errnum, error)) {
        connection_->NoteError(errnum, error);
        lastError_ = connection_->LastFailure();
        return false;
    }
    connection_->NoteSuccess();
    out.Clear();
    if (!backward) {
        out = std::move(rows);
        return true;
    }
    for (std::size_t i = rows.Size(); i-- > 0;) out.AppendStored(rows.Row(i), columns_);
    return true;
}

// Rows posted here may come again in a read by the key (their key changed): the cursor's run
// keeps the one it holds.
namespace {
bool PostedAndHeld(const QSet<QByteArray>& posted, const char* row, int idColumn,
                   const std::function<bool(const QByteArray&)>& held) {
    if (posted.isEmpty() || idColumn < 0) return false;
    const Cell c = RowStore::CellAt(row, static_cast<unsigned>(idColumn));
    if (c.null) return false;
    const QByteArray id(c.data, static_cast<qsizetype>(c.size));
    return posted.contains(id) && held(id);
}
}  // namespace

bool Dataset::ExtendAfter(RowStore& rows, RunEdges& e, std::size_t n) const {
    const int end = e.base + static_cast<int>(rows.Size());
    if (rows.Size() == 0 || end >= runs_.count) return false;
    RowStore got;
    if (!ReadRun(&e.last, false, false, std::min<std::size_t>(n, runs_.count - end), got) ||
        got.Size() == 0)
        return false;
    const bool cursorRun = &rows == &store_;
    auto held = [this](const QByteArray& id) { return HeldRowOfId(id, 0) >= 0; };
    for (std::size_t i = 0; i < got.Size(); ++i) {
        if (cursorRun && PostedAndHeld(runs_.posted, got.Row(i), paging_.idColumn, held)) continue;
        rows.AppendStored(got.Row(i), columns_);
    }
    e.last = KeyOfRow(got.Row(got.Size() - 1));
    return true;
}

bool Dataset::ExtendBefore(RowStore& rows, RunEdges& e, std::size_t n, bool cursorRun) const {
    if (rows.Size() == 0 || e.base <= 0) return false;
    const std::size_t wanted = std::min<std::size_t>(n, static_cast<std::size_t>(e.base));
    RowStore got;
    if (!ReadRun(&e.first, false, true, wanted, got)) return false;
    RowStore joined;
    auto held = [this](const QByteArray& id) { return HeldRowOfId(id, 0) >= 0; };
    for (std::size_t i = 0; i < got.Size(); ++i) {
        if (cursorRun && PostedAndHeld(runs_.posted, got.Row(i), paging_.idColumn, held)) continue;
        joined.AppendStored(got.Row(i), columns_);
    }
    const int added = static_cast<int>(joined.Size());
    for (std::size_t i = 0; i < rows.Size(); ++i) joined.AppendStored(rows.Row(i), columns_);
    // Fewer rows before it than counted (deleted elsewhere): the run starts the list.
    e.base = got.Size() < wanted ? 0 : e.base - added;
    if (got.Size()) e.first = KeyOfRow(got.Row(0));
    rows = std::move(joined);
    if (cursorRun) {
        row_ += added;
        if (insertAt_ >= 0) insertAt_ += added;
        decodedRow_ = -1;
        indexes_.clear();
    }
    return added > 0;
}

// A run around the row: from the key of the row some way before it (its position in the
// order's index), from the first row, or back from the last.
bool Dataset::LoadRunAt(RowStore& rows, RunEdges& e, int row) const {
    const int start = std::clamp(row - kRunPage / 4, 0, std::max(runs_.count - kRunPage, 0));
    RowStore got;
    RunEdges edges;
    bool ok = false;
    if (start == 0) {
        ok = ReadRun(nullptr, false, false, kRunPage, got);
    } else {
        QStringList names;
        for (const QByteArray& n : paging_.keyNames) names << QString::fromUtf8(n);
        // The row before the start, counted on from the signpost before it.
        EnsureSignposts();
        int from = 0;
        QString condition;
        for (std::size_t j = 0; j < runs_.signRows.size() && runs_.signRows[j] <= start - 1; ++j) {
            from = runs_.signRows[j];
            condition = QString::fromUtf8(KeysetAfter(runs_.signKeys[j], true));
        }
        const QueryResult r =
            connection_->Query(KeySql(names.join(QLatin1Char(',')), condition, paging_.orderBy, 1,
                                      static_cast<std::size_t>(start - 1 - from)));
        if (!r.ok()) {
            lastError_ = r.error();
            return false;
        }
        if (r.IsEmpty()) {
            // Fewer rows than counted: the last ones.
            ok = ReadRun(nullptr, false, true, kRunPage, got);
            edges.base = std::max(runs_.count - static_cast<int>(got.Size()), 0);
        } else {
            std::vector<CellValue> key(names.size());
            for (int k = 0; k < static_cast<int>(names.size()); ++k)
                if (!r.IsNull(0, k)) key[static_cast<std::size_t>(k)] = r.Text(0, k).toUtf8();
            ok = ReadRun(&key, false, false, kRunPage, got);
            edges.base = start;
        }
    }
    if (!ok || got.Size() == 0) return false;
    edges.first = KeyOfRow(got.Row(0));
    edges.last = KeyOfRow(got.Row(got.Size() - 1));
    rows = std::move(got);
    e = std::move(edges);
    return true;
}

// Releases the rows of a run outside [from, to) once it holds more than the most: those
// outside the middle half of it then, so that a run read on and on is copied once in so many
// rows, not at every read.
void Dataset::TrimRun(RowStore& rows, RunEdges& e, int from, int to, bool cursorRun) const {
    if (static_cast<int>(rows.Size()) <= kMostRunRows) return;
    const int quarter = (to - from) / 4;
    from += quarter;
    to -= quarter;
    const int end = e.base + static_cast<int>(rows.Size());
    const int low = std::max(from, e.base);
    const int high = std::min(to, end);
    if ((low <= e.base && high >= end) || low >= high) return;
    RowStore kept;
    for (int r = low; r < high; ++r)
        kept.AppendStored(rows.Row(static_cast<std::size_t>(r - e.base)), columns_);
    const int dropped = low - e.base;
    rows = std::move(kept);
    if (low > e.base) e.first = KeyOfRow(rows.Row(0));
    if (high < end) e.last = KeyOfRow(rows.Row(rows.Size() - 1));
    e.base = low;
    if (cursorRun) {
        row_ -= dropped;
        if (insertAt_ >= 0) insertAt_ -= dropped;
        decodedRow_ = -1;
        indexes_.clear();
    }
}

void Dataset::SwapRuns() const {
    std::swap(store_, runs_.viewRows);
    std::swap(runs_.main, runs_.view);
    decodedRow_ = -1;
    indexes_.clear();
}

void Dataset::DropViewRun() const {
    runs_.viewRows.Clear();
    runs_.view = RunEdges();
}

// A row painted: from the cursor's run, the painted run, the cursor's run grown while it stays
// small, or the painted run grown or read anew around it.
const char* Dataset::RunRow(int row) const {
    if (row < 0 || row >= runs_.count) return nullptr;
    RunEdges& m = runs_.main;
    RowStore& v = runs_.viewRows;
    RunEdges& ve = runs_.view;
    if (InRun(store_, m, row)) return store_.Row(static_cast<std::size_t>(row - m.base));
    if (InRun(v, ve, row)) return v.Row(static_cast<std::size_t>(row - ve.base));
    const int size = static_cast<int>(store_.Size());
    const int end = m.base + size;
    if (size && row >= end && row - end < kNearRows && size + row - end + kRunPage <= kMostRunRows)
        ExtendAfter(store_, m, static_cast<std::size_t>(row - end + kRunPage));
    else if (size && row < m.base && m.base - row < kNearRows &&
             size + m.base - row + kRunPage <= kMostRunRows)
        ExtendBefore(store_, m, static_cast<std::size_t>(m.base - row + kRunPage), true);
    if (InRun(store_, m, row)) return store_.Row(static_cast<std::size_t>(row - m.base));
    const int viewEnd = ve.base + static_cast<int>(v.Size());
    if (v.Size() && row >= viewEnd && row - viewEnd < kNearRows)
        ExtendAfter(v, ve, static_cast<std::size_t>(row - viewEnd + kRunPage));
    else if (v.Size() && row < ve.base && ve.base - row < kNearRows)
        ExtendBefore(v, ve, static_cast<std::size_t>(ve.base - row + kRunPage), false);
    else
        LoadRunAt(v, ve, row);
    if (!InRun(v, ve, row)) return nullptr;
    TrimRun(v, ve, row - kMostRunRows / 2, row + kMostRunRows / 2, false);
    return v.Row(static_cast<std::size_t>(row - ve.base));
}

bool Dataset::HoldForCursor(int row) const {
    if (row < 0 || row >= runs_.count) return false;
    RunEdges& m = runs_.main;
    if (InRun(store_, m, row)) return true;
    // The painted run holds it (a row found far away): that run becomes the cursor's.
    if (InRun(runs_.viewRows, runs_.view, row)) {
        SwapRuns();
        return true;
    }
    const int size = static_cast<int>(store_.Size());
    const int end = m.base + size;
    if (size && row >= end && row - end < kNearRows)
        ExtendAfter(store_, m, static_cast<std::size_t>(row - end + kRunPage));
    else if (size && row < m.base && m.base - row < kNearRows)
        ExtendBefore(store_, m, static_cast<std::size_t>(m.base - row + kRunPage), true);
    if (InRun(store_, m, row)) {
        TrimRun(store_, m, row - kMostRunRows / 2, row + kMostRunRows / 2, true);
        return true;
    }
    if (!InRun(runs_.viewRows, runs_.view, row) && !LoadRunAt(runs_.viewRows, runs_.view, row))
        return false;
    if (!InRun(runs_.viewRows, runs_.view, row)) return false;
    SwapRuns();
    return true;
}

bool Dataset::HoldRowAt(int row, const QByteArray& id) {
    std::vector<CellValue> key;
    return HeldAt(row, id) || (KeyOfId(id, key) && HoldRowWithKey(row, id, key));
}

// Whether a run holds the row of `id` at that place.
bool Dataset::HeldAt(int row, const QByteArray& id) const {
    if (!runs_.on || paging_.idColumn < 0) return false;
    auto holds = [&](const RowStore& rows, const RunEdges& e) {
        if (!InRun(rows, e, row)) return false;
        const Cell c = RowStore::CellAt(rows.Row(static_cast<std::size_t>(row - e.base)),
                                        static_cast<unsigned>(paging_.idColumn));
        return !c.null && QByteArray::fromRawData(c.data, static_cast<qsizetype>(c.size)) == id;
    };
    return holds(store_, runs_.main) || holds(runs_.viewRows, runs_.view);
}

bool Dataset::HoldRowWithKey(int row, const QByteArray& id, const std::vector<CellValue>& key) {
    if (!runs_.on || row < 0 || row >= runs_.count || paging_.idColumn < 0) return false;
    if (HeldAt(row, id)) return true;
    RowStore got;
    if (!ReadRun(&key, true, false, kJumpRowsAfter, got) || got.Size() == 0) return false;
    const Cell c = RowStore::CellAt(got.Row(0), static_cast<unsigned>(paging_.idColumn));
    if (c.null || QByteArray::fromRawData(c.data, static_cast<qsizetype>(c.size)) != id)
        return false;
    // A few rows before it too: a grid showing the row at its foot paints them.
    RowStore before;
    if (row > 0 && !ReadRun(&key, false, true, std::min<std::size_t>(kJumpRowsBefore, row), before))
        return false;
    for (std::size_t i = 0; i < got.Size(); ++i) before.AppendStored(got.Row(i), columns_);
    RunEdges edges;
    edges.base = row - static_cast<int>(before.Size() - got.Size());
    edges.first = KeyOfRow(before.Row(0));
    edges.last = KeyOfRow(before.Row(before.Size() - 1));
    runs_.viewRows = std::move(before);
    runs_.view = std::move(edges);
    return true;
}

// Locate: the server gives the first rows in the order whose column equals the value; the
// first that equals it here too (case, trailing blanks) is found by the rows before it.
int Dataset::RunsFindRow(const Field& field, const QVariant& value, bool caseInsensitive) {
    const bool null = !value.isValid() || value.isNull();
    QByteArray literal, wanted;
    if (!null && (!KeyOfValue(field, value, false, literal) ||
                  !KeyOfValue(field, value, caseInsensitive, wanted)))
        return -1;
    // By the name the rows give it (a query's derived table knows it by no other).
    const QString name = Connection::QuoteIdentifier(field.Name());
    const QString condition =
        null ? name + QStringLiteral(" IS NULL")
             : name + QStringLiteral(" = ") + QString::fromUtf8(connection_->QuoteUtf8(literal));
    QStringList columns{QStringLiteral("`id`"), name};
    for (const QByteArray& n : paging_.keyNames) columns << QString::fromUtf8(n);
    const QueryResult r = connection_->Query(
        KeySql(columns.join(QLatin1Char(',')), condition, paging_.orderBy, 50, 0));
    if (!r.ok()) return -1;  // also a text the column's character set cannot hold
    for (int i = 0; i < r.RowCount(); ++i) {
        if (!null) {
            if (r.IsNull(i, 1)) continue;
            const QByteArray text = r.Text(i, 1).toUtf8();
            if (Key(field, text.constData(), static_cast<std::size_t>(text.size()),
                    caseInsensitive) != wanted)
                continue;
        }
        std::vector<CellValue> key(paging_.keyNames.size());
        for (std::size_t k = 0; k < key.size(); ++k)
            if (!r.IsNull(i, static_cast<int>(k) + 2))
                key[k] = r.Text(i, static_cast<int>(k) + 2).toUtf8();
        const QByteArray id = r.Text(i, 0).toUtf8();
        const int before = CountBefore(id, key);
        if (before < 0) return -1;
        return HoldRowWithKey(before, id, key) ? before : -1;
    }
    return -1;
}

// After the first page was read again: the row of the `id` (its place counted by the server),
// else the old place.
bool Dataset::RunsRefresh(const QByteArray& id, bool hadId, int oldRow) {
    int row = -1;
    if (hadId) {
        row = HeldRowOfId(id, 0);
        if (row < 0) {
            std::vector<CellValue> key;
            if (KeyOfId(id, key)) {
                const int before = CountBefore(id, key);
                if (before >= 0 && HoldRowWithKey(before, id, key) && HoldForCursor(before))
                    row = before - runs_.main.base;
            }
        }
    }
    if (row < 0 && runs_.count > 0) {
        const int place = std::clamp(oldRow, 0, runs_.count - 1);
        row = HoldForCursor(place) ? place - runs_.main.base : static_cast<int>(store_.Size()) - 1;
    }
    row_ = store_.Size() ? row : -1;
    return true;
}

bool Dataset::RunsReadNext() {
    const int next = runs_.main.base + row_ + 1;
    if (!ExtendAfter(store_, runs_.main, kRunPage)) return false;
    TrimRun(store_, runs_.main, next - kMostRunRows / 2, next + kMostRunRows / 2, true);
    return row_ + 1 < static_cast<int>(store_.Size());
}

bool Dataset::RunsReadPrior() {
    const int prior = runs_.main.base + row_ - 1;
    if (!ExtendBefore(store_, runs_.main, kRunPage, true)) return false;
    TrimRun(store_, runs_.main, prior - kMostRunRows / 2, prior + kMostRunRows / 2, true);
    return row_ > 0;
}

// The current row was deleted here: the row after it becomes current.
void Dataset::RunsDeleted() {
    runs_.count = std::max(runs_.count - 1, 0);
    DropViewRun();
    if (row_ >= static_cast<int>(store_.Size())) ExtendAfter(store_, runs_.main, kRunPage);
    if (row_ >= static_cast<int>(store_.Size())) row_ = static_cast<int>(store_.Size()) - 1;
    if (store_.Size() == 0 && runs_.count > 0) {
        const int place = std::min(runs_.main.base, runs_.count - 1);
        row_ = HoldForCursor(place) ? place - runs_.main.base : -1;
    }
}

}  // namespace db
