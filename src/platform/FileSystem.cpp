/*
 * Answers file-system questions and performs folder operations through POSIX calls, so callers get
 * the system's own error codes, owners and modes. Each function cleans its path with QDir and
 * turns it into native bytes with QFile::encodeName before any system call. MakePath recurses up
 * to the first existing ancestor and then creates folders downward through MakeFolder.
 * EmptyOwnFolder opens the top folder without following a link. It then hands that descriptor to a
 * recursive helper that works relative to open descriptors (fstatat, openat, unlinkat) and reports
 * each step through whichever EmptyingReport callbacks are set.
 */
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {
int MakeFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(QDir::cleanPath(path));
    if (::mkdir(native.constData(), 0777) == 0) return 0;
    // EIO is returned when errno is 0, so a failed mkdir never reads as success.
    return errno ? errno : EIO;
}

int MakePath(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    // An existing folder is success, so repeated calls do nothing.
    if (QFileInfo(clean).isDir()) return 0;
    const QString parent = QFileInfo(clean).path();
    // The `parent != clean` test ends the recursion at "/", whose parent is itself. For example,
    // "/a/b/c" with only "/a" present creates "/a/b" and then "/a/b/c".
    if (parent != clean && !QFileInfo(parent).isDir()) {
        if (int code = MakePath(parent)) return code;
    }
    const int code = MakeFolder(clean);
    // EEXIST counts as success only when a folder really stands there, for example one created by
    // another process after the check above. A plain file of that name still returns EEXIST.
    return code == EEXIST && QFileInfo(clean).isDir() ? 0 : code;
}

bool IsReadOnlyFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // A file that cannot be examined, including one that does not exist, is not read-only.
    if (::stat(native.constData(), &st) != 0) return false;
    // A file without any write permission counts as read-only even for root.
    return ::access(native.constData(), W_OK) != 0 || (st.st_mode & 0222) == 0;
}

bool IsOwnRegularFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // lstat examines a link itself, so a link to one of the user's own files is not a regular file
    // and yields false.
    if (::lstat(native.constData(), &st) != 0) return false;
    return S_ISREG(st.st_mode) && st.st_uid == ::getuid();
}

QString CanonicalFolder(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so the absolute cleaned path is
    // used instead.
    return canonical.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : canonical;
}

bool IsInsideFolder(const QString& path, const QString& folder) {
    const QString base = CanonicalFolder(folder);
    // Resolve the longest existing part of `path`, keep the rest as written.
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    QString rest;
    // This walks up until something exists. For example, with "/tmp/x" present, "/tmp/x/new/file"
    // gives existing "/tmp/x" and rest "new/file", so a link in the existing part is resolved
    // while the unmade tail is kept as written.
    while (!QFileInfo::exists(existing) && existing != QStringLiteral("/")) {
        const QFileInfo info(existing);
        rest = rest.isEmpty() ? info.fileName() : info.fileName() + QLatin1Char('/') + rest;
        existing = info.path();
    }
    QString full = CanonicalFolder(existing);
    if (!rest.isEmpty()) full = QDir::cleanPath(full + QLatin1Char('/') + rest);
    // The added "/" keeps "/data2/f" from counting as inside "/data". A base that already ends in
    // "/" (the root) is used as it is.
    return full == base || full.startsWith(base.endsWith('/') ? base : base + QLatin1Char('/'));
}

QString MakePrivateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(QDir::cleanPath(path));
    // An existing entry is not an error here; the checks below decide whether it can be used.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return QString::fromLocal8Bit(std::strerror(errno));
    struct stat st {};
    // lstat rather than stat, so a link to a folder is rejected by the S_ISDIR test.
    if (::lstat(native.constData(), &st) != 0) return QString::fromLocal8Bit(std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) return QStringLiteral("er ikke en mappe");
    if (st.st_uid != ::geteuid()) return QStringLiteral("tilhører en annen bruker");
    // Any group or other bit rejects the folder; its mode is checked, never changed.
    if ((st.st_mode & 077) != 0) return QStringLiteral("kan brukes av andre enn eieren");
    return {};
}

bool ListedInFileList(const QString& file, const QString& fileList) {
    QFile list(fileList);
    // An empty name or a list that cannot be opened means not listed.
    if (file.isEmpty() || !list.open(QIODevice::ReadOnly)) return false;
    const QString given = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    // This is empty when `file` does not exist, so only the `given` form can match then.
    const QString resolved = QFileInfo(file).canonicalFilePath();
    while (!list.atEnd()) {
        const QString line = QFile::decodeName(list.readLine().trimmed());
        if (line.isEmpty()) continue;
        if (line == given || line == resolved) return true;
        // /bin is a link to /usr/bin on merged systems: compare where the listed path leads.
        const QString listed = QFileInfo(line).canonicalFilePath();
        if (!listed.isEmpty() && listed == resolved) return true;
    }
    return false;
}

namespace {
// Every EmptyingReport member is optional; an unset one is skipped.
void Call(const std::function<void(const QString&)>& f, const QString& path) {
    if (f) f(path);
}

// Empties the open folder `fd` (named `path`, ending in "/"); closes `fd`.
void EmptyOpenFolder(int fd, const QString& path, const EmptyingReport& report) {
    // On success fdopendir takes over `fd`, and closedir below closes it. On failure it is closed
    // here.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        Call(report.folderFailed, path);
        return;
    }
    Call(report.folder, path);
    // Read every name first: deleting while reading may skip entries.
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        names.emplace_back(entry->d_name);
    }
    // Ownership is compared with the effective user, the one whose rights the deletions use.
    const uid_t me = ::geteuid();
    for (const QByteArray& name : names) {
        const QString full = path + QFile::decodeName(name);
        struct stat st {};
        // AT_SYMLINK_NOFOLLOW makes a link report itself, so links reach unlinkat below and only
        // the link is removed. An entry that vanished since the listing is skipped without a
        // report.
        if (::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (st.st_uid != me) {
            Call(report.kept, full);
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            const int sub =
                ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            const QString subPath = full + QLatin1Char('/');
            if (sub < 0) {
                Call(report.folderFailed, subPath);
                continue;
            }
            // The recursive call closes `sub`. The folder can be removed only if everything in it
            // went, so a kept entry inside makes the unlinkat below report folderFailed.
            EmptyOpenFolder(sub, subPath, report);
            if (::unlinkat(fd, name.constData(), AT_REMOVEDIR) != 0)
                Call(report.folderFailed, subPath);
            continue;
        }
        // A file somebody made read-only is not a temporary file to throw away.
        if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) {
            // Only regular files are kept for lacking write permission; links and other kinds are
            // still deleted.
            Call(report.kept, full);
            continue;
        }
        Call(report.deleting, full);
        if (::unlinkat(fd, name.constData(), 0) != 0) Call(report.fileFailed, full);
    }
    ::closedir(dir);  // closes fd
}
}  // namespace

void EmptyOwnFolder(const QString& folder, const EmptyingReport& report) {
    QString path = QDir::cleanPath(folder);
    const QByteArray native = QFile::encodeName(path);
    // `native` is taken before the slash is added; the slash-ended form is only used to build the
    // reported paths.
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    // O_NOFOLLOW makes a link given as the folder fail here, reported through folderFailed.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        Call(report.folderFailed, path);
        return;
    }
    EmptyOpenFolder(fd, path, report);
}
}  // namespace platform
