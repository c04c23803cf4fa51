#pragma once

#include <QString>
#include <QStringList>

namespace tools {

// The build's own texts.
inline const QString kInitVersion = QStringLiteral("5.54");
inline const QString kBuildNumber = QStringLiteral("732");
inline const QString kBuildDate = QStringLiteral("08.10.2012");
inline const QString kProductVersion = QStringLiteral("Varlokken SQL 6.12");
inline const QString kProductTitle = QStringLiteral("Varlokken SQL");
inline const QString kXmlVersion = QStringLiteral("Varlokken XML 1.30");
inline const QString kProductPage = QStringLiteral("https://www.varlokken.no/");
inline const QString kDatabaseComponentPage =
    QStringLiteral("https://mariadb.com/docs/connectors/");
inline const QString kBarcodeComponentPage = QStringLiteral("https://www.zint.org.uk/");
inline const QString kPrintEngineText = QStringLiteral("Varlokken utskrift 6.12");

// The compiler and the toolkit the program was built with.
QString CompilerText();
// The build's identifier: version text, build number and the toolkit's version.
QString BuildId();
// The database component: the client library's name and version and the server generation.
QString DatabaseComponentText();
// The barcode component: its name and version.
QString BarcodeComponentText();
// The print engine: its name and version text, two blanks, its date.
QString PrintEngineText();

// The machine's memory as "/proc/meminfo" (or `path`) tells it.
struct MemoryStatus {
    bool known = false;
    qint64 totalKb = 0;
    int loadPercent = 0;  // the part not available, rounded
};
MemoryStatus ReadMemoryStatus(const QString& path = QStringLiteral("/proc/meminfo"));
// Kilobytes with a blank between thousands, followed by " KB": "16 314 248 KB".
QString KilobytesText(qint64 kb);

// The hosts file of the machine.
QString HostsFile();
// What "Lmhosts:" says on a system without such a file.
inline const QString kNoLmhosts = QStringLiteral("Finnes ikke på dette systemet");

}  // namespace tools
