#pragma once

#include <QString>
#include <functional>

// File-system facts and operations that need the operating system's own
// answer (error codes, owners).
namespace platform {
// Creates one folder; 0 on success, else the system error code.
int MakeFolder(const QString& path);
// Creates a folder with all missing parents; 0 on success, else the system error code.
int MakePath(const QString& path);
// True when the file exists and this user may not write it, or nobody may.
bool IsReadOnlyFile(const QString& path);
// True when `path` is a regular file (not a link, socket, pipe or device)
// owned by the user running the program.
bool IsOwnRegularFile(const QString& path);
// The same folder, resolved (links followed), or the cleaned path when it does not exist.
QString CanonicalFolder(const QString& path);
// `path` lies inside `folder` (both resolved as far as they exist).
bool IsInsideFolder(const QString& path, const QString& folder);

// Creates `path` as a folder only this user may enter (mode 0700), or accepts it when it
// already is one: a real folder (not a link) owned by this user that gives the group and
// others no rights. Empty on success, else why it cannot be used.
QString MakePrivateFolder(const QString& path);

// Whether `fileList` (a package's list of installed files, one path a line, as dpkg keeps
// it) names `file`, as given or resolved.
bool ListedInFileList(const QString& file, const QString& fileList);

// What EmptyOwnFolder met, each with a full path (folders ending in "/").
struct EmptyingReport {
    std::function<void(const QString& folder)> folder;    // a folder about to be emptied
    std::function<void(const QString& file)> deleting;    // an entry about to be deleted
    std::function<void(const QString& path)> kept;        // read-only, or not this user's
    std::function<void(const QString& path)> fileFailed;  // could not be deleted
    std::function<void(const QString& folder)> folderFailed;
};

// Deletes what this user owns inside `folder`: files, links (the link itself, never what it
// points to) and subfolders, which are emptied the same way and removed. Nothing is
// followed through a link, entries of other users and read-only files are kept (never made
// writable), and the folder itself stays. The folder is opened without following a link.
void EmptyOwnFolder(const QString& folder, const EmptyingReport& report);
}  // namespace platform
