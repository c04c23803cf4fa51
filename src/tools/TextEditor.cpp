/*
 * Opens a file in the desktop's default application through a detached xdg-open, and logs a
 * failure only when an application context exists.
 */
#include "tools/TextEditor.h"

#include <QProcess>

#include "frame/AppContext.h"

using namespace frame;

namespace tools {

bool OpenInTextEditor(const QString& path) {
    const bool started = QProcess::startDetached(QStringLiteral("xdg-open"), {path});
    if (!started && AppContext::HasCurrent())
        Ctx().log().WriteLog(QStringLiteral("FEIL: kan ikke åpne ") + path);
    return started;
}

}  // namespace tools
