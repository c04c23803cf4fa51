// The per-user mail settings: every key kept, both passwords stored scrambled, and an SMTP
// password that an older version stored readable still read.
#include "MailFixture.h"
#include "frame/TextHelpers.h"

namespace {

class MailSettingsTest : public MailFixture {};

// Every field is set away from its default, so a key that is not written or not read shows up as a
// wrong value.
TEST_F(MailSettingsTest, EveryKeyComesBackAndNoPasswordIsStoredReadable) {
    MailSettings s;
    s.personalEmail = QStringLiteral("kari@firma.no");
    s.emailName = QStringLiteral("Kari Ødegård");
    s.externalProgram = true;
    s.smartSmtp = true;
    s.mailProgram = QStringLiteral("Thunderbird");
    s.serverName = QStringLiteral("smtp.firma.no:587");
    s.serverUser = QStringLiteral("kari");
    s.serverPassword = QStringLiteral("Smtp-hemmelig");
    s.logon = SmtpLogon::Simple;
    s.logSmtp = true;
    s.popServer = QStringLiteral("pop.firma.no");
    s.popUser = QStringLiteral("kari.pop");
    s.popPassword = QStringLiteral("Pop-hemmelig");
    s.startupCheck = true;
    s.scheduler = true;
    s.scheduleMinutes = 15;
    s.showList = true;
    s.hideWindow = true;
    s.beepOnMail = true;
    s.showOnNew = true;
    s.showListOnNew = true;
    WriteMailSettings(ctx_.config(), s);

    // After writing, the user ini is closed again and the current section is back at "STANDARD".
    EXPECT_FALSE(ctx_.config().UserIniOpen());
    EXPECT_EQ(ctx_.config().CurrentSection(), "STANDARD");
    const QString text = UserIniText();
    // Neither readable password may appear anywhere in the file.
    EXPECT_FALSE(text.contains("Smtp-hemmelig"));
    EXPECT_FALSE(text.contains("Pop-hemmelig"));
    // Both passwords are stored under a key named ServerPassword, so the text has to hold two such
    // lines, one for each scrambled value.
    EXPECT_TRUE(text.contains("ServerPassword=" + ScramblePassword("Smtp-hemmelig")));
    EXPECT_TRUE(text.contains("ServerPassword=" + ScramblePassword("Pop-hemmelig")));

    // Reading gives back each field, with both passwords unscrambled.
    const MailSettings r = ReadMailSettings(ctx_.config());
    EXPECT_EQ(r.personalEmail, s.personalEmail);
    EXPECT_EQ(r.emailName, s.emailName);
    EXPECT_TRUE(r.externalProgram);
    EXPECT_TRUE(r.smartSmtp);
    EXPECT_EQ(r.mailProgram, s.mailProgram);
    EXPECT_EQ(r.serverName, s.serverName);
    EXPECT_EQ(r.serverUser, s.serverUser);
    EXPECT_EQ(r.serverPassword, s.serverPassword);
    EXPECT_EQ(r.logon, SmtpLogon::Simple);
    EXPECT_TRUE(r.logSmtp);
    EXPECT_EQ(r.popServer, s.popServer);
    EXPECT_EQ(r.popUser, s.popUser);
    EXPECT_EQ(r.popPassword, s.popPassword);
    EXPECT_EQ(r.scheduleMinutes, 15);
    EXPECT_TRUE(r.startupCheck && r.scheduler && r.showList && r.hideWindow && r.beepOnMail &&
                r.showOnNew && r.showListOnNew);
}

TEST_F(MailSettingsTest, AReadablePasswordOfAnOlderVersionIsReadAsItStands) {
    // Written as an older version did: no marker, the password readable, even one that
    // looks scrambled.
    for (const QString& old : {QStringLiteral("gammelt"), QStringLiteral("zebra2")}) {
        // The key is written straight through the config, without the marker that
        // WriteMailSettings adds, and the file is closed before the read opens it again.
        ctx_.config().OpenUserIni();
        ctx_.config().WriteKey(QStringLiteral("Smtp"), QStringLiteral("ServerPassword"), old);
        ctx_.config().CloseUserIni();
        // Without the marker the stored text is taken as the password itself, even when it looks
        // like a scrambled one.
        EXPECT_EQ(ReadMailSettings(ctx_.config()).serverPassword, old);
    }
    // Saved again, it is scrambled.
    MailSettings s = ReadMailSettings(ctx_.config());
    // Writing back what was read adds the marker and scrambles the password.
    WriteMailSettings(ctx_.config(), s);
    EXPECT_FALSE(UserIniText().contains("ServerPassword=zebra2"));
    // After that save, reading still gives the same readable password.
    EXPECT_EQ(ReadMailSettings(ctx_.config()).serverPassword, "zebra2");
}

TEST_F(MailSettingsTest, AUserWithoutSettingsGetsTheDefaults) {
    // With nothing in the user ini, the address is empty, sending through a program and smart
    // sending are off, there is no log-on, and the schedule is 120 minutes.
    const MailSettings r = ReadMailSettings(ctx_.config());
    EXPECT_TRUE(r.personalEmail.isEmpty());
    EXPECT_FALSE(r.externalProgram);
    EXPECT_FALSE(r.smartSmtp);
    EXPECT_EQ(r.logon, SmtpLogon::None);
    EXPECT_EQ(r.scheduleMinutes, 120);
    EXPECT_TRUE(ReadLastEmailAddress(ctx_.config()).isEmpty());
    // The last address is kept as typed, commas and blanks included, and is not split into
    // recipients.
    WriteLastEmailAddress(ctx_.config(), QStringLiteral("a@b.no, c@d.no"));
    EXPECT_EQ(ReadLastEmailAddress(ctx_.config()), "a@b.no, c@d.no");
}

}  // namespace
