/*
 * Reads and writes one user's mail settings, and the last recipient text, through ConfigStore's
 * per-user ini. Each public function opens the ini with a UserIni guard, selects the sections
 * "Email", "Smtp" and "Pop3" in turn and reads or writes keys there. The guard's destructor resets
 * the section and closes the ini on every way out of the function. Passwords are scrambled on
 * writing and unscrambled on reading, and the Smtp flag decides whether a stored SMTP password is
 * taken as it stands.
 */
#include "mail/MailSettings.h"

#include "frame/ConfigStore.h"
#include "frame/TextHelpers.h"

using namespace frame;

namespace mail {

namespace {
const QString kEmail = QStringLiteral("Email");
const QString kSmtp = QStringLiteral("Smtp");
const QString kPop3 = QStringLiteral("Pop3");
const QString kScrambledFlag = QStringLiteral("ServerPasswordScrambled");

// The per-user ini open for as long as it lives, on section "STANDARD" when it closes.
class UserIni {
  public:
    explicit UserIni(ConfigStore& config) : config_(config) { config_.OpenUserIni(); }
    // Resetting before closing leaves the store on its default section, whatever section was
    // selected last.
    ~UserIni() {
        config_.ResetSection();
        config_.CloseUserIni();
    }
    UserIni(const UserIni&) = delete;
    UserIni& operator=(const UserIni&) = delete;

  private:
    ConfigStore& config_;
};

QString Unscrambled(const QString& stored) {
    // An empty stored value stays empty rather than passing through UnscramblePassword.
    return stored.isEmpty() ? QString() : UnscramblePassword(stored);
}
}  // namespace

MailSettings ReadMailSettings(ConfigStore& config) {
    MailSettings s;
    UserIni ini(config);
    config.SelectSection(kEmail);
    s.personalEmail = config.ReadIniString(QStringLiteral("PersonalEmail"));
    s.emailName = config.ReadIniString(QStringLiteral("EmailName"));

    config.SelectSection(kSmtp);
    s.externalProgram = config.ReadIniBool(QStringLiteral("ExternalProgram"));
    s.smartSmtp = config.ReadIniBool(QStringLiteral("SmartSMTP"));
    s.mailProgram = config.ReadIniString(QStringLiteral("MailProgram"));
    s.serverName = config.ReadIniString(QStringLiteral("ServerName"));
    s.serverUser = config.ReadIniString(QStringLiteral("ServerUser"));
    const QString password = config.ReadIniString(QStringLiteral("ServerPassword"));
    // Without the flag the stored text is used as it stands. With it, "z2" unscrambles to an empty
    // password.
    s.serverPassword = config.ReadIniBool(kScrambledFlag) ? Unscrambled(password) : password;
    // Only the integer 1 gives Simple; 0, a missing key or any other number gives None.
    s.logon = config.ReadIniInteger(QStringLiteral("SMTPAuthenticationType")) == 1
                  ? SmtpLogon::Simple
                  : SmtpLogon::None;
    s.logSmtp = config.ReadIniBool(QStringLiteral("LogSMTP"));

    config.SelectSection(kPop3);
    s.popServer = config.ReadIniString(QStringLiteral("ServerName"));
    s.popUser = config.ReadIniString(QStringLiteral("ServerUser"));
    // The POP password has no flag and is always unscrambled.
    s.popPassword = Unscrambled(config.ReadIniString(QStringLiteral("ServerPassword")));
    s.startupCheck = config.ReadIniBool(QStringLiteral("StartupCheck"));
    s.scheduler = config.ReadIniBool(QStringLiteral("Scheduler"));
    const QString minutes = config.ReadIniString(QStringLiteral("ScheduleMinutes"));
    // A blank or missing ScheduleMinutes keeps the default of 120 instead of taking an integer
    // read from an empty value.
    if (!minutes.trimmed().isEmpty())
        s.scheduleMinutes = config.ReadIniInteger(QStringLiteral("ScheduleMinutes"));
    s.showList = config.ReadIniBool(QStringLiteral("ShowList"));
    s.hideWindow = config.ReadIniBool(QStringLiteral("HideWindow"));
    s.beepOnMail = config.ReadIniBool(QStringLiteral("BeepOnMail"));
    s.showOnNew = config.ReadIniBool(QStringLiteral("ShowOnNew"));
    s.showListOnNew = config.ReadIniBool(QStringLiteral("ShowListOnNew"));
    return s;
}

void WriteMailSettings(ConfigStore& config, const MailSettings& s) {
    UserIni ini(config);
    config.SelectSection(kEmail);
    config.WriteIniString(QStringLiteral("PersonalEmail"), s.personalEmail);
    config.WriteIniString(QStringLiteral("EmailName"), s.emailName);

    config.SelectSection(kSmtp);
    config.WriteIniBool(QStringLiteral("ExternalProgram"), s.externalProgram);
    config.WriteIniBool(QStringLiteral("SmartSMTP"), s.smartSmtp);
    config.WriteIniString(QStringLiteral("MailProgram"), s.mailProgram);
    config.WriteIniString(QStringLiteral("ServerName"), s.serverName);
    config.WriteIniString(QStringLiteral("ServerUser"), s.serverUser);
    // Both passwords are always scrambled, and the flag is written true each time, so the next
    // ReadMailSettings unscrambles the SMTP one. An empty password is stored as "z2".
    config.WriteIniString(QStringLiteral("ServerPassword"), ScramblePassword(s.serverPassword));
    config.WriteIniBool(kScrambledFlag, true);
    // The enum values 0 and 1 are the integers ReadMailSettings maps back.
    config.WriteIniInteger(QStringLiteral("SMTPAuthenticationType"), static_cast<int>(s.logon));
    config.WriteIniBool(QStringLiteral("LogSMTP"), s.logSmtp);

    config.SelectSection(kPop3);
    config.WriteIniString(QStringLiteral("ServerName"), s.popServer);
    config.WriteIniString(QStringLiteral("ServerUser"), s.popUser);
    config.WriteIniString(QStringLiteral("ServerPassword"), ScramblePassword(s.popPassword));
    config.WriteIniBool(QStringLiteral("StartupCheck"), s.startupCheck);
    config.WriteIniBool(QStringLiteral("Scheduler"), s.scheduler);
    config.WriteIniInteger(QStringLiteral("ScheduleMinutes"), s.scheduleMinutes);
    config.WriteIniBool(QStringLiteral("ShowList"), s.showList);
    config.WriteIniBool(QStringLiteral("HideWindow"), s.hideWindow);
    config.WriteIniBool(QStringLiteral("BeepOnMail"), s.beepOnMail);
    config.WriteIniBool(QStringLiteral("ShowOnNew"), s.showOnNew);
    config.WriteIniBool(QStringLiteral("ShowListOnNew"), s.showListOnNew);
}

QString ReadLastEmailAddress(ConfigStore& config) {
    UserIni ini(config);
    // ResetSection selects the default section, the same one the guard leaves the store on.
    config.ResetSection();
    return config.ReadIniString(QStringLiteral("LastEmailAddress"));
}

void WriteLastEmailAddress(ConfigStore& config, const QString& address) {
    UserIni ini(config);
    config.ResetSection();
    config.WriteIniString(QStringLiteral("LastEmailAddress"), address);
}

}  // namespace mail
