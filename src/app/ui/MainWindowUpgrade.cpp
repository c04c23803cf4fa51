// "Oppgrader programmet fra internett": fetch the updater when the server has
// another one, hand over to it, and let the program end only when it started.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "app/ui/MainWindowCommands.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/FileOps.h"
#include "net/Download.h"
#include "ui/DownloadForm.h"

using namespace frame;
using namespace net;
using namespace ui;

namespace app_ui {

namespace {
QString ProgramFile() {
    const QString path = Ctx().config().ProgramPath();
    return path.isEmpty() ? QCoreApplication::applicationFilePath()
                          : QFileInfo(path).absoluteFilePath();
}

// The updater keeps the name the server gives it, in the program's folder.
QString UpdaterPath(const QString& address) {
    QString name = QUrl(EncodeBlanks(address)).fileName();
    if (name.isEmpty()) name = QStringLiteral("supdate");
    return QFileInfo(ProgramFile()).absolutePath() + QLatin1Char('/') + name;
}

QString Quoted(const QString& path) { return QLatin1Char('"') + path + QLatin1Char('"'); }
}  // namespace

bool UpgradeProgram(QWidget* parent) {
    AppContext& ctx = Ctx();
    ConfigStore& config = ctx.config();
    Log& log = ctx.log();
    config.SelectSection(ConfigStore::StandardSection);
    const QString address = config.ReadIniString(kUpgradeAddressKey).trimmed();
    config.RestoreSection();
    if (address.isEmpty()) {
        ShowMessage(QStringLiteral("Varlokken 6"),
                    QStringLiteral("Adressen for oppgradering er ikke satt opp (\"") +
                        kUpgradeAddressKey + QStringLiteral("\" i oppsettet)."));
        return false;
    }
    const QString updater = UpdaterPath(address);
    log.WriteLog(QStringLiteral("Oppgraderer programmet fra ") + address);

    const Result<qint64> remote = RemoteFileSize(address);
    if (!remote) {
        log.WriteLog(QStringLiteral("FEIL: nedlasting av ") + EncodeBlanks(address) +
                     QStringLiteral(": ") + remote.error().text);
        ShowError(QStringLiteral("Feil i nedlasting av fil"));
        return false;
    }
    if (*remote < 0 || *remote != FileSizeOf(updater)) {
        if (!DownloadForm::Download(address, updater, parent)) return false;
    }
    // A downloaded program file has no execute permission yet.
    QFile::setPermissions(updater, QFile::permissions(updater) | QFileDevice::ExeOwner |
                                       QFileDevice::ExeGroup | QFileDevice::ExeOther);
    if (!ShellOpen(updater, Quoted(ProgramFile()))) {
        ReportError(QStringLiteral("Kan ikke starte ") + updater);
        return false;
    }
    log.WriteLog(QStringLiteral("Startet ") + updater + QStringLiteral(", programmet avsluttes"));
    return true;
}

}  // namespace app_ui
