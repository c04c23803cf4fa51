#pragma once

#include <QString>
#include <functional>

#include "frame/Result.h"

namespace db {

class Dataset;

// The caption of a column in the window the user works in; the column's name when there is
// no function or it gives "".
using ColumnCaption = std::function<QString(const QString& column)>;

// Posts `dataset`. When another workstation changed a column this save changes after the row
// was read, the user sees those fields with "Nå i databasen" and "Din verdi" and chooses:
// keep the other workstation's values (the row is read again; the user's other changes stay
// in the edit), save the user's values over them (written to the log), or go back to editing.
// Succeeds only when the row was saved; a failure with an empty text needs no message.
frame::Status PostOrAsk(Dataset& dataset, const ColumnCaption& caption = {});

// Deletes the current row of `dataset`. When another workstation changed it since it was
// read, the user sees what changed and is asked whether to delete it all the same; not
// deleting reads the row again. A failure with an empty text needs no message.
frame::Status DeleteOrAsk(Dataset& dataset, const ColumnCaption& caption = {});

}  // namespace db
