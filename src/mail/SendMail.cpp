/*
 * Routes every outgoing e-mail either to an external mail program or to a send window that another
 * module installs. The window sits in one function-local slot together with an owner token, so
 * only the module that installed it can remove it. SendMail reads the user's mail settings on each
 * call and picks the route from them.
 */
#include "mail/SendMail.h"

#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/LaterVersion.h"
#include "mail/MailPrograms.h"
#include "mail/MailSettings.h"

using namespace frame;

namespace mail {

namespace {
struct Installed {
    const void* owner = nullptr;
    SendWindow window;
};
// A function-local static, so the slot exists on first use whatever order static objects are
// initialised in.
Installed& Current() {
    static Installed installed;
    return installed;
}
}  // namespace

void SetSendWindow(const void* owner, SendWindow window) {
    Current() = window ? Installed{owner, std::move(window)} : Installed{};
}

void RemoveSendWindow(const void* owner) {
    // The owner check keeps one module's teardown from clearing a window that another owner has
    // installed since.
    if (Current().owner == owner) Current() = Installed{};
}

bool SendMail(const QString& to, const QString& subject, const QString& body,
              const QStringList& attachments) {
    const MailSettings settings = ReadMailSettings(Ctx().config());
    if (settings.externalProgram) {
        const MailProgramCall call =
            MailProgramCallFor(settings.mailProgram, to, subject, body, attachments);
        if (settings.logSmtp)
            Ctx().log().WriteLog(QStringLiteral("Epostprogram: ") + call.CommandLine());
        const Status started = StartMailProgram(call);
        if (!started) {
            const QString name = settings.mailProgram.trimmed().isEmpty()
                                     ? QStringLiteral("(systemets standard)")
                                     : settings.mailProgram.trimmed();
            ReportError(QStringLiteral("Kan ikke starte e-postprogrammet %1: %2")
                            .arg(name, started.error().text));
        }
        return started.ok();
    }
    if (!Current().window) {
        ShowLaterVersion();
        return false;
    }
    // True only says the window was handed the message; what the window then does with it is not
    // reported back.
    Current().window(OutgoingMail{to, subject, body, attachments});
    return true;
}

}  // namespace mail
