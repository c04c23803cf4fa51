#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "db/Dataset.h"
#include "frame/Result.h"

namespace db {

// What the user typed into a row being edited or inserted, taken before a unit of work that
// may be rolled back: the rows are then read again and the typed values put back into
// editing, so nothing typed is lost.
struct TypedRow {
    struct Value {
        QString column;
        bool null = false;
        QByteArray bytes;  // the value as the dataset holds it
    };
    DatasetState state = DatasetState::Browse;  // Edit, Insert, or Browse: nothing typed
    QByteArray id;                              // the edited row's id
    std::vector<Value> values;                  // the changed columns
    bool Editing() const { return state == DatasetState::Edit || state == DatasetState::Insert; }
};

// The changed columns of the row `dataset` is editing or inserting.
TypedRow TakeTypedValues(const Dataset& dataset);
// Puts `row` back: an inserted row as a new row (the new-record rules run first), an edited
// one by moving to its id and editing it; then the typed values. Nothing for a row that was
// not being edited. Fails when the edited row is gone or a value cannot be set.
frame::Status PutBackTypedValues(Dataset& dataset, const TypedRow& row);

}  // namespace db
