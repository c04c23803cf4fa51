/*
 * Writes a new file under a temporary name beside `path` and moves it into place only on Commit.
 * Commit flushes the file, forces it to disk on Unix, closes it and renames it over `path`; if any
 * of these steps fails, Abandon closes and removes the temporary file and `path` is not touched.
 * The calls go Open, writes through Device, then Commit; the destructor abandons a file that was
 * never committed.
 */
#include "data/tools/ReplacingFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace sqltools {

// QTemporaryFile replaces the XXXXXX in the template with random characters when the file is
// opened.
ReplacingFile::ReplacingFile(const QString& path)
    : path_(path), temp_(path + QStringLiteral(".XXXXXX.tmp")) {}

ReplacingFile::~ReplacingFile() {
    if (!committed_) Abandon();
}

bool ReplacingFile::Open() {
    if (temp_.open()) return true;
    error_ = temp_.errorString();
    return false;
}

void ReplacingFile::Abandon() {
    if (temp_.isOpen()) temp_.close();
    // The file name is empty before a successful Open, and removal is skipped once the file has
    // been committed.
    if (!committed_ && !temp_.fileName().isEmpty() && temp_.exists()) temp_.remove();
}

bool ReplacingFile::Commit() {
    if (!temp_.isOpen()) {
        error_ = QStringLiteral("filen er ikke åpen");
        return false;
    }
    // A full disk may show only now, when the last buffered bytes go out.
    if (!temp_.flush()) {
        error_ = temp_.errorString();
        Abandon();
        return false;
    }
#ifdef Q_OS_UNIX
    // The data reaches the disk before the rename, so after a crash `path` names either the old
    // file or the complete new one.
    if (::fsync(temp_.handle()) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        Abandon();
        return false;
    }
#endif
    temp_.close();
    // Closing can still fail to write, so close is checked before the rename.
    if (temp_.error() != QFileDevice::NoError) {
        error_ = temp_.errorString();
        Abandon();
        return false;
    }
    std::error_code ec;
    // encodeName gives the local file-system encoding of the names; std::filesystem::rename
    // replaces an existing file at `path`.
    std::filesystem::rename(
        std::filesystem::path(QFile::encodeName(temp_.fileName()).toStdString()),
        std::filesystem::path(QFile::encodeName(path_).toStdString()), ec);
    if (ec) {
        error_ = QString::fromStdString(ec.message());
        Abandon();
        return false;
    }
    committed_ = true;
    temp_.setAutoRemove(false);  // it is the file at `path` now
    return true;
}

}  // namespace sqltools
