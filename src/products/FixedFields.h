#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "frame/Result.h"

namespace products {

// Vendors' lists with each field at a fixed character position.

// Where a field stands: its first character (counted from 1) and its length.
struct FieldPlace {
    int position = 1;
    int length = 1;
};

// A field's place from the texts of its two boxes. Fails with the conversion message when a
// text is not a whole number, the position is below 1 or the length below 1.
frame::Result<FieldPlace> ReadFieldPlace(const QString& position, const QString& length);

// The field cut from a line at its place, blanks removed at its right end; "" when the line
// ends before the field begins, what there is when it ends inside the field.
QString CutField(const QString& line, const FieldPlace& place);

// The lines of a list file: UTF-8 when the file is valid UTF-8, otherwise Windows-1252 (the
// byte-order mark dropped), each line as read with blanks removed at its right end only, so
// that the positions of every field stay those of the file. A file that cannot be read fails
// with the file error message ("Feil under åpning av <file>  (FEILNR.: <n>)").
frame::Result<QStringList> ReadListFile(const QString& path);

// Progress of an import: lines done and lines in all. Returns false to stop the import.
using ImportProgress = std::function<bool(long long done, long long total)>;

// What an import did: lines read (blank lines are not counted), stored, rejected (a field
// that does not read, or a line the database refused), and the lines whose product the
// register does not hold (they change nothing). `stopped` when the user stopped it;
// `reached` is the last line dealt with then.
struct ImportSummary {
    long long read = 0;
    long long stored = 0;
    long long rejected = 0;
    long long notFound = 0;
    bool stopped = false;
    long long reached = 0;
    long long lines = 0;  // lines in the file
    bool test = false;    // nothing was written ("Test")
};

// The summary as the user reads it, for example "Prisliste: 120 linjer lest, 118 lagret,
// 2 avvist"; a test says "kan lagres", a stop "Avbrutt etter linje 40 av 120".
QString ImportSummaryText(const QString& what, const ImportSummary& summary);

}  // namespace products
