#include "app/admin/DemoSettings.h"

#include <QDir>
#include <QFileInfo>

#include "app/admin/DemoData.h"
#include "frame/IniFile.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"

using namespace frame;

namespace admin {

namespace {
const QString kStandard = QStringLiteral("STANDARD");
}

QString DemoCompanyIniPath() {
    const QFileInfo here(QDir::current().filePath(QStringLiteral("sevrante.ini")));
    if (here.isFile()) return here.absoluteFilePath();
    return platform::BaseFolder() + QStringLiteral("etc/sevrante.ini");
}

Status WriteDemoPostingSettings(const QString& path, QStringList* written) {
    IniFile ini;
    if (QFileInfo(path).isFile() && !ini.Load(path))
        return Error{QStringLiteral("kan ikke lese ") + path, 0, QString()};
    for (const DemoAccount& a : DemoAccounts()) {
        if (!a.setting) continue;
        const QString key = QString::fromUtf8(a.setting);
        const QString value = ini.Value(kStandard, key).trimmed();
        if (!value.isEmpty() && value != u"0") continue;
        ini.SetValue(kStandard, key, QString::number(a.number));
        if (written) *written << key;
    }
    if (!ini.Modified()) return {};
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir() && platform::MakePath(folder) != 0)
        return Error{QStringLiteral("kan ikke opprette mappen ") + folder, 0, QString()};
    return ini.Save(path);
}

}  // namespace admin
