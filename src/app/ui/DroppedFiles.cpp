/*
 * Handles a file dropped on the main window. It logs the file's path, name, size and time, then
 * checks that the file can be opened for reading, logging and showing an error when it cannot.
 */
#include "app/ui/DroppedFiles.h"

#include <QFile>
#include <QFileInfo>

#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/TextHelpers.h"

using namespace frame;

namespace app_ui {

bool ImportDroppedFile(const QString& path, const QString& name, qint64 size,
                       const QDateTime& time) {
    Log& log = Ctx().log();
    log.WriteLog(QStringLiteral("Fil sluppet på hovedvinduet: ") + path + QStringLiteral(" (") +
                 name + QStringLiteral(", ") + QString::number(size) + QStringLiteral(" byte, ") +
                 DateTimeText(time) + QLatin1Char(')'));
    QFile file(path);
    // A folder is rejected before an open is tried, and the reason text tells a folder apart from
    // an open error.
    const bool readable = !QFileInfo(path).isDir() && file.open(QIODevice::ReadOnly);
    if (!readable) {
        const QString reason =
            QFileInfo(path).isDir() ? QStringLiteral("det er en mappe") : file.errorString();
        log.WriteLog(QStringLiteral("FEIL: kan ikke lese filen ") + path + QStringLiteral(": ") +
                     reason);
        ShowError(QStringLiteral("Kan ikke lese filen ") + path);
        return false;
    }
    // The file is opened only as a check, and QFile closes it when it goes out of scope.
    return true;
}

}  // namespace app_ui
