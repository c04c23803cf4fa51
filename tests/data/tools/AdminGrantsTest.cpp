// varlokken-admin grants: the staff's accounts brought to their rights, compared, and the
// accounts that belong to nobody left alone.
#include "AdminToolFixture.h"

namespace {

class AdminGrantsTest : public AdminToolTest {
  protected:
    // Accounts belong to the whole server, not to the test's schema, so each one is dropped here.
    // IF EXISTS covers a CREATE that failed.
    ~AdminGrantsTest() override {
        for (const QString& user : accounts_)
            EXPECT_TRUE(conn_.Exec("DROP USER IF EXISTS " + Account(user)));
    }

    QString Schema() const { return QString::fromStdString(db_.schema()); }
    // Every account in these tests is on host '%'. The user name goes through Quote, because names
    // such as "_k'a%" contain a quote.
    QString Account(const QString& user) const { return conn_.Quote(user) + "@'%'"; }
    // An account named after the test's schema (accounts are the whole server's); dropped
    // after the test.
    QString NewAccount(const QString& suffix) {
        // Prefixing the schema name keeps each test's account names apart on the shared server.
        const QString user = Schema() + suffix;
        EXPECT_TRUE(conn_.Exec("CREATE USER " + Account(user)));
        accounts_ << user;
        return user;
    }
    // The rights text goes into users.parameter, where grants reads each staff member's rights
    // from.
    void AddStaff(const QString& user, const QString& rights) {
        EXPECT_TRUE(conn_.Exec("INSERT INTO users (username, parameter) VALUES (" +
                               conn_.Quote(user) + ", " + conn_.Quote(rights) + ")"));
    }
    // The account's privileges on a table of the schema ("" when it has none there).
    QString TablePrivileges(const QString& user, const QString& table) {
        // Table_priv is a set written as a comma list, such as "Select,Insert". Scalar gives ""
        // when no row matches.
        return conn_
            .Query("SELECT Table_priv FROM mysql.tables_priv WHERE Db = " + conn_.Quote(Schema()) +
                   " AND User = " + conn_.Quote(user) +
                   " AND Host = '%' AND Table_name = " + conn_.Quote(table))
            .Scalar();
    }
    // This counts the account's schema-wide grants. A grant can be stored under the name as
    // written, where "_" is a wildcard, or under the name with "_" escaped as "\_", so both forms
    // are counted.
    QString SchemaRows(const QString& user) {
        return conn_
            .Query("SELECT COUNT(*) FROM mysql.db WHERE User = " + conn_.Quote(user) +
                   " AND Db IN (" + conn_.Quote(Schema()) + ", " +
                   conn_.Quote(QString(Schema()).replace("_", "\\_")) + ")")
            .Scalar();
    }

    QStringList accounts_;
};

// This clerk may read and write company and only read orders. The entries are separated by CR LF.
const QString kClerk = "company=RW;\r\norders=R;\r\n";

TEST_F(AdminGrantsTest, SyncGivesEachStaffAccountItsRightsAndASecondSyncChangesNothing) {
    const QString kari = NewAccount("_k'a%");
    AddStaff(kari, kClerk);
    const AdminRun first = Run({"grants", "--sync"});
    EXPECT_EQ(0, first.exitCode) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(kari + "@%: endret (+")) << first.out.toStdString();
    // RW becomes the four DML rights on company, and R becomes SELECT on orders. Tables the rights
    // do not name, such as entries, get nothing, and no grant on the whole schema is made.
    EXPECT_TRUE(first.out.contains("+DELETE, INSERT, SELECT, UPDATE på company"));
    EXPECT_TRUE(first.out.contains("Brukerkontoer: 1 endret, 0 i orden.\n"));
    EXPECT_EQ(TablePrivileges(kari, "company"), "Select,Insert,Update,Delete");
    EXPECT_EQ(TablePrivileges(kari, "orders"), "Select");
    EXPECT_EQ(TablePrivileges(kari, "entries"), "");
    EXPECT_EQ(SchemaRows(kari), "0");

