// The server enforces the rights: a user's own account, used with the stock `mariadb` client,
// reaches what the user's rights string gives and nothing more.
#include <gtest/gtest.h>

#include <QProcess>

#include "SchemaParams.h"
#include "TestDatabase.h"
#include "data/Grants.h"
#include "data/schema/Schema.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;
using namespace data;

namespace {

using testsupport::TestDatabase;

// A status for the test's report: its error text when it failed.
::testing::AssertionResult Applied(const Status& s) {
    if (s) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << s.error().text.toStdString();
}

struct ClientRun {
    bool ok = false;
    QString out;
    QString err;
};

class GrantsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(db_.Connect(testsupport::SchemaParams(server_)));
        ASSERT_TRUE(schema::CreateSchema(db_).ok);
    }
    void TearDown() override {
        for (const QString& account : accounts_)
            static_cast<void>(db_.Exec("DROP USER IF EXISTS " + account));
    }
    // An account and its staff row; the name holds a quote, "_" and "%", and is unique to the
    // test's schema (accounts are the server's, not the schema's).
    QString AddUser(Connection& db, const QString& stem, const QString& rights,
                    const QString& password) {
        const QString name = stem + "'_%" + QString::fromStdString(server_.schema()).right(8);
        const QString account = db.Quote(name) + "@'%'";
        EXPECT_TRUE(db.Exec("CREATE USER " + account + " IDENTIFIED BY " + db.Quote(password)));
        accounts_ << account;
        EXPECT_TRUE(db.Exec("INSERT INTO users (username, passwd, parameter, realname) VALUES (" +
                            db.Quote(name) + "," + db.Quote(password) + "," + db.Quote(rights) +
                            "," + db.Quote(stem) + ")"));
        return name;
    }
    ClientRun Client(const QString& user, const QString& password, const QString& sql,
                     const QString& schema = QString()) {
        QProcess p;
        p.start(
            "mariadb",
            {"--socket=" + QString::fromStdString(server_.server().socket), "--user=" + user,
             "--password=" + password,
             "--database=" + (schema.isEmpty() ? QString::fromStdString(server_.schema()) : schema),
             "--batch", "--skip-column-names", "--execute=" + sql});
        EXPECT_TRUE(p.waitForFinished(30000));
        return {p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(p.readAllStandardError())};
    }

    TestDatabase server_;
    Connection db_;
    QStringList accounts_;
};

TEST_F(GrantsTest, TheStockClientReachesWhatTheRightsGiveAndNothingMore) {
    const QString kari = AddUser(db_, "kari", "company=RW;\r\norders=R;\r\n", "kari-pw");
    const QString ola = AddUser(db_, "ola", "users=RWDIA;\r\n", "ola-pw");
    ASSERT_TRUE(db_.Exec("INSERT INTO company (companyname) VALUES ('Acme')"));
    ASSERT_TRUE(Applied(ApplyGrants(db_, kari, "%", "company=RW;\r\norders=R;\r\n")));

    const struct {
        const char* sql;
        bool allowed;
    } cases[] = {
        {"SELECT companyname FROM company", true},
        {"UPDATE company SET companyname = 'Acme AS'", true},
        {"INSERT INTO company (companyname) VALUES ('Ny')", true},
        {"SELECT * FROM orders", true},
        {"UPDATE orders SET ordernumber = 1", false},
        {"SELECT * FROM entries", false},
        {"SELECT * FROM accounts", false},
        {"SELECT passwd FROM users", false},
        {"SELECT inifile FROM users", false},
        {"SELECT realname, initials FROM users", true},  // every log-on reads the staff
        {"SELECT id, ordernumber FROM invoice", true},   // the look-up every log-on fills
        {"SELECT * FROM invoice", false},
        {"SELECT * FROM items", true},  // the lines of the orders it reads
        {"DELETE FROM items", false},
        {"UPDATE own_user SET username = 'ola'", false},
    };
    for (const auto& c : cases) {
        const ClientRun run = Client(kari, "kari-pw", c.sql);
        EXPECT_EQ(c.allowed, run.ok) << c.sql << "\n" << run.err.toStdString();
        if (!c.allowed) {
            EXPECT_TRUE(run.err.contains("denied")) << run.err.toStdString();
        }
    }
    // The own row's secrets through the view; another's: nothing.
    EXPECT_EQ(Client(kari, "kari-pw", "SELECT passwd FROM own_user").out, "kari-pw");
    EXPECT_EQ(Client(kari, "kari-pw",
                     "SELECT COUNT(*) FROM own_user WHERE username <> " + db_.Quote(kari))
                  .out,
              "0");
    ASSERT_TRUE(Client(kari, "kari-pw", "UPDATE own_user SET passwd = 'nytt'").ok);
    EXPECT_EQ(Client(kari, "kari-pw", "SELECT passwd FROM own_user").out, "nytt");
    EXPECT_EQ(db_.Query("SELECT passwd FROM users WHERE username = " + db_.Quote(ola)).Text(0, 0),
              "ola-pw");

    // A change of rights holds from the next log-on.
    ASSERT_TRUE(Applied(ApplyGrants(db_, kari, "%", "company=R;\r\n")));
    EXPECT_FALSE(Client(kari, "kari-pw", "UPDATE company SET companyname = 'x'").ok);
    EXPECT_FALSE(Client(kari, "kari-pw", "SELECT * FROM orders").ok);
    EXPECT_TRUE(Client(kari, "kari-pw", "SELECT id, ordernumber FROM orders").ok);
}

