#pragma once

#include <QString>
#include <QStringList>
#include <utility>

namespace assets {

// The marking list of the TFM code window: a text file of one line per code, each line the
// code, "," and the chosen text.

// The line of a code and its text.
QString MarkingLine(const QString& code, const QString& text);
// A line split at its first ","; a line without one is all code and no text.
std::pair<QString, QString> SplitMarkingLine(const QString& line);

// The file dialogs' filter, start folder ("data\tfm") and proposed file ("tfm-liste.csv").
QString MarkingListFilter();
QString MarkingListProposal();

// Writes the lines; the old file is replaced only by a complete new one. False after the
// failure was shown and logged.
bool SaveMarkingList(const QString& path, const QStringList& lines);
// The file's lines (UTF-8 or Windows-1252), blank lines left out; nothing, after the failure
// was shown, when it cannot be read.
std::pair<bool, QStringList> OpenMarkingList(const QString& path);

}  // namespace assets
