// varlokken-admin export-contacts and import-contacts against the private server: the
// register out and in again, the summary, and the failures' exit codes and stderr line.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "SchemaParams.h"
#include "TestDatabase.h"

namespace {

// An exitCode of -1 remains when the tool did not finish, so a caller's exit code check fails in
// that case as well.
struct AdminRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class ContactsCommandTest : public ::testing::Test {
  protected:
    // QCoreApplication keeps references to argc and argv, so they are static and outlive it. The
    // application is made only if none exists yet in this test process.
    AdminRun Admin(const QStringList& command) {
        static int argc = 1;
        static char name[] = "contacts_command_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        const testsupport::ServerParams& s = db_.server();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Whatever the tool reads or writes under APPDATA, or relative to its working directory,
        // stays in this test's temporary folder.
        env.insert("APPDATA", home_.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home_.path());
        // The connection options come first, so each test passes only the subcommand and its own
        // options.
        p.start(VARLOKKEN_ADMIN, QStringList{"--socket", QString::fromStdString(s.socket), "--user",
                                             QString::fromStdString(s.user), "--password",
                                             QString::fromStdString(s.password), "--database",
                                             QString::fromStdString(db_.schema())} +
                                     command);
        AdminRun run;
        // ADD_FAILURE records the failure without stopping the test. The returned run keeps exit
        // code -1 and empty output.
        if (!p.waitForFinished(120000)) {
            ADD_FAILURE() << "varlokken-admin did not finish";
            return run;
        }
        run.exitCode = p.exitCode();
        run.out = QString::fromUtf8(p.readAllStandardOutput());
        run.err = QString::fromUtf8(p.readAllStandardError());
        return run;
    }
    // The same path serves as the tool's --file argument and as the place where tests write their
    // input files.
    QString File(const QString& name) const { return home_.path() + "/" + name; }

    QTemporaryDir home_;
    testsupport::TestDatabase db_;
};

// The C++ literal "C:\\\\new" becomes the SQL string 'C:\\new', which the server stores as C:\new.
// That backslash then has to survive the vCard escaping both ways.
TEST_F(ContactsCommandTest, TheRegisterOutAndInAgain) {
    ASSERT_EQ(Admin({"init"}).exitCode, 0);
    db_.Exec("INSERT INTO company (id, companyname) VALUES (7, 'Bygg AS')");
    db_.Exec(
        "INSERT INTO contact (realname, companyid, mobilephone, object_text) VALUES "
        "('Kari Nordmann', 7, '900 11 222', 'C:\\\\new'), ('Per Ås', 0, NULL, NULL)");

    const AdminRun out = Admin({"export-contacts", "--file", File("ut.vcf")});
    ASSERT_EQ(out.exitCode, 0) << out.err.toStdString();
    EXPECT_EQ(out.out, "Eksporterte 2 kontakter til " + File("ut.vcf") + "\n");

    // With both tables empty, --create-companies makes "Bygg AS" again from the card. Per Ås had
    // company id 0, so the left join finds no company and shows "-".
    db_.Exec("DELETE FROM contact");
    db_.Exec("DELETE FROM company");
    const AdminRun in = Admin({"import-contacts", "--file", File("ut.vcf"), "--create-companies"});
    ASSERT_EQ(in.exitCode, 0) << in.err.toStdString();
    EXPECT_EQ(in.out, "Lest: 2, lagret: 2, avvist: 0\n");
    EXPECT_EQ(db_.Scalar("SELECT GROUP_CONCAT(CONCAT_WS('|', c.realname, IFNULL(k.companyname, "
                         "'-'), IFNULL(c.mobilephone, '-'), IFNULL(c.object_text, '-')) ORDER BY "
                         "c.realname) FROM contact c LEFT JOIN company k ON c.companyid=k.id"),
              "Kari Nordmann|Bygg AS|900 11 222|C:\\new,Per Ås|-|-|-");
}

TEST_F(ContactsCommandTest, FailuresSayWhatInOneLine) {
    ASSERT_EQ(Admin({"init"}).exitCode, 0);
    QFile bad(File("bad.vcf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("BEGIN:VCARD\r\nFN:" + QByteArray(61, 'n') +
              "\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Ok\r\nEND:VCARD\r\n");
    bad.close();
    QFile none(File("none.vcf"));
    ASSERT_TRUE(none.open(QIODevice::WriteOnly));
    none.write("FN:Ola\r\n");
    none.close();

    // Usage errors (a missing --file, an unknown option) exit with 2; failures while running exit
    // with 1.
    const struct {
        QStringList command;
        int exitCode;
        const char* err;  // the start of the one line on stderr
    } cases[] = {
        {{"import-contacts"}, 2, "varlokken-admin: import-contacts: --file <fil>"},
        {{"export-contacts", "--fil", "x"},
         2,
         "varlokken-admin: export-contacts: ukjent valg --fil"},
        {{"import-contacts", "--file", File("finnes-ikke.vcf")},
         1,
         "varlokken-admin: import-contacts: Feil under åpning av "},
        {{"import-contacts", "--file", File("none.vcf")},
         1,
         "varlokken-admin: import-contacts: fant ingen kontakter (BEGIN:VCARD)"},
        {{"export-contacts", "--file", File("mangler/ut.vcf")},
         1,
         "varlokken-admin: export-contacts: Feil under oppretting av ny fil: "},
    };
    for (const auto& c : cases) {
        const AdminRun r = Admin(c.command);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.command.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(c.err))) << r.err.toStdString();
        // Each failure is reported as exactly one line on stderr.
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
    // A run with a rejected card is done, as the price imports are: the summary names it.
    const AdminRun partly = Admin({"import-contacts", "--file", File("bad.vcf")});
    // The 61-character name in bad.vcf is the rejected card, so the run still exits with 0 and
    // only "Ok" is stored.
    EXPECT_EQ(partly.exitCode, 0) << partly.err.toStdString();
    EXPECT_TRUE(partly.out.startsWith("Lest: 2, lagret: 1, avvist: 1\nAvvist: "))
        << partly.out.toStdString();
    EXPECT_EQ(db_.Scalar("SELECT GROUP_CONCAT(realname) FROM contact"), "Ok");
}

}  // namespace
