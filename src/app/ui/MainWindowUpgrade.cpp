// "Oppgrader programmet fra internett": the Debian package is upgraded by the package
// manager; otherwise the updater is fetched over https only, checked against the SHA-256
// sum published beside it, and started; the program ends only when it started.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "app/ui/MainWindowCommands.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/FileOps.h"
#include "net/Download.h"
#include "platform/FileSystem.h"
#include "platform/ShellOpen.h"
#include "ui/DownloadForm.h"

using namespace platform;
using namespace frame;
using namespace net;
using namespace ui;

namespace app_ui {

namespace {
// Uses the configured program path, made absolute, when it is set; otherwise uses the path of the
// running executable.
QString ProgramFile() {
    const QString path = Ctx().config().ProgramPath();
    return path.isEmpty() ? QCoreApplication::applicationFilePath()
                          : QFileInfo(path).absoluteFilePath();
}

// The updater keeps the name the server gives it, in the program's folder.
QString UpdaterPath(const QString& address) {
    // The address goes through EncodeBlanks before QUrl parses it. Example: ".../dl/supdate-6.bin"
    // gives "supdate-6.bin" in the program's folder. An address ending in "/" gives an empty name,
    // which becomes "supdate". "." and ".." are refused so the path cannot name the folder itself
    // or its parent.
    QString name = QUrl(EncodeBlanks(address)).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("supdate");
    return QFileInfo(ProgramFile()).absolutePath() + QLatin1Char('/') + name;
}

// Returns the SHA-256 as lowercase hex. On an open or read failure it returns an empty array,
// which never equals the non-empty expected sum.
QByteArray FileSum(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return {};
    return hash.result().toHex();
}

// Always returns false, so callers can return its result directly.
bool DownloadFailed(const QString& address, const QString& reason) {
    Ctx().log().WriteLog(QStringLiteral("FEIL: nedlasting av ") + address + QStringLiteral(": ") +
                         reason);
    ShowError(QStringLiteral("Feil i nedlasting av fil"));
    return false;
}
}  // namespace

// Returns true only after the checked updater has started; the caller then ends the program. Every
// refusal or failure is reported to the user and returns false.
bool UpgradeProgram(QWidget* parent, const QString& packageFileList) {
    AppContext& ctx = Ctx();
    ConfigStore& config = ctx.config();
    Log& log = ctx.log();
    // Checked before any network access, so a package install never downloads anything.
    if (ListedInFileList(ProgramFile(), packageFileList)) {
        log.WriteLog(
            QStringLiteral("Programmet er installert fra Debian-pakken: ingen nedlasting"));
        ShowMessage(QStringLiteral("Varlokken 6"), kPackageUpgradeText);
        return false;
    }
    config.SelectSection(ConfigStore::StandardSection);
    const QString address = config.ReadIniString(kUpgradeAddressKey).trimmed();
    config.RestoreSection();
    if (address.isEmpty()) {
        ShowMessage(QStringLiteral("Varlokken 6"),
                    QStringLiteral("Adressen for oppgradering er ikke satt opp (\"") +
                        kUpgradeAddressKey + QStringLiteral("\" i oppsettet)."));
        return false;
    }
    if (!IsHttpsAddress(address)) {
        ReportError(QStringLiteral("Programmet oppgraderes bare over https; adressen ") + address +
                    QStringLiteral(" brukes ikke."));
        return false;
    }
    const QString updater = UpdaterPath(address);
    log.WriteLog(QStringLiteral("Oppgraderer programmet fra ") + address);

    DownloadOptions options;
    options.httpsOnly = true;
    const QString sumAddress = address + QStringLiteral(".sha256");
    // The checksum file is fetched before the updater, so a missing sum stops the upgrade before
    // the larger download starts.
    const Result<QByteArray> sumFile = FetchBytes(sumAddress, 4096, options);
    if (!sumFile) return DownloadFailed(EncodeBlanks(sumAddress), sumFile.error().text);
    const QByteArray expected = PublishedSha256(*sumFile);
    // An empty result means no SHA-256 sum was found in the fetched file.
    if (expected.isEmpty()) {
        ReportError(QStringLiteral("Kontrollsumfilen ") + sumAddress +
                    QStringLiteral(" har ingen SHA-256-sum; programmet oppgraderes ikke."));
        return false;
    }
    // Always fetched anew: only the file just downloaded and checked is ever started.
    if (!DownloadForm::Download(address, updater, parent, options)) return false;
    // A mismatch deletes the downloaded file, so no unchecked updater is left behind in the
    // program folder.
    if (FileSum(updater) != expected) {
        QFile::remove(updater);
        ReportError(QStringLiteral("Kontrollsummen for ") + updater +
                    QStringLiteral(" stemmer ikke med ") + sumAddress +
                    QStringLiteral("; filen er slettet og ikke startet."));
        return false;
    }
    // Executable for its owner only.
    QFile::setPermissions(updater,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The updater receives the program file as its argument and runs from its own folder.
    if (!StartProgram(updater, {ProgramFile()}, QFileInfo(updater).absolutePath())) {
        ReportError(QStringLiteral("Kan ikke starte ") + updater);
        return false;
    }
    log.WriteLog(QStringLiteral("Startet ") + updater + QStringLiteral(", programmet avsluttes"));
    return true;
}

}  // namespace app_ui
