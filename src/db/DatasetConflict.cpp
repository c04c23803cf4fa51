// The dataset's guard against overwriting another workstation's work: the conditions a save
// and a delete carry, what they found when the row did not match, and the edit taken up
// again on the row as it now stands.
#include "db/Dataset.h"

#include <algorithm>

using namespace frame;

namespace db {

namespace {

// Compares two optional values: two NULLs are equal, a NULL never equals any bytes (an empty value
// included), and otherwise the bytes decide.
bool SameValue(const CellValue& a, const CellValue& b) { return a == b; }

// Copies the cell's bytes into an owned value that outlives the row store; a NULL cell becomes an
// empty optional, which stays distinct from an empty string.
CellValue ValueOf(const Cell& cell) {
    if (cell.null) return std::nullopt;
    return QByteArray(cell.data, static_cast<qsizetype>(cell.size));
}

// A number as the server writes it ("-12.50", "1e300"), safe to write as a literal.
bool IsPlainNumber(const char* p, std::size_t n) {
    // Accepts an optional minus, one or more digits, an optional fraction with at least one digit,
    // and an optional exponent with optional sign and at least one digit, with nothing after:
    // "12." fails at the fraction, "1e" at the exponent, "+5" at the first digit, and empty input
    // fails for lack of digits.
    std::size_t i = 0;
    if (i < n && p[i] == '-') ++i;
    const std::size_t digitsFrom = i;
    while (i < n && p[i] >= '0' && p[i] <= '9') ++i;
    if (i == digitsFrom) return false;
    if (i < n && p[i] == '.') {
        ++i;
        const std::size_t fraction = i;
        while (i < n && p[i] >= '0' && p[i] <= '9') ++i;
        if (i == fraction) return false;
    }
    if (i < n && (p[i] == 'e' || p[i] == 'E')) {
        ++i;
        if (i < n && (p[i] == '-' || p[i] == '+')) ++i;
        const std::size_t exponent = i;
        while (i < n && p[i] >= '0' && p[i] <= '9') ++i;
        if (i == exponent) return false;
    }
    return i == n;
}

// A number for arithmetic on the server: its literal, 0 for NULL, quoted otherwise.
QByteArray NumberOrZero(const Connection& c, const CellValue& v) {
    // An empty value counts as zero, like NULL, so the arithmetic never meets an empty operand.
    if (!v || v->isEmpty()) return QByteArrayLiteral("0");
    if (IsPlainNumber(v->constData(), static_cast<std::size_t>(v->size()))) return *v;
    // Anything else, such as " 5", goes quoted and is left to the server to convert.
    return c.QuoteUtf8(*v);
}

// Text longer than 60 characters is cut to 57 plus three dots, so a shown value holds at most 60
// characters before the marks around it.
QString Shown(const CellValue& v) {
    if (!v) return QStringLiteral("(tom)");
    QString text = QString::fromUtf8(*v);
    if (text.size() > 60) text = text.left(57) + QStringLiteral("...");
    return QStringLiteral("«") + text + QStringLiteral("»");
}

}  // namespace

// Appends one "column=value" assignment, with a comma before every one but the first. A counter is
// written as a difference so others' bookings survive: read 10, typed 15, meanwhile raised to 12
// elsewhere gives COALESCE(c,0)+(15-(10)), which stores 17.
void Dataset::AppendAssignment(QByteArray& sql, const Field& f, const Cell& read) const {
    if (!sql.isEmpty()) sql += ',';
    const CellValue& typed = buffer_[static_cast<std::size_t>(f.column_)];
    sql += f.quotedName_;
    if (f.counter_) {
        // Others book the counter meanwhile: the typed change is added to what it holds now.
        sql += "=COALESCE(" + f.quotedName_ + ",0)+(" + NumberOrZero(*connection_, typed) + "-(" +
               NumberOrZero(*connection_, ValueOf(read)) + "))";
        return;
    }
    sql += '=';
    // A NULL typed value is written as the keyword NULL, not as a quoted string.
    if (typed)
        connection_->AppendQuotedUtf8(sql, typed->constData(), typed->size());
    else
        sql += "NULL";
}

// Appends one condition that is true when the column still holds the value read. The NULL-safe
// operator <=> yields 1 or 0, never NULL, which is what ReadBack expects of a check column.
void Dataset::AppendStillHolds(QByteArray& sql, const Field& f, const Cell& read) const {
    if (read.null) {
        sql += f.quotedName_ + " IS NULL";
        return;
    }
    switch (f.check_) {
        case ValueCheck::Number:
            // A number the server wrote in another form falls through to the quoted comparison at
            // the end.
            if (IsPlainNumber(read.data, read.size)) {
                // A literal compares exactly (a quoted text would compare as a double). A
                // value typed with more places than the column keeps was stored rounded.
                const QByteArrayView literal(read.data, static_cast<qsizetype>(read.size));
                // With decimals_ 2, the read text "12.345" has 3 places after the point (size 6,
                // point at 2), so it is compared as ROUND(12.345,2); an Integer column rounds
                // "7.5" to 0 places. Float columns and a negative place count never round, and any
                // exponent form always does.
                const int places = f.type_ == FieldType::Integer ? 0 : f.decimals_;
                const qsizetype point = literal.indexOf('.');
                const bool rounded = f.type_ != FieldType::Float && places >= 0 &&
                                     (literal.contains('e') || literal.contains('E') ||
                                      (point >= 0 && literal.size() - point - 1 > places));
                sql += f.quotedName_ + "<=>";
                if (rounded) sql += "ROUND(";
                sql += literal;
                if (rounded) sql += ',' + QByteArray::number(places) + ')';
                return;
            }
            break;
        case ValueCheck::FloatText:
            // The value typed here, or the server's text of the value it holds.
            sql += '(' + f.quotedName_ + "<=>CAST(";
            connection_->AppendQuotedUtf8(sql, read.data, read.size);
            sql += " AS FLOAT) OR CAST(" + f.quotedName_ + " AS CHAR)<=>";
            connection_->AppendQuotedUtf8(sql, read.data, read.size);
            sql += ')';
            return;
        case ValueCheck::ExactText:
        case ValueCheck::PaddedText:
            // Byte for byte: a change of case or of trailing blanks is a change.
            sql += f.quotedName_ + "<=>";
            connection_->AppendQuotedUtf8(sql, read.data, read.size);
            sql += f.check_ == ValueCheck::ExactText ? " COLLATE utf8mb4_nopad_bin"
                                                     : " COLLATE utf8mb4_bin";
            return;
        case ValueCheck::Plain:
            break;
    }
    sql += f.quotedName_ + "<=>";
    connection_->AppendQuotedUtf8(sql, read.data, read.size);
}

// Builds one check per writable non-counter field, reads the row with them, and lists each field
// whose check failed along with the read, current and typed values. Returns Gone when no row came
// back (lastError_ is then set), Changed when some check failed, and Unclear when every check
// held.
Dataset::Missed Dataset::ReadConflicts(const QByteArray& id, bool typedOnly,
                                       std::vector<CellValue>& now,
                                       std::vector<FieldConflict>& found) {
    std::vector<Field*> checked;
    QByteArray checks;
    for (Field* f : dataFields_) {
        if (!f->writable_ || f->counter_) continue;
        // A save checks only the columns the user changed; a delete checks every column except the
        // change stamp.
        if (typedOnly ? !changed_[f->column_] : f->stamped_) continue;
        checked.push_back(f);
        checks += ',';
        // Each check compares against the stored row, as read, not against the edit buffer.
        AppendStillHolds(checks, *f, DataCell(f->column_));
    }
    // Each entry stays true unless ReadBack gets a row and finds that check's column is not '1'.
    std::vector<bool> holds(checked.size(), true);
    if (!ReadBack(id, now, checks, &holds)) {
        // An empty connection error means the query ran but found no row, so the row counts as
        // gone; otherwise the read failure is kept.
        if (connection_->LastError().isEmpty())
            static_cast<void>(RowGone());
        else
            lastError_ = connection_->LastFailure();
        return Missed::Gone;
    }
    found.clear();
    for (std::size_t i = 0; i < checked.size(); ++i) {
        if (holds[i]) continue;
        const auto c = static_cast<std::size_t>(checked[i]->column_);
        CellValue read = ValueOf(DataCell(checked[i]->column_));
        // For a delete, the typed entry repeats the read value.
        CellValue typed = typedOnly ? buffer_[c] : read;
        found.push_back(FieldConflict{checked[i], std::move(read), now[c], std::move(typed)});
    }
    // Unclear means the row now matches everything read, so the guarded statement missed for some
    // other reason.
    return found.empty() ? Missed::Unclear : Missed::Changed;
}

// Builds a message with one line per conflicting field: its name, the value read and the value
// now, plus the typed value while editing. The list is kept in conflicts_ so ResolveConflict can
// tell which values the user has already seen.
Status Dataset::ChangedElsewhere(std::vector<FieldConflict> conflicts) {
    const bool editing = state_ == DatasetState::Edit;
    QString text = QStringLiteral(
        "Posten er endret fra en annen arbeidsstasjon etter at du "
        "leste den:");
    for (const FieldConflict& c : conflicts) {
        text += QStringLiteral("\n") + c.field->Name() + QStringLiteral(": lest ") + Shown(c.read) +
                QStringLiteral(", nå ") + Shown(c.now);
        if (editing) text += QStringLiteral(", din ") + Shown(c.typed);
    }
    conflicts_ = std::move(conflicts);
    lastError_ = Error{text, kChangedElsewhereError, QString()};
    return lastError_;
}

Status Dataset::RowGone() {
    lastError_ = Error{QStringLiteral("Posten finnes ikke lenger i databasen; den kan være "
                                      "slettet fra en annen arbeidsstasjon"),
                       kRowGoneError, QString()};
    return lastError_;
}

// Classifies why a guarded statement touched no row. Only Changed sets the conflict error here;
// Gone has already set lastError_ inside ReadConflicts.
Dataset::Missed Dataset::CheckMissed(const QByteArray& id, bool typedOnly) {
    std::vector<CellValue> now(columns_);
    std::vector<FieldConflict> found;
    const Missed missed = ReadConflicts(id, typedOnly, now, found);
    if (missed == Missed::Changed) static_cast<void>(ChangedElsewhere(std::move(found)));
    return missed;
}

Status Dataset::ResolveConflict(ConflictChoice choice) {
    Field* idf = IdField();
    // Works only on an edited current row that has an id.
    if (state_ != DatasetState::Edit || row_ < 0 || !idf || DataCell(idf->column_).null) {
        SetError(QStringLiteral("Ingen endret post å lese på nytt"));
        return lastError_;
    }
    const QByteArray id = *ValueOf(DataCell(idf->column_));
    std::vector<CellValue> now(columns_);
    // The current values start from the stored row, because ReadBack overwrites only the writable
    // columns.
    for (unsigned c = 0; c < columns_; ++c) now[c] = ValueOf(DataCell(static_cast<int>(c)));
    std::vector<FieldConflict> fresh;
    if (ReadConflicts(id, true, now, fresh) == Missed::Gone) return lastError_;
    // Values typed here go on being saved over the others' values only while each conflict found
    // now matches one already shown, with the same field and the same current value. For example,
    // a price shown as 12 that has since become 13 raises a new conflict, which replaces
    // conflicts_.
    if (choice == ConflictChoice::MyValues) {
        // Only what the user saw is saved over: a column changed again asks again.
        for (const FieldConflict& f : fresh) {
            const bool shown = std::any_of(conflicts_.begin(), conflicts_.end(), [&](auto& s) {
                return s.field == f.field && SameValue(s.now, f.now);
            });
            if (!shown) return ChangedElsewhere(std::move(fresh));
        }
    }
    // Columns the user left alone take the server's value. A changed counter keeps its typed value
    // and stays relative to the value first read (read 10, typed 15: the stored row stays 10, so
    // the next save adds 5). With TheirValues, a conflicting column takes the server's value and
    // is no longer marked; any other changed column stays marked only if it still differs from the
    // server.
    for (Field* f : dataFields_) {
        const auto c = static_cast<std::size_t>(f->column_);
        if (!changed_[c]) {
            buffer_[c] = now[c];
        } else if (f->counter_) {
            // The typed change stays a difference to the value first read.
            now[c] = ValueOf(DataCell(f->column_));
        } else if (choice == ConflictChoice::TheirValues &&
                   std::any_of(fresh.begin(), fresh.end(),
                               [&](const FieldConflict& x) { return x.field == f; })) {
            buffer_[c] = now[c];
            changed_[c] = false;
        } else {
            changed_[c] = !SameValue(buffer_[c], now[c]);
        }
    }
    conflicts_.clear();
    // Storing the current values as the row means the next Post guards against these values, not
    // against the ones read earlier.
    return ShowRowReadAgain(now);
}

}  // namespace db
