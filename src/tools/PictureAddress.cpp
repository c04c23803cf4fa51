// A picture's web address by the document folder mapping.
#include "tools/PictureAddress.h"

#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"

using namespace frame;

namespace tools {

namespace {
// Joins a folder address and a rest with exactly one "/" between them.
QString Joined(const QString& folder, QString rest) {
    // Backslashes in the rest are turned into slashes even when there is no folder. Example:
    // "web\docs\" and "\pics\a.jpg" give "web/docs/" and "pics/a.jpg", and so
    // "web/docs/pics/a.jpg".
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.isEmpty()) return rest;
    QString start = folder;
    start.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rest.startsWith(QLatin1Char('/'))) rest.remove(0, 1);
    if (!start.endsWith(QLatin1Char('/'))) start += QLatin1Char('/');
    return start + rest;
}
}  // namespace

std::optional<QString> PictureWebAddress(const QString& localPath) {
    ConfigStore& config = Ctx().config();
    // The pairs are tried in order from 1 to 9, and the first local prefix that starts the path
    // wins, even when a later one would match a longer part.
    for (int i = 1; i <= 9; ++i) {
        const QString local =
            config.ReadIniString(QStringLiteral("DOC_URL_TRANSELATE_1_") + QString::number(i));
        // An empty local prefix is skipped, since it would match every path.
        if (local.isEmpty() || !localPath.startsWith(local)) continue;
        const QString web =
            config.ReadIniString(QStringLiteral("DOC_URL_TRANSELATE_0_") + QString::number(i));
        // An empty web prefix leaves just the rest, because Joined then returns it unchanged.
        return Joined(web, localPath.mid(local.size()));
    }
    const QString folder = config.ReadIniString(QStringLiteral("DOC_LOCAL"));
    const QString webFolder = config.ReadIniString(QStringLiteral("DOC_URL"));
    // A name without any "/" or "\" counts as a bare file name.
    const bool inFolders =
        localPath.contains(QLatin1Char('/')) || localPath.contains(QLatin1Char('\\'));
    if (!inFolders) return Joined(webFolder, localPath);
    // The prefix test is case-sensitive.
    if (folder.isEmpty() || !localPath.startsWith(folder)) {
        ReportError(QStringLiteral("Oppsettet av WEB-mappe er feil, filen ") + localPath +
                    QStringLiteral(" ligger utenfor ") + folder + QLatin1Char('.'));
        return std::nullopt;
    }
    return Joined(webFolder, localPath.mid(folder.size()));
}

}  // namespace tools
