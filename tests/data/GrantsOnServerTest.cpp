// Grants on the server: what a rights string gives an account, read back from the server's
// grant tables, and the statements that bring an account to it table by table.
#include <gtest/gtest.h>

#include "QStringPrint.h"
#include "SchemaParams.h"
#include "TestDatabase.h"
#include "data/Grants.h"
#include "data/GrantsOnServer.h"
#include "data/schema/Schema.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace data;

namespace data {
// Readable privileges in failures (found through the type's namespace).
void PrintTo(const SchemaPrivilege& p, std::ostream* out) {
    *out << (p.table + ' ' + p.column + ' ' + p.privilege).toStdString();
}
}  // namespace data

namespace {

class GrantsOnServerTest : public ::testing::Test {
  protected:
    GrantsOnServerTest() {
        EXPECT_TRUE(conn_.Connect(testsupport::SchemaParams(db_)))
            << conn_.LastError().toStdString();
        EXPECT_TRUE(CreateSchema(conn_).ok);
    }
    ~GrantsOnServerTest() override {
        for (const ServerAccount& a : accounts_)
            EXPECT_TRUE(conn_.Exec("DROP USER IF EXISTS " + Account(a)));
        if (!otherSchema_.isEmpty()) {
            EXPECT_TRUE(conn_.Exec("DROP DATABASE " + Connection::QuoteIdentifier(otherSchema_)));
        }
    }

    QString Schema() const { return QString::fromStdString(db_.schema()); }
    QString Account(const ServerAccount& a) const {
        return conn_.Quote(a.user) + '@' + conn_.Quote(a.host);
    }
    // An account of the server named after the test's schema, with quotes and wildcards in
    // its name; dropped after the test.
    ServerAccount NewAccount() {
        const ServerAccount a{Schema() + "_o'k%", "%"};
        EXPECT_TRUE(conn_.Exec("CREATE USER " + Account(a)));
        accounts_ << a;
        return a;
    }
    // A second schema with every table, whose name holds a quote besides "_".
    QString OtherSchema() {
        otherSchema_ = Schema() + "_q'x";
        EXPECT_TRUE(conn_.Exec("CREATE DATABASE " + Connection::QuoteIdentifier(otherSchema_)));
        ConnectParams params = testsupport::SchemaParams(db_);
        params.database = otherSchema_;
        Connection other;
        EXPECT_TRUE(other.Connect(params)) << other.LastError().toStdString();
        EXPECT_TRUE(CreateSchema(other).ok);
        return otherSchema_;
    }
    SchemaPrivileges Held(const ServerAccount& a, const QString& schema) {
        const Result<AccountPrivileges> all = ReadAccountPrivileges(conn_, schema);
        EXPECT_TRUE(all) << all.error().text.toStdString();
        return all && all->contains(a) ? all->at(a) : SchemaPrivileges{};
    }

