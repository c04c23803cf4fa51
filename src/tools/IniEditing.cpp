/*
 * Keeps the program's in-memory ini copies and the text editor in step. Edit writes the copies and
 * records each file's modification time and size in written_; RereadChanged later compares the
 * company ini's current stamp with the recorded one and reloads the file when they differ. Nothing
 * is reread for a path that Edit has not stamped, so Edit must come first.
 */
#include "tools/IniEditing.h"

#include <QFileInfo>

#include "frame/AppContext.h"
#include "frame/ConfigStore.h"
#include "tools/TextEditor.h"

using namespace frame;

namespace tools {

IniEditing::IniEditing(ConfigStore& config) : config_(config) {}

IniEditing::Stamp IniEditing::StampOf(const QString& path) {
    const QFileInfo info(path);
    // A missing file gets an empty time and size -1.
    if (!info.exists()) return {};
    return {info.lastModified(), info.size()};
}

void IniEditing::WriteCopies() {
    // Switching the per-user ini in and out writes both files.
    config_.OpenUserIni();
    config_.CloseUserIni();
    config_.FlushConfigFile();
    for (const QString& path : {config_.CompanyIniPath(), config_.UserIniPath()}) {
        if (!path.isEmpty()) written_[path] = StampOf(path);
    }
}

bool IniEditing::Edit(const QString& path) {
    if (path.isEmpty()) return false;
    WriteCopies();
    return OpenInTextEditor(path);
}

bool IniEditing::RereadChanged() {
    const QString company = config_.CompanyIniPath();
    const auto it = written_.find(company);
    if (company.isEmpty() || it == written_.end() || config_.UserIniOpen()) return false;
    const Stamp now = StampOf(company);
    // The file may be gone (size -1); then nothing is loaded.
    if (now == it->second || now.size < 0) return false;
    config_.ConfigFile().Load(company);
    // The new stamp is kept, so a second call without a further change reads nothing.
    it->second = now;
    config_.log().WriteLog(QStringLiteral("Leste ") + company + QStringLiteral(" på nytt"));
    return true;
}

}  // namespace tools