    const AdminRun second = Run({"grants", "--sync"});
    EXPECT_EQ(0, second.exitCode) << second.err.toStdString();
    // The second run's output is matched in full, which shows that nothing was granted or revoked
    // again.
    EXPECT_EQ(second.out, kari + "@%: i orden\nBrukerkontoer: 0 endret, 1 i orden.\n");
}

TEST_F(AdminGrantsTest, CheckFailsWhileAnAccountDiffersAndChangesNothing) {
    const QString kari = NewAccount("_k'a%");
    AddStaff(kari, kClerk);
    EXPECT_EQ(0, Run({"grants", "--sync"}).exitCode);
    // This extra INSERT is a right the clerk's row does not give, so check must report it as
    // something to take away.
    ASSERT_TRUE(conn_.Exec("GRANT INSERT ON " + Connection::QuoteIdentifier(Schema()) +
                           ".`orders` TO " + Account(kari)));

    const AdminRun check = Run({"grants", "--check"});
    // A difference makes check exit with 1. The report goes to stdout only, and the grant stays
    // until a sync.
    EXPECT_EQ(1, check.exitCode);
    EXPECT_EQ(check.out, kari +
                             "@%: avviker (−INSERT på orders)\nBrukerkontoer: 1 avviker, 0 i "
                             "orden.\n");
    EXPECT_TRUE(check.err.isEmpty()) << check.err.toStdString();
    EXPECT_EQ(TablePrivileges(kari, "orders"), "Select,Insert");

    const AdminRun sync = Run({"grants", "--sync"});
    EXPECT_TRUE(sync.out.contains(kari + "@%: endret (−INSERT på orders)\n"))
        << sync.out.toStdString();
    EXPECT_EQ(TablePrivileges(kari, "orders"), "Select");
    EXPECT_EQ(0, Run({"grants", "--check"}).exitCode);
}

// Accounts nobody's row names are reported and kept as they are; rows naming no account, too.
TEST_F(AdminGrantsTest, AccountsWithoutStaffAndStaffWithoutAccountsAreReportedOnly) {
    // The stranger holds rights in the schema but has no users row. "_gone" has a row but no
    // account on the server.
    const QString stranger = NewAccount("_x");
    ASSERT_TRUE(conn_.Exec("GRANT SELECT, UPDATE ON " + Connection::QuoteIdentifier(Schema()) +
                           ".`entries` TO " + Account(stranger)));
    AddStaff(Schema() + "_gone", kClerk);

    for (const char* mode : {"--check", "--sync"}) {
        const AdminRun run = Run({"grants", mode});
        EXPECT_EQ(0, run.exitCode) << mode << run.err.toStdString();
        // Both modes list the two cases first, in this order. Neither mode counts as a failure.
        EXPECT_EQ(run.out.split('\n').mid(0, 2),
                  QStringList({Schema() + "_gone@%: finnes ikke på serveren",
                               stranger + "@%: hører ikke til noen ansatt; ikke endret"}))
            << run.out.toStdString();
    }
    // The stranger's grants are exactly as given above.
    EXPECT_EQ(TablePrivileges(stranger, "entries"), "Select,Update");
}

// Two accounts that hold the same, one through a grant on the schema's name as it is (where "_"
// is a wildcard), one through the escaped name: changed together, then each on its own when the
// server refuses a statement for one of them.
TEST_F(AdminGrantsTest, AccountsChangedTogetherEachEndWithTheirRights) {
    // ola is granted on the schema name as written, and per on the escaped name. Both grants give
    // SELECT on the whole schema, which the clerk's rights do not include.
    const QString ola = NewAccount("_ola");
    const QString per = NewAccount("_per");
    for (const QString& user : {ola, per}) AddStaff(user, kClerk);
    ASSERT_TRUE(conn_.Exec("GRANT SELECT ON " + Connection::QuoteIdentifier(Schema()) + ".* TO " +
                           Account(ola)));
    ASSERT_TRUE(conn_.Exec("GRANT SELECT ON " +
                           Connection::QuoteIdentifier(QString(Schema()).replace("_", "\\_")) +
                           ".* TO " + Account(per)));
    const AdminRun sync = Run({"grants", "--sync"});
    EXPECT_EQ(0, sync.exitCode) << sync.err.toStdString();
    EXPECT_TRUE(sync.out.contains("Brukerkontoer: 2 endret, 0 i orden.\n"))
        << sync.out.toStdString();
    // The sync removes both schema-wide grants, whichever name form they use, and replaces them
    // with table grants.
    for (const QString& user : {ola, per}) {
        EXPECT_EQ(SchemaRows(user), "0");
        EXPECT_EQ(TablePrivileges(user, "company"), "Select,Insert,Update,Delete");
    }
    EXPECT_EQ(0, Run({"grants", "--check"}).exitCode);
}

