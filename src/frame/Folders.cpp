/*
 * Builds the program's folder tree under the base folder, records each folder's path in the
 * ConfigStore, and cleans temporary folders. CreateFolderTree makes the base folder with its
 * parents and then each name of FolderTreeNames one level at a time. DeleteTempFiles resolves the
 * "tmp" key and then takes one of three paths: old-file cleaning for the shared system folder, a
 * logged refusal from WhyNotEmptied, or full emptying through EmptyFolder. Every step and failure
 * goes to the store's Log, and lines starting with "FEIL:" or "ADVARSEL:" are counted there as
 * errors or warnings.
 */
#include "frame/Folders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "frame/AppContext.h"
#include "frame/BusyCursor.h"
#include "frame/ConfigStore.h"
#include "frame/Log.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"

using namespace platform;

namespace frame {

// Short names keep "\" as in their folder keys; NativeName turns them into paths.
const QString CompanionDataFolder = QStringLiteral("data\\companion");
const QString CompanionTemplateFolder = QStringLiteral("maler\\companion");

namespace {
// Adds one '/' only when it is missing, so "a/" stays "a/" and "a" becomes "a/".
QString WithSlash(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// For example, "export\html\varer" becomes "export/html/varer" before it is appended to the base
// folder.
QString NativeName(const QString& shortName) {
    return QString(shortName).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The detail line comes before the attempt; a failed remove is logged with "FEIL:", so the Log
// counts it as an error.
void DeleteFile(Log& log, const QFileInfo& entry, const QString& folder) {
    log.WriteDetail(QStringLiteral("Sletter ") + folder + entry.fileName());
    if (!QFile::remove(entry.absoluteFilePath())) {
        log.WriteLog(QStringLiteral("FEIL: kan ikke slette filen ") + folder + entry.fileName());
    }
}

// The shared system folder: only this user's own old regular files, nothing else.
void DeleteOwnOldFiles(Log& log, const QString& folder) {
    // Paths of six characters or fewer after the slash is added, such as a drive root "C:/", are
    // refused, as are paths that are not existing folders.
    const QString path = WithSlash(folder);
    if (path.size() <= 6 || !QFileInfo(path).isDir()) return;
    // The hourglass lasts until this function returns.
    BusyCursor busy;
    log.WriteDetail(QStringLiteral("Sletter mappen ") + path);
    // Files changed within the last 24 hours are kept because they may still be in use.
    const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
    // Only files, hidden and system ones included, are listed, so subfolders are never entered
    // here.
    for (const QFileInfo& entry : QDir(path).entryInfoList(QDir::Files | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot)) {
        if (!platform::IsOwnRegularFile(entry.absoluteFilePath())) continue;
        if (entry.lastModified() >= dayAgo) continue;
        // A file is deleted only when Qt sees it as writable and the platform's read-only check
        // also passes.
        if (!entry.isWritable() || platform::IsReadOnlyFile(entry.absoluteFilePath())) continue;
        DeleteFile(log, entry, path);
    }
}

// Both sides go through platform::CanonicalFolder first, so two spellings of one folder compare
// equal.
bool SameFolder(const QString& a, const QString& b) {
    return platform::CanonicalFolder(a) == platform::CanonicalFolder(b);
}

// The folder itself does not count as inside itself.
bool StrictlyInside(const QString& path, const QString& folder) {
    return platform::IsInsideFolder(path, folder) && !SameFolder(path, folder);
}

// Why the resolved "tmp" folder may not be emptied; empty when it may. It must lie inside
// the program's base folder or the system's temporary folder, and hold none of the user's
// home, the base folder or another folder of the program's tree.
QString WhyNotEmptied(ConfigStore& store, const QString& resolved, const QString& systemTemp) {
    // A non-empty result is the reason written into the warning line of DeleteTempFiles.
    const QString base = platform::BaseFolder();
    if (!StrictlyInside(resolved, base) && !StrictlyInside(resolved, systemTemp))
        return QStringLiteral(
            "den ligger utenfor programmets mappe og systemets midlertidige "
            "mappe");
    // Each tree folder except "tmp" is protected at its default place under the base folder and
    // also at any other place set in its "FOLDERS" key.
    QStringList kept{platform::HomeFolder(), base};
    for (const QString& name : FolderTreeNames()) {
        // "tmp" is the folder being judged, so it cannot count as one that must be kept.
        if (name == QLatin1String("tmp")) continue;
        kept << base + NativeName(name);
        const QString moved =
            store.ReadKey(QStringLiteral("FOLDERS"), name + QStringLiteral("_folder"));
        // A blank key means the folder was not moved, so only its default place is checked.
        if (!moved.trimmed().isEmpty()) kept << moved;
    }
    // For example, a resolved folder of base + "data/" is refused because base + "data/docs" lies
    // inside it.
    for (const QString& folder : kept) {
        if (platform::IsInsideFolder(folder, resolved))
            return QStringLiteral("den inneholder ") + folder;
    }
    return {};
}
}  // namespace

// The list is built once on the first call. Parents come before their children ("export" before
// "export\xml") because CreateFolderTree makes each folder one level at a time.
const QStringList& FolderTreeNames() {
    static const QStringList names = {
        QStringLiteral("archive"),
        QStringLiteral("backup"),
        QStringLiteral("data"),
        QStringLiteral("data\\tavlepunkt"),
        QStringLiteral("data\\pcalc"),
        CompanionDataFolder,
        QStringLiteral("data\\docs"),
        QStringLiteral("data\\tfm"),
        QStringLiteral("etc"),
        QStringLiteral("export"),
        QStringLiteral("export\\xml"),
        QStringLiteral("export\\pdf"),
        QStringLiteral("export\\csv"),
        QStringLiteral("export\\html"),
        QStringLiteral("export\\html\\varer"),
        QStringLiteral("import"),
        QStringLiteral("images"),
        QStringLiteral("spool"),
        QStringLiteral("tmp"),
        QStringLiteral("xml"),
        QStringLiteral("log"),
        QStringLiteral("maler"),
        QStringLiteral("maler\\docs"),
        CompanionTemplateFolder,
    };
    return names;
}

// platform::MakeFolder returns 0 on success and a nonzero code on failure; that code is written
// into the log line.
bool mkdirsafe(Log& log, const QString& path) {
    if (const int code = platform::MakeFolder(path)) {
        log.WriteLog(
            QStringLiteral("FEIL: [mkdirsafe:%1] kan ikke opprette mappen %2").arg(code).arg(path));
        return false;
    }
    log.WriteLog(QStringLiteral("Oppretter mappen ") + path);
    return true;
}

// Failures carry the same "mkdirsafe" tag as single-folder failures; success writes no log line.
bool MakeFolderPath(Log& log, const QString& path) {
    if (const int code = platform::MakePath(path)) {
        log.WriteLog(
            QStringLiteral("FEIL: [mkdirsafe:%1] kan ikke opprette mappen %2").arg(code).arg(path));
        return false;
    }
    return true;
}

void CreateFolderTree(ConfigStore& store) {
    Log& log = store.log();
    const QFileInfo program(store.ProgramPath());
    const QString programFolder = program.absolutePath();
    // "bin" is the program file's folder. "doc" is a sibling of it: for "<p>/bin/prog" the doc
    // folder is "<p>/doc".
    store.SetFolderPath(QStringLiteral("bin"), programFolder);
    store.SetFolderPath(
        QStringLiteral("doc"),
        QDir::cleanPath(QFileInfo(programFolder).absolutePath() + QStringLiteral("/doc")));

    const QString base = platform::BaseFolder();
    // The base folder is made with all its parents first, so the single-level mkdirsafe calls
    // below have a parent to work in.
    if (!QFileInfo(base).isDir()) MakeFolderPath(log, base);
    for (const QString& name : FolderTreeNames()) {
        const QString path = base + NativeName(name);
        // An existing folder is what we want: no failure line, no error counted.
        if (!QFileInfo(path).isDir()) mkdirsafe(log, path);
        // The path is stored even when creating the folder failed.
        store.SetFolderPath(name, path);
    }
}

void EmptyFolder(Log& log, const QString& folder) {
    const QString path = WithSlash(folder);
    // The same length and existence guard as DeleteOwnOldFiles.
    if (path.size() <= 6 || !QFileInfo(path).isDir()) return;
    BusyCursor busy;
    // The callbacks route the platform's events into the log: progress lines appear only with
    // verbose logging, failure lines always do and count as errors. They hold `log` by reference
    // and are used only during the EmptyOwnFolder call.
    platform::EmptyingReport report;
    report.folder = [&log](const QString& f) {
        log.WriteDetail(QStringLiteral("Sletter mappen ") + f);
    };
    report.deleting = [&log](const QString& f) { log.WriteDetail(QStringLiteral("Sletter ") + f); };
    report.kept = [&log](const QString& f) { log.WriteDetail(QStringLiteral("Beholder ") + f); };
    report.fileFailed = [&log](const QString& f) {
        log.WriteLog(QStringLiteral("FEIL: kan ikke slette filen ") + f);
    };
    report.folderFailed = [&log](const QString& f) {
        log.WriteLog(QStringLiteral("FEIL: kan ikke slette mappen ") + f);
    };
    platform::EmptyOwnFolder(path, report);
}

void DeleteTempFiles(ConfigStore& store, bool includeSystem) {
    Log& log = store.log();
    log.WriteLog(QStringLiteral("Sletter midlertidige filer opprettet av Sevrante programmer"));
    // The slash is added so that the comparison with the resolved "tmp" folder, which also ends in
    // '/', matches.
    const QString systemTemp = WithSlash(platform::TempFolder());

    // The key's words pick the folder, but where it leads is judged after resolving it ("..",
    // links): only a folder inside the program's tree or the system's temporary folder.
    const QString tmp = store.sevrantepath(QStringLiteral("tmp"));
    // A key shorter than four characters, or one without "TMP" in any case, is skipped without a
    // log line. For example, ".../Tmp" passes and ".../Work" is left alone.
    if (tmp.size() > 3 && tmp.toUpper().contains(QLatin1String("TMP"))) {
        const QString resolved = WithSlash(platform::CanonicalFolder(tmp));
        // The shared folder gets only the cautious old-file cleaning, never full emptying.
        if (SameFolder(resolved, systemTemp)) {
            DeleteOwnOldFiles(log, resolved);  // the key points at the shared folder
        } else if (const QString why = WhyNotEmptied(store, resolved, systemTemp); !why.isEmpty()) {
            log.WriteLog(QStringLiteral("ADVARSEL: tømmer ikke mappen ") + tmp +
                         QStringLiteral(": ") + why);
        } else {
            EmptyFolder(log, resolved);
        }
    }

    // The system folder is cleaned only when its name holds "TEMP" or "TMP" in any case.
    if (includeSystem && systemTemp.size() > 3) {
        const QString upper = systemTemp.toUpper();
        if (upper.contains(QLatin1String("TEMP")) || upper.contains(QLatin1String("TMP"))) {
            log.WriteLog(QStringLiteral("Sletter midlertidige filer i Windows"));
            DeleteOwnOldFiles(log, systemTemp);
        }
    }
    // The printer spool belongs to the print system and is never emptied here.
}

// A shortcut to the current context's ConfigStore for callers that have no store at hand.
QString sevrantepath(const QString& shortName) { return Ctx().config().sevrantepath(shortName); }

}  // namespace frame
