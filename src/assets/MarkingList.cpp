/*
 * Reads and writes the TFM marking list as lines "code,text" through TextFile, and gives the file
 * dialogs their filter and proposed path.
 */
#include "assets/MarkingList.h"

#include <QDir>

#include "assets/TfmLists.h"
#include "frame/Folders.h"
#include "frame/TextFile.h"

using namespace frame;

namespace assets {

QString MarkingLine(const QString& code, const QString& text) {
    return code + QLatin1Char(',') + text;
}

std::pair<QString, QString> SplitMarkingLine(const QString& line) {
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0) return {line, QString()};
    // Split at the first comma only, so "A,b,c" gives "A" and "b,c" and a text keeps its own
    // commas.
    return {line.left(comma), line.mid(comma + 1)};
}

QString MarkingListFilter() { return QStringLiteral("Komma Separert fil (*.csv);;Alle filer (*)"); }

QString MarkingListProposal() {
    return QDir(sevrantepath(QStringLiteral("data\\tfm")))
        .filePath(QStringLiteral("tfm-liste.csv"));
}

bool SaveMarkingList(const QString& path, const QStringList& lines) {
    TextFile file;
    if (!file.Create(path)) return false;
    bool written = true;
    for (const QString& line : lines)
        if (written) written = file.WriteLine(line);
    return file.Close() && written;
}

std::pair<bool, QStringList> OpenMarkingList(const QString& path) {
    TextFile file;
    if (!file.OpenForReading(path)) return {false, {}};
    QStringList lines;
    while (!file.AtEnd()) {
        const QString line = file.ReadLine();
        // Empty lines are left out, so a blank line in the file gives no entry.
        if (!line.isEmpty()) lines << line;
    }
    file.Close();
    return {true, lines};
}

}  // namespace assets