// A table the rights name is gone: the administrator's account cannot be changed, the others are.
TEST_F(AdminGrantsTest, AnAccountThatCannotBeChangedIsReportedAndTheOthersAreChanged) {
    const QString boss = NewAccount("_boss");
    const QString kari = NewAccount("_kari");
    // "users=A" is the administrator right. An upgrade shown below turns it into ALL PRIVILEGES on
    // the schema.
    AddStaff(boss, "users=A;\r\n");
    AddStaff(kari, kClerk);
    // Without orders, GRANT SELECT on it fails for the clerk. The administrator's schema-wide
    // grant does not need the table.
    ASSERT_TRUE(conn_.Exec("DROP TABLE orders"));  // the clerk's grant on it fails
    const AdminRun sync = Run({"grants", "--sync"});
    ExpectFailure(sync, 1, "grants --sync");
    EXPECT_EQ(sync.err,
              "varlokken-admin: grants: rettighetene til " + kari + "@% kunne ikke endres\n");
    EXPECT_TRUE(sync.out.contains(kari + "@%: kunne ikke endres: ")) << sync.out.toStdString();
    EXPECT_TRUE(sync.out.contains(boss + "@%: endret (")) << sync.out.toStdString();
    EXPECT_TRUE(sync.out.endsWith("Brukerkontoer: 1 endret, 1 kunne ikke endres, 0 i orden.\n"))
        << sync.out.toStdString();
    // The administrator's change went through, leaving one schema-wide grant row.
    EXPECT_EQ(SchemaRows(boss), "1");
}

TEST_F(AdminGrantsTest, ARightsChangeTakesEffectAtTheNextSyncAndAtAnUpgrade) {
    const QString kari = NewAccount("_k'a%");
    AddStaff(kari, kClerk);
    EXPECT_EQ(0, Run({"grants", "--sync"}).exitCode);
    // Without a WHERE this updates every users row; kari's is the only one in this test. In the
    // C++ literal, '\\r\\n' reaches the server as the \r\n escape, so the stored text has the same
    // CR LF separators as kClerk.
    ASSERT_TRUE(conn_.Exec("UPDATE users SET parameter = 'company=R;\\r\\nentries=RW;\\r\\n'"));
    const AdminRun sync = Run({"grants", "--sync"});
    // The difference is computed against the earlier sync: entries gains all four rights, company
    // keeps only SELECT, and orders loses SELECT.
    for (const QString change : {"+DELETE, INSERT, SELECT, UPDATE på entries",
                                 "−DELETE, INSERT, UPDATE på company", "−SELECT på orders"})
        EXPECT_TRUE(sync.out.contains(change)) << sync.out.toStdString();
    EXPECT_EQ(TablePrivileges(kari, "company"), "Select");
    EXPECT_EQ(TablePrivileges(kari, "entries"), "Select,Insert,Update,Delete");

    ASSERT_TRUE(conn_.Exec("UPDATE users SET parameter = 'users=A;\\r\\n'"));
    // upgrade also brings the grants up to date, without a separate sync.
    const AdminRun upgrade = Run({"upgrade"});
    EXPECT_EQ(0, upgrade.exitCode) << upgrade.err.toStdString();
    // An administrator gets every right on the schema with GRANT OPTION, plus CREATE USER with
    // GRANT OPTION on the whole server.
    EXPECT_TRUE(upgrade.out.contains(kari + "@%: endret (+ALL PRIVILEGES, GRANT OPTION på " +
                                     Schema() + ".*, +CREATE USER, GRANT OPTION på *.*"))
        << upgrade.out.toStdString();
    EXPECT_EQ(SchemaRows(kari), "1");
}

}  // namespace