// Writing the staff register is not administering it: the rights and the account name of a
// row, and deleting one, stay the administrator's.
TEST_F(GrantsTest, WritingTheStaffNeverReachesTheirRightsOrAccounts) {
    const QString clerk = AddUser(db_, "hr", "users=RW;\r\n", "hr-pw");
    ASSERT_TRUE(Applied(ApplyGrants(db_, clerk, "%", "users=RW;\r\n")));
    EXPECT_TRUE(Client(clerk, "hr-pw", "UPDATE users SET realname = 'Ny' WHERE id > 0").ok);
    for (const char* sql :
         {"UPDATE users SET parameter = 'users=RWDIA;' WHERE id > 0",
          "UPDATE users SET username = 'root' WHERE id > 0", "DELETE FROM users WHERE id > 0"}) {
        const ClientRun run = Client(clerk, "hr-pw", sql);
        EXPECT_FALSE(run.ok) << sql;
        EXPECT_TRUE(run.err.contains("denied")) << run.err.toStdString();
    }
}

// An administrator's own account creates accounts and gives them their rights, and reaches no
// other schema, not even one whose name the schema's "_" and "%" would match as wildcards.
TEST_F(GrantsTest, AnAdministratorCreatesAccountsAndReachesNoOtherSchema) {
    const QString suffix = QString::fromStdString(server_.schema()).right(8);
    const QString schema = "g'r_%" + suffix;
    const QString lookalike = "g'rX%" + suffix;
    for (const QString& s : {schema, lookalike})
        ASSERT_TRUE(db_.Exec("CREATE DATABASE " + Connection::QuoteIdentifier(s)));
    struct Drop {
        Connection& db;
        QStringList names;
        ~Drop() {
            for (const QString& n : names)
                static_cast<void>(db.Exec("DROP DATABASE " + Connection::QuoteIdentifier(n)));
        }
    } drop{db_, {schema, lookalike}};
    ConnectParams params = testsupport::SchemaParams(server_);
    params.database = schema;
    Connection company;
    ASSERT_TRUE(company.Connect(params));
    ASSERT_TRUE(schema::CreateSchema(company).ok);
    const QString boss = AddUser(company, "sjef", "users=RWDIA;\r\n", "sjef-pw");
    ASSERT_TRUE(Applied(ApplyGrants(company, boss, "%", "users=RWDIA;\r\n")));

    ConnectParams asBoss = params;
    asBoss.user = boss;
    asBoss.password = "sjef-pw";
    Connection bossDb;
    ASSERT_TRUE(bossDb.Connect(asBoss));
    const QString clerk = AddUser(bossDb, "ny", "contact=R;\r\n", "ny-pw");
    ASSERT_TRUE(Applied(ApplyGrants(bossDb, clerk, "%", "contact=R;\r\n")));
    EXPECT_TRUE(Client(clerk, "ny-pw", "SELECT * FROM contact", schema).ok);
    EXPECT_FALSE(Client(clerk, "ny-pw", "SELECT * FROM company", schema).ok);
    EXPECT_TRUE(Client(boss, "sjef-pw", "SELECT passwd FROM users", schema).ok);
    ASSERT_TRUE(db_.Exec("CREATE TABLE " + Connection::QuoteIdentifier(lookalike) + ".t (id INT)"));
    const ClientRun other = Client(
        boss, "sjef-pw", "SELECT * FROM " + Connection::QuoteIdentifier(lookalike) + ".t", schema);
    EXPECT_FALSE(other.ok);
    EXPECT_TRUE(other.err.contains("denied")) << other.err.toStdString();
}

}  // namespace
