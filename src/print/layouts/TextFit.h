#pragma once

#include <QString>
#include <QStringList>

namespace layouts {

// Texts fitted to the room they have on the page, measured in the engine's current font,
// so that no text runs into the next column.

// The longest start of `text` at most `widthPx` wide (whole text when it fits).
QString CutToWidth(const QString& text, int widthPx);
// `text` broken into lines at most `widthPx` wide: at blanks where it can, inside a word
// that alone is wider. At least one line (an empty text gives one empty line).
QStringList WrapToWidth(const QString& text, int widthPx);

// `text` wrapped within `rightPx` and printed at `column`, one row advanced between its rows
// (none after the last).
void PrintWrapped(int column, const QString& text, int rightPx);

// The lines of a stored multi-line text (an address, a note): a line ends at CR LF, at LF
// (what an edited memo stores) or at a lone CR. Empty lines at the end are left out, so an
// empty text has none.
QStringList StoredLines(const QString& text);

// The left edge in pixels of a text printed at `distance` from the right margin
// (PrintTextRightMargin).
int RightMarginLeftPx(int distance, const QString& text);

// The left edge in pixels of a text printed at `column` (PrintText).
int ColumnLeftPx(int column);
// The room in pixels from `column` up to `rightPx`, less a small gap.
int RoomPx(int column, int rightPx);

}  // namespace layouts
