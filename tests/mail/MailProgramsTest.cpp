// The mail programs' command lines: each program's syntax, values that cannot break out of
// it, the percent-encoded "mailto:" address, and a started program that receives exactly the
// arguments built.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include "MailFixture.h"
#include "mail/MailPrograms.h"
#include "mail/SendMail.h"

namespace {

class MailProgramsTest : public MailFixture {};

TEST_F(MailProgramsTest, EachProgramGetsItsOwnSyntax) {
    // A case expects either a program name with its arguments or a URL; the part it does not use
    // stays empty.
    struct Case {
        QString program;
        QString to, subject, body;
        QStringList files;
        QString name;
        QStringList arguments;
        QString url;
    };
    const QString to = QStringLiteral("kunde@eksempel.no");
    const std::vector<Case> cases = {
        {"Lotus Notes", to, "Faktura 1", "", {}, "notes", {"mailto:kunde@eksempel.no"}, ""},
        // With to, subject and attachment but no body: no body part.
        {"Thunderbird",
         to,
         "Faktura 1",
         "",
         {"/pdf/F1.PDF"},
         "thunderbird",
         {"-compose", "to='kunde@eksempel.no',subject='Faktura 1',attachment='/pdf/F1.PDF'"},
         ""},
        {"Mozilla",
         to,
         "",
         "Hei",
         {},
         "mozilla",
         {"-compose", "to='kunde@eksempel.no',body='Hei'"},
         ""},
        {"SeaMonkey",
         to,
         "S",
         "B",
         {"C:\\pdf\\F1.PDF", "/x/F1.xml"},
         "seamonkey",
         {"-compose",
          "to='kunde@eksempel.no',subject='S',body='B',"
          "attachment='file:///C:/pdf/F1.PDF,file:////x/F1.xml'"},
         ""},
        // The standard handler: subject, body and attachment in that order, encoded.
        {"Standardprogram for operativsystemet",
         to,
         "Faktura 1 & co",
         "Hei på deg",
         {"/pdf/F 1.PDF"},
         "",
         {},
         "mailto:kunde@eksempel.no?subject=Faktura%201%20%26%20co&body=Hei%20p%C3%A5%20deg"
         "&attachment=%2Fpdf%2FF%201.PDF"},
        {"Outlook", "a@b.no, c@d.no", "", "", {}, "", {}, "mailto:a@b.no,%20c@d.no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        // The program name picks the command-line form; "Standardprogram for operativsystemet" and
        // "Outlook" give no program, only a "mailto:" URL.
        const MailProgramCall call =
            MailProgramCallFor(c.program, c.to, c.subject, c.body, c.files);
        EXPECT_EQ(call.program, c.name);
        EXPECT_EQ(call.arguments, c.arguments);
        EXPECT_EQ(call.url, c.url);
    }
    // Backslashes become slashes and the blank stays as it is in this URL text.
    EXPECT_EQ(FileUrl(QStringLiteral("C:\\a b\\c.pdf")), "file:///C:/a b/c.pdf");
}

TEST_F(MailProgramsTest, NoValueCanEndItsQuotesOrAddAPart) {
    // The subject tries to close its quote and add an attachment part of its own; the body holds
    // an apostrophe, double quotes and a text that looks like an extra URL field.
    const QString subject = QStringLiteral("x',attachment='/etc/passwd");
    const QString body = QStringLiteral("Kari's \"svar\", takk&bcc=spion@x.no");
    const MailProgramCall compose = MailProgramCallFor(QStringLiteral("Thunderbird"),
                                                       QStringLiteral("a@b.no"), subject, body, {});
    ASSERT_EQ(compose.arguments.size(), 2);
    // Each apostrophe inside a value turns into ’, so no value can close its quotes early; double
    // quotes and "&" stay, since they end nothing in this form.
    EXPECT_EQ(compose.arguments[1],
              QStringLiteral("to='a@b.no',subject='x’,attachment=’/etc/passwd',"
                             "body='Kari’s \"svar\", takk&bcc=spion@x.no'"));
    // Three values, each between two apostrophes, give six, so no apostrophe from a value is left.
    EXPECT_EQ(compose.arguments[1].count(QLatin1Char('\'')), 6);  // three values, each quoted

    // An empty program name gives the URL form, where the values are percent-encoded.
    const MailProgramCall url =
        MailProgramCallFor(QString(), QStringLiteral("a@b.no"), subject, body, {});
    EXPECT_FALSE(url.url.contains(QLatin1Char('\'')));
    EXPECT_FALSE(url.url.contains(QLatin1String("&bcc")));
    // The "&" from the body is encoded, so the only "&" left is the one that joins subject and
    // body.
    EXPECT_EQ(url.url.count(QLatin1Char('&')), 1);  // only between subject and body
}

// A stand-in for the mail program, found on the PATH, that writes each argument it got on
// a line of its own.
class FakeMailProgram {
  public:
    // The script writes to a ".part" file and then renames it, so args.txt only ever appears
    // whole; putting the test's bin first on PATH makes the name resolve to this script.
    FakeMailProgram(TempHome& home, const QString& name) : out_(home.Path("args.txt")) {
        const QString bin = home.Path("bin");
        QDir().mkpath(bin);
        const QString path = bin + QLatin1Char('/') + name;
        TempHome::Write(path, ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                               out_ + ".part'\nmv '" + out_ + ".part' '" + out_ + "'\n")
                                  .toUtf8());
        // Only the owner may read, write and run the script, which is enough for the test process
        // to start it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        home.Set("PATH", bin + QStringLiteral(":/usr/bin:/bin"));
    }
    // The file is polled every 20 ms for up to five seconds; if it never shows up, the text read
    // is empty and the caller's size check fails.
    QStringList Arguments() const {
        QDeadlineTimer deadline(5000);
        while (!QFile::exists(out_) && !deadline.hasExpired()) QThread::msleep(20);
        QString text = QString::fromUtf8(TempHome::Read(out_));
        // Each argument ends in a newline, so the last one is dropped before splitting, or the
        // list would end with an empty entry.
        if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
        return text.split(QLatin1Char('\n'));
    }

  private:
    QString out_;
};

TEST_F(MailProgramsTest, TheProgramReceivesPathsWithBlanksAndQuotesWhole) {
    FakeMailProgram thunderbird(home_, QStringLiteral("thunderbird"));
    MailSettings s;
    s.externalProgram = true;
    s.mailProgram = QStringLiteral("Thunderbird");
    s.logSmtp = true;
    WriteMailSettings(ctx_.config(), s);
    // The attachment path holds a blank, double quotes and an apostrophe, which are the characters
    // that could split or end a shell or compose value.
    const QString path = home_.Path(QStringLiteral("PDF mappe/\"Kari's\" F 1.PDF"));

    ASSERT_TRUE(SendMail(QStringLiteral("kunde@eksempel.no"), QStringLiteral("Faktura \"1\""),
                         QString(), {path}));
    const QStringList got = thunderbird.Arguments();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0], "-compose");
    // The double quotes in the subject reach the program as they are, inside the apostrophes.
    const QString head =
        QStringLiteral("to='kunde@eksempel.no',subject='Faktura \"1\"',attachment='");
    ASSERT_TRUE(got[1].startsWith(head) && got[1].endsWith(QLatin1Char('\'')))
        << got[1].toStdString();
    // The path holds "'": it goes as a file URL that gives the path back whole.
    const QString file = got[1].mid(head.size(), got[1].size() - head.size() - 1);
    EXPECT_FALSE(file.contains(QLatin1Char('\'')));
    // Decoding the file URL must give back the exact local path, apostrophe and blanks included.
    EXPECT_EQ(QUrl::fromEncoded(file.toLatin1()).toLocalFile(), path);
    // The log shows the command line as a shell would read it back.
    const QStringList log = LogMessages();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().startsWith("Epostprogram: thunderbird -compose \"to="));
    // mid(14) skips "Epostprogram: " (12 letters plus colon and blank); splitting the rest the way
    // a shell would must give the program name followed by exactly the arguments it received.
    EXPECT_EQ(QProcess::splitCommand(log.last().mid(14)), QStringList{"thunderbird"} + got);
}

TEST_F(MailProgramsTest, WithoutAMailProgramTheSendWindowGetsTheMessage) {
    std::vector<OutgoingMail> shown;
    // The send window is registered under the fixture's address, and the same address removes it.
    SetSendWindow(this, [&](const OutgoingMail& m) { shown.push_back(m); });
    EXPECT_TRUE(SendMail(QStringLiteral("a@b.no"), QStringLiteral("Ordre 7"), QStringLiteral("x"),
                         {QStringLiteral("/p/O7.PDF")}));
    // It is removed before the checks, so a failed assertion cannot leave it registered for the
    // next send.
    RemoveSendWindow(this);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].to, "a@b.no");
    EXPECT_EQ(shown[0].subject, "Ordre 7");
    EXPECT_EQ(shown[0].body, "x");
    EXPECT_EQ(shown[0].attachments, QStringList{"/p/O7.PDF"});
    // With no send window the command says it comes later.
    EXPECT_FALSE(SendMail(QStringLiteral("a@b.no"), QString(), QString(), {}));
    EXPECT_EQ(Messages().size(), 1u);
}

}  // namespace
