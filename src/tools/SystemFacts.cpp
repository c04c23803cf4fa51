/*
 * Gathers the texts for a display of program and machine facts. The compiler and toolkit texts
 * come from predefined macros, the database and barcode libraries are asked for their versions at
 * run time, and the memory figures are parsed from a file in "/proc/meminfo" form and formatted in
 * kilobytes. The functions are independent of one another, and none of them keeps state.
 */
#include "tools/SystemFacts.h"

#include <mariadb_version.h>
#include <mysql.h>
#include <zint.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtGlobal>

#include "platform/MachineFacts.h"

using namespace platform;

namespace tools {

QString CompilerText() {
#if defined(__clang__)
    // Clang is tested first because it also defines __GNUC__.
    const QString compiler = QStringLiteral("Clang ") + QStringLiteral(__clang_version__);
#elif defined(__GNUC__)
    const QString compiler = QStringLiteral("GCC ") + QStringLiteral(__VERSION__);
#else
    const QString compiler = QStringLiteral("C++");
#endif
    return compiler + QStringLiteral(", Qt ") + QStringLiteral(QT_VERSION_STR);
}

QString BuildId() {
    // The toolkit version here is the one loaded at run time, whereas CompilerText gives the one
    // built against, so the two can differ.
    return QStringLiteral("6.12-") + kBuildNumber + QStringLiteral(" Qt") +
           QString::fromLatin1(qVersion());
}

QString DatabaseComponentText() {
    // The component's own version, then the server generation it was made for ("10.11").
    const QStringList server =
        QString::fromLatin1(MARIADB_CLIENT_VERSION_STR).split(QLatin1Char('.'));
    return QStringLiteral("MariaDB Connector/C ") + QString::fromLatin1(mysql_get_client_info()) +
           QStringLiteral(" for MariaDB ") + server.mid(0, 2).join(QLatin1Char('.'));
}

QString BarcodeComponentText() {
    const int v = ZBarcode_Version();  // e.g. 20603 for 2.6.3
    return QStringLiteral("Zint %1.%2.%3").arg(v / 10000).arg(v / 100 % 100).arg(v % 100);
}

QString PrintEngineText() { return kPrintEngineText + QStringLiteral("  ") + kBuildDate; }

MemoryStatus ReadMemoryStatus(const QString& path) {
    MemoryStatus status;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return status;
    // Each matching line is a key and a count in kilobytes, as in "MemTotal:  16314248 kB"; other
    // lines are skipped.
    static const QRegularExpression line(QStringLiteral("^(\\w+):\\s*(\\d+)"));
    qint64 total = -1;
    qint64 available = -1;
    qint64 free = -1;
    // Buffers and Cached start at 0, so a missing line adds nothing to the estimate.
    qint64 buffers = 0;
    qint64 cached = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(raw));
        if (!m.hasMatch()) continue;
        const QString key = m.captured(1);
        const qint64 kb = m.captured(2).toLongLong();
        if (key == QLatin1String("MemTotal"))
            total = kb;
        else if (key == QLatin1String("MemAvailable"))
            available = kb;
        else if (key == QLatin1String("MemFree"))
            free = kb;
        else if (key == QLatin1String("Buffers"))
            buffers = kb;
        else if (key == QLatin1String("Cached"))
            cached = kb;
    }
    // Without a positive MemTotal the status stays unknown and the load stays 0.
    if (total <= 0) return status;
    // Older kernels have no MemAvailable: free memory and the caches it may take back.
    if (available < 0) available = free < 0 ? 0 : free + buffers + cached;
    // Clamped, so the load stays between 0 and 100.
    available = qBound<qint64>(0, available, total);
    status.known = true;
    status.totalKb = total;
    // Rounded half up: with a total of 1000 and 333 available, (667·100 + 500) / 1000 gives 67.
    status.loadPercent = static_cast<int>(((total - available) * 100 + total / 2) / total);
    return status;
}

QString KilobytesText(qint64 kb) {
    QString digits = QString::number(kb < 0 ? -kb : kb);
    // Blanks are inserted from the right: "16314248" gets one at index 5 and then at index 2,
    // giving "16 314 248".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(' '));
    return (kb < 0 ? QStringLiteral("-") : QString()) + digits + QStringLiteral(" KB");
}

QString HostsFile() { return QDir(HostsFolder()).filePath(QStringLiteral("hosts")); }

}  // namespace tools