    testsupport::TestDatabase db_;
    Connection conn_;
    QList<ServerAccount> accounts_;
    QString otherSchema_;
};

TEST(GrantsOfRights, TheSetOfARightsTextNamesEachTableItReaches) {
    const SchemaPrivileges set = PrivilegesOf(GrantsForRights("company=RW;\r\norders=R;\r\n"));
    for (const char* p : {"SELECT", "INSERT", "UPDATE", "DELETE"})
        EXPECT_TRUE(set.contains({"company", "", p})) << p;
    EXPECT_TRUE(set.contains({"orders", "", "SELECT"}));
    EXPECT_FALSE(set.contains({"orders", "", "INSERT"}));
    EXPECT_TRUE(set.contains({"contact", "realname", "SELECT"}));
    EXPECT_TRUE(set.contains({"own_user", "passwd", "UPDATE"}));
    for (const SchemaPrivilege& p : set) {
        EXPECT_NE(p.table, "entries");
        EXPECT_NE(p.table, "numbering") << "only a writer of a document or entry draws numbers";
        EXPECT_NE(p.table, kOnSchema);
        EXPECT_NE(p.table, kOnServer);
    }
    // A writer of any document or of the entries draws numbers: the counter rows are read and
    // written, never deleted.
    for (const char* rights : {"invoice=RW;\r\n", "entries=RW;\r\n"}) {
        SCOPED_TRACE(rights);
        const SchemaPrivileges writer = PrivilegesOf(GrantsForRights(rights));
        for (const char* p : {"SELECT", "INSERT", "UPDATE"})
            EXPECT_TRUE(writer.contains({"numbering", "", p})) << p;
        EXPECT_FALSE(writer.contains({"numbering", "", "DELETE"}));
    }
    const SchemaPrivileges admin = PrivilegesOf(GrantsForRights("users=A;\r\n"));
    EXPECT_TRUE(admin.contains({kOnSchema, "", "ALL PRIVILEGES"}));
    EXPECT_TRUE(admin.contains({kOnSchema, "", "GRANT OPTION"}));
    EXPECT_TRUE(admin.contains({kOnServer, "", "CREATE USER"}));
}

TEST(GrantsOfRights, PrivilegeListsAsGrantWritesThemAndAsPeopleReadThem) {
    SchemaPrivileges users{{"users", "", "DELETE"}, {"users", "", "GRANT OPTION"}};
    for (const char* c : {"a", "b`c"}) users.insert({"users", c, "UPDATE"});
    EXPECT_EQ(PrivilegeList(users, true), "DELETE, UPDATE (`a`, `b``c`)");
    EXPECT_EQ(PrivilegeList(users, false), "DELETE, GRANT OPTION, UPDATE (a, b`c)");
    for (const char* c : {"c", "d", "e", "f", "g"}) users.insert({"users", c, "UPDATE"});
    EXPECT_EQ(PrivilegeList(users, false), "DELETE, GRANT OPTION, UPDATE (7 kolonner)");
    EXPECT_EQ(PrivilegeList({{"users", "", "GRANT OPTION"}}, true), "USAGE");
}

// Each rights text in turn on one account: after every ApplyGrants the server holds exactly
// what the text gives, whatever the account held before.
TEST_F(GrantsOnServerTest, ApplyGrantsLeavesTheAccountWithWhatItsRightsGive) {
    const ServerAccount a = NewAccount();
    for (const QString rights :
         {"company=RW;\r\norders=R;\r\n", "users=A;\r\n", "users=W;\r\noffer=W;\r\n",
          "users=A;\r\n", "", "company=RW;\r\norders=R;\r\n"}) {
        SCOPED_TRACE(rights.toStdString());
        const Status applied = ApplyGrants(conn_, a.user, a.host, rights);
        ASSERT_TRUE(applied) << applied.error().text.toStdString();
        EXPECT_EQ(Held(a, Schema()), PrivilegesOf(GrantsForRights(rights)));
    }
}

// On a schema whose name holds a quote and "_": a wildcard grant on the schema's name, an
// extra privilege and one that is right. Only what differs is touched, and afterwards nothing.
TEST_F(GrantsOnServerTest, StatementsToReachChangeOnlyTheTablesThatDiffer) {
    const QString schema = OtherSchema();
    const ServerAccount a = NewAccount();
    const QString on = Connection::QuoteIdentifier(schema);
    ASSERT_TRUE(conn_.Exec("GRANT SELECT ON " + on + ".* TO " + Account(a)));
    ASSERT_TRUE(
        conn_.Exec("GRANT INSERT ON " + on + ".`entries` TO " + Account(a) + " WITH GRANT OPTION"));
    ASSERT_TRUE(conn_.Exec("GRANT SELECT ON " + on + ".`company` TO " + Account(a)));
    const SchemaPrivileges held = Held(a, schema);
    EXPECT_TRUE(held.contains({kOnSchema, "", "SELECT"}));
    EXPECT_TRUE(held.contains({"entries", "", "GRANT OPTION"}));

    const SchemaPrivileges wanted = PrivilegesOf(GrantsForRights("company=R;\r\n"));
    const GrantPlan plan = StatementsToReach(conn_, {a}, schema, held, wanted);
    for (const QString& sql : plan.revokes + plan.grants)
        EXPECT_FALSE(sql.contains("`company`")) << sql.toStdString();
    EXPECT_EQ(2, plan.revokes.filter("`entries`").size());
    const Status done = RunGrantPlan(conn_, plan);
    ASSERT_TRUE(done) << done.error().text.toStdString();
    EXPECT_EQ(Held(a, schema), wanted);

    const GrantPlan again = StatementsToReach(conn_, {a}, schema, Held(a, schema), wanted);
    EXPECT_TRUE(again.revokes.isEmpty() && again.grants.isEmpty());
    EXPECT_TRUE(Held(a, Schema()).empty()) << "the test's own schema is not touched";
}

}  // namespace
