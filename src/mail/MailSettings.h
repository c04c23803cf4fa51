#pragma once

#include <QString>

namespace frame {
class ConfigStore;
}

namespace mail {

// The log-on a server asks for: "Ingen pålogging" or "Enkel pålogging".
enum class SmtpLogon { None = 0, Simple = 1 };

// One user's mail settings, kept in the per-user ini: sections "Email", "Smtp" and "Pop3".
struct MailSettings {
    // "Email"
    QString personalEmail;  // "PersonalEmail": the sender's address
    QString emailName;      // "EmailName": the sender's display name
    // "Smtp"
    bool externalProgram = false;       // "ExternalProgram": hand messages to a mail program
    bool smartSmtp = false;             // "SmartSMTP": deliver directly through DNS
    QString mailProgram;                // "MailProgram"
    QString serverName;                 // "ServerName": "host" or "host:port"
    QString serverUser;                 // "ServerUser"
    QString serverPassword;             // "ServerPassword", stored scrambled
    SmtpLogon logon = SmtpLogon::None;  // "SMTPAuthenticationType"
    bool logSmtp = false;               // "LogSMTP"
    // "Pop3": kept for the receiving pages; nothing else reads them.
    QString popServer;           // "ServerName"
    QString popUser;             // "ServerUser"
    QString popPassword;         // "ServerPassword", stored scrambled
    bool startupCheck = false;   // "StartupCheck"
    bool scheduler = false;      // "Scheduler"
    int scheduleMinutes = 120;   // "ScheduleMinutes"
    bool showList = false;       // "ShowList"
    bool hideWindow = false;     // "HideWindow"
    bool beepOnMail = false;     // "BeepOnMail"
    bool showOnNew = false;      // "ShowOnNew"
    bool showListOnNew = false;  // "ShowListOnNew"
};

// Reads the settings from the per-user ini (opened and closed again). An SMTP password that
// an older version stored readable is read as it stands.
MailSettings ReadMailSettings(frame::ConfigStore& config);
// Writes every key to the per-user ini and closes it, which saves it. Both passwords are
// stored scrambled; "ServerPasswordScrambled" in "Smtp" tells the SMTP one from an older
// readable one.
void WriteMailSettings(frame::ConfigStore& config, const MailSettings& settings);

// "LastEmailAddress" of the per-user ini's "STANDARD": the last recipient text sent.
QString ReadLastEmailAddress(frame::ConfigStore& config);
void WriteLastEmailAddress(frame::ConfigStore& config, const QString& address);

}  // namespace mail
