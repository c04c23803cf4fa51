/*
 * Saves the changed fields of a row being edited or inserted and later applies them again.
 * TakeTypedValues must run while the dataset is still editing. PutBackTypedValues runs after the
 * rows are read again; it appends a new row or locates the saved id and edits it, then sets each
 * saved value.
 */
#include "db/TypedValues.h"

using namespace frame;

namespace db {

TypedRow TakeTypedValues(const Dataset& d) {
    TypedRow row;
    if (!d.IsEditing()) return row;
    row.state = d.State();
    if (row.state == DatasetState::Edit) row.id = d.AsString(QStringLiteral("id")).toUtf8();
    for (int i = 0; i < d.FieldCount(); ++i) {
        const Field* f = d.FieldAt(i);
        // Only writable data fields the user changed are kept.
        if (f->Kind() != FieldKind::Data || !f->IsWritable() || !d.IsFieldChanged(*f)) continue;
        row.values.push_back(TypedRow::Value{f->Name(), f->IsNull(), f->AsBytes()});
    }
    return row;
}

Status PutBackTypedValues(Dataset& d, const TypedRow& row) {
    if (!row.Editing()) return {};
    if (row.state == DatasetState::Insert) {
        if (Status s = d.Append(); !s) return s;
    } else {
        if (!d.Locate(QStringLiteral("id"), QString::fromUtf8(row.id)))
            return Error{QStringLiteral("Posten finnes ikke lenger"), kRowGoneError, QString()};
        if (Status s = d.Edit(); !s) return s;
    }
    for (const TypedRow::Value& v : row.values) {
        Field* f = d.FieldByName(v.column);
        // A column that no longer exists after the rows are read again is skipped.
        if (!f) continue;
        if (!(v.null ? f->SetNull() : f->SetBytes(v.bytes)))
            return Error{d.LastError(), 0, QString()};
    }
    return {};
}

}  // namespace db
