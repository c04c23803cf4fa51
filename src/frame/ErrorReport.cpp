/*
 * Routes failures to the current AppContext's log and Prompter. Without a current context
 * ReportError and ShowError do nothing, while SoftAssertFailed still warns through qWarning.
 */
#include "frame/ErrorReport.h"

#include "frame/AppContext.h"

namespace frame {

QString ErrorCaption() { return QStringLiteral("FEIL"); }

void ReportError(const Error& error) {
    const QString message = error.Message();
    if (!AppContext::HasCurrent()) return;
    QString line = message;
    // Newlines are flattened so the log entry stays on one line; the message box keeps the
    // original text.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    Ctx().log().WriteLog(QStringLiteral("FEIL: ") + line);
    Ctx().prompter().ShowMessage(ErrorCaption(), message);
}

void ShowError(const Error& error) {
    if (AppContext::HasCurrent()) Ctx().prompter().ShowMessage(ErrorCaption(), error.Message());
}

// Plain text is wrapped in an Error with 0 and an empty string for its other fields.
void ShowError(const QString& text) { ShowError(Error{text, 0, QString()}); }

bool OkOrReport(const Status& status) {
    if (!status) ReportError(status.error());
    return status.ok();
}

void ReportError(const QString& text) { ReportError(Error{text, 0, QString()}); }

bool SoftAssertFailed(const char* condition, const char* file, int line) {
    const QString text = QStringLiteral("FEIL: cannot happen: %1 (%2:%3)")
                             .arg(QString::fromUtf8(condition), QString::fromUtf8(file))
                             .arg(line);
    if (AppContext::HasCurrent()) Ctx().log().WriteLog(text);
    // qWarning runs with or without a context, so the failure is visible even before a context
    // exists.
    qWarning("%s", qPrintable(text));
    return false;
}

}  // namespace frame
