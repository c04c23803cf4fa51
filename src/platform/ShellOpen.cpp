/*
 * Starts outside programs detached from this one, so they keep running on their own. ShellOpen
 * goes through xdg-open, and StartProgram runs a file only after checking it is executable.
 * IsWebOrMailAddress decides which addresses qualify.
 */
#include "platform/ShellOpen.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {
bool ShellOpen(const QString& target, const QString& folder) {
    // A blank target starts nothing and returns false.
    if (target.trimmed().isEmpty()) return false;
    // A relative name beginning with "-" would be read as an option by the handler.
    QString argument = target;
    // For example "-x.pdf" becomes "./-x.pdf", which names the same file but cannot be taken as an
    // option.
    if (argument.startsWith(QLatin1Char('-'))) argument.prepend(QStringLiteral("./"));
    return QProcess::startDetached(QStringLiteral("xdg-open"), {argument}, folder);
}

bool IsWebOrMailAddress(const QString& address) {
    const QString text = address.trimmed();
    const QUrl url(text);
    // An unparsable address and any scheme other than the three below are refused.
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto")) return !url.path().isEmpty();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    return false;
}

bool StartProgram(const QString& program, const QStringList& arguments, const QString& folder) {
    const QFileInfo info(program);
    // Something missing, a folder, or a non-executable file is refused before anything starts; the
    // absolute path is then run.
    if (!info.isFile() || !info.isExecutable()) return false;
    return QProcess::startDetached(info.absoluteFilePath(), arguments, folder);
}
}  // namespace platform
