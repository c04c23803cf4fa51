#pragma once

#include <QString>

namespace db {
class Dataset;
}

namespace ui {

// Type-ahead on a table or query read in pages without reading every row: the server says
// which row is the first whose column starts with a text and how many rows stand before it,
// and only that row's surroundings are read (held around the cursor), or the rows up to it.
//
// It serves when the rows are read by the key of an order that begins with the searched text
// column (either direction): one statement, under the dataset's filter and link, gives the `id`
// of the first row in that order (with the `id` tie-break the pages use) whose column is LIKE
// the text followed by "%" ("%" and "_" in the text match themselves; case ignored as the
// column's collation and the Danish-Norwegian one both compare it), and the dataset counts the
// rows before it. The row read must hold that `id`, and the first of it and the next few that
// starts with the text (ignoring case) is the match.
namespace serverfinder {

// The server could not tell (another order, an error, or the rows here disagree with it):
// the caller reads the rows itself.
constexpr int kCannotTell = -2;
// No row starts with the text (nothing was read).
constexpr int kNoMatch = -1;

// Whether FindPrefix can serve a search of `column` in the dataset's present order.
bool Serves(const db::Dataset& dataset, const QString& column);

// The 0-based row of the first row whose column starts with `text`, its rows read; kNoMatch or
// kCannotTell.
int FindPrefix(db::Dataset& dataset, const QString& column, const QString& text);

// The statement FindPrefix sends for the first matching row's `id` (none when no row
// matches). Empty when it does not serve.
QString FirstMatchSql(const db::Dataset& dataset, const QString& column, const QString& text);

}  // namespace serverfinder

}  // namespace ui
