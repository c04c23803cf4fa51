/*
 * Reads and writes the backup settings in the application's configuration: two folder keys in the
 * FOLDERS section and the batch-file flag in the standard section.
 */
#include "data/tools/BackupSettings.h"

#include "frame/AppContext.h"

using namespace frame;

namespace sqltools {

namespace {
const QString kFolders = QStringLiteral("FOLDERS");
const QString kBackupKey = QStringLiteral("backup_folder");
const QString kWindowsKey = QStringLiteral("windows_backup_folder");
const QString kBatKey = QStringLiteral("GenerateBackupBatFile");

// Write stores folders with a trailing slash, e.g. "C:/backups" becomes "C:/backups/"; an empty
// folder stays empty.
QString WithSlash(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}
}  // namespace

BackupSettings BackupSettings::Read() {
    ConfigStore& config = Ctx().config();
    BackupSettings s;
    s.backupFolder = config.ReadKey(kFolders, kBackupKey);
    s.windowsBackupFolder = config.ReadKey(kFolders, kWindowsKey);
    // SelectSection and RestoreSection bracket the flag alone and must stay paired; the folder
    // keys name their section directly.
    config.SelectSection(ConfigStore::StandardSection);
    s.generateBatFile = config.ReadIniBool(kBatKey);
    config.RestoreSection();
    return s;
}

void BackupSettings::Write() const {
    ConfigStore& config = Ctx().config();
    config.WriteKey(kFolders, kBackupKey, WithSlash(backupFolder));
    config.WriteKey(kFolders, kWindowsKey, WithSlash(windowsBackupFolder));
    config.SelectSection(ConfigStore::StandardSection);
    config.WriteIniBool(kBatKey, generateBatFile);
    config.RestoreSection();
}

}  // namespace sqltools
