/*
 * Wraps file queries, copying, shell opening and desktop-launcher creation for the frame layer,
 * reporting failures through the log or ReportError. Copies go through QSaveFile so a target is
 * replaced only by a complete copy. Folder and address openings are checked before the shell is
 * asked, and a busy pointer is shown while the platform starts the handler.
 */
#include "frame/FileOps.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "frame/AppContext.h"
#include "frame/BusyCursor.h"
#include "frame/ConfigStore.h"
#include "frame/ErrorReport.h"
#include "frame/Log.h"
#include "platform/AtomicFile.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/ShellOpen.h"

using namespace platform;

namespace frame {

qint64 FileSizeOf(const QString& path) {
    const QFileInfo info(path);
    // Gives -1 for a folder or a missing path, so callers can tell these apart from an empty file
    // (0).
    return info.isFile() ? info.size() : -1;
}

QDateTime FileDateOf(const QString& path) {
    const QFileInfo info(path);
    // A missing file reports the current time rather than an invalid date.
    return info.exists() ? info.lastModified() : QDateTime::currentDateTime();
}

bool CopyFileKeepDate(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QSaveFile out(target);
    // Without the fallback the copy goes through a temporary file and a rename, never straight
    // into the target.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) return false;
    constexpr qint64 kBlock = 64 * 1024;
    while (!in.atEnd()) {
        const QByteArray block = in.read(kBlock);
        // An empty block alone is not an error; the copy is abandoned only when the device reports
        // one.
        if (block.isEmpty() && in.error() != QFileDevice::NoError) {
            // cancelWriting followed by commit discards the temporary file and leaves any existing
            // target untouched.
            out.cancelWriting();
            out.commit();
            return false;
        }
        if (out.write(block) != block.size()) {
            out.cancelWriting();
            out.commit();
            return false;
        }
    }
    if (!out.commit()) return false;
    // The committed file carries the copy's own write time, so it is reopened to stamp the
    // source's modification time on it.
    QFile copy(target);
    if (!copy.open(QIODevice::ReadWrite)) return false;
    return copy.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
}

bool ShellOpen(const QString& file, const QString& folder) {
    // The wait pointer lasts until this function returns, covering the platform's start of the
    // handler.
    BusyCursor busy;
    const bool started = platform::ShellOpen(file, folder);
    if (!started && AppContext::HasCurrent()) {
        Ctx().log().WriteLog(QStringLiteral("FEIL: kan ikke åpne ") + file);
    }
    return started;
}

bool MayOpenAsFolder(const QString& folder) {
    if (!folder.trimmed().isEmpty() && QFileInfo(folder).isDir()) return true;
    ReportError(QStringLiteral("Finner ikke mappen ") + folder);
    return false;
}

bool MayOpenAsAddress(const QString& address) {
    if (platform::IsWebOrMailAddress(address)) return true;
    ReportError(QStringLiteral("Kan ikke åpne ") + address +
                QStringLiteral(": bare adresser som begynner med http://, https:// eller "
                               "mailto: åpnes."));
    return false;
}

// Short-circuits: a missing folder is reported and never handed to the shell.
bool OpenFolder(const QString& folder) { return MayOpenAsFolder(folder) && ShellOpen(folder); }

namespace {
// A value of a desktop entry's Exec key: quoted, with the reserved characters escaped.
QString ExecValue(const QString& program) {
    QString quoted;
    for (QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    return quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
}
}  // namespace

bool CreateDesktopShortcut(ConfigStore& store) {
    Log& log = store.log();
    const QString program = store.ProgramPath();
    const QFileInfo info(program);
    const QString folder = platform::DesktopFolder();
    const QString path =
        folder + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".desktop");
    // Any non-zero result from MakePath is treated as failure.
    if (platform::MakePath(folder) != 0) {
        log.WriteLog(QStringLiteral("FEIL: kan ikke opprette mappen ") + folder);
        return false;
    }
    // Exec names the program and Path its folder, so the launcher starts it from there.
    const QString text = QStringLiteral(
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Varlokken SQL\n"
                             "Exec=%1\n"
                             "Path=%2\n"
                             "Terminal=false\n")
                             .arg(ExecValue(program), info.absolutePath());
    QString error;
    // A failed write is logged with the platform's error text and gives false.
    if (!platform::WriteFileAtomic(path, text.toUtf8(), &error)) {
        log.WriteLog(QStringLiteral("FEIL: kan ikke lagre %1 (%2)").arg(path, error));
        return false;
    }
    // Desktops start only launchers marked executable.
    QFile::setPermissions(path,
                          QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return true;
}

// Both delegate to the current context's ConfigStore, so they need a current AppContext.
QString ProgramTextFile() { return Ctx().config().ProgramTextFile(); }
QString ProgramTextListFile() { return Ctx().config().ProgramTextListFile(); }

}  // namespace frame
