// The contact query with its condition on the server: the statement, the company
// restriction, searches with awkward names, failing statements and the list's commands.
#include "CrmFixture.h"
#include "crm/ContactRules.h"
#include "crm/RelatedLists.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace data;
using namespace crm;

namespace {

// Companies 0 and NULL give the two kinds of contact without a company. The quote, backslash and
// percent in the names test the search quoting. Lise's department contains "_" and she is given an
// email, so searches can match those columns.
class ContactRulesTest : public CrmFixture {
  protected:
    void SetUp() override {
        bygg_ = AddCompany("Bygg AS");
        ror_ = AddCompany("Rør AS");
        AddContact("Kari O'Hara", QString::number(bygg_));
        AddContact("Per \\ Backe", QString::number(bygg_));
        AddContact("Ola 50% Nordmann", QString::number(ror_));
        AddContact("Lise Uten", "0");
        AddContact("Nils Null", "NULL");
        Exec(
            "UPDATE contact SET department='Salg_Nord', contact.email='x@y.no' WHERE "
            "realname='Lise Uten'");
    }
    // A closed query yields "<closed>", so a failed statement shows up as a distinct value rather
    // than an empty list.
    QStringList Names() {
        Query& q = dm_.ContactQuery();
        return q.IsActive() ? Column(q, "realname") : QStringList{"<closed>"};
    }

    int bygg_ = 0;
    int ror_ = 0;
};

// An empty condition gives no WHERE, and a condition ending in "=" is dropped as incomplete rather
// than sent to the server.
TEST_F(ContactRulesTest, TheStatementIsBuiltFromTheConditionAndAnIncompleteOneIsDropped) {
    const QString base =
        "SELECT contact.*, companyname FROM contact LEFT JOIN company ON "
        "contact.companyid=company.id";
    EXPECT_EQ(ContactQuerySql("", "realname"), base + " ORDER BY realname");
    EXPECT_EQ(ContactQuerySql("companyid=5", "realname"),
              base + " WHERE companyid=5 ORDER BY realname");
    EXPECT_EQ(ContactQuerySql("companyid=", "realname"), base + " ORDER BY realname");
    EXPECT_EQ(crm_.ContactCondition(), "");

    // Restricting sets the condition to "companyid=<id>" and reruns the query with it.
    ASSERT_TRUE(RestrictContactsToCompany(bygg_));
    EXPECT_EQ(crm_.ContactCondition(), "companyid=" + QString::number(bygg_));
    EXPECT_EQ(dm_.ContactQuery().Sql(),
              base + " WHERE companyid=" + QString::number(bygg_) + " ORDER BY realname");
    EXPECT_EQ(Names(), (QStringList{"Kari O'Hara", "Per \\ Backe"}));
    EXPECT_EQ(Column(dm_.ContactQuery(), "companyname"), (QStringList{"Bygg AS", "Bygg AS"}));

    // The incomplete condition runs unfiltered, so all five contacts come back.
    crm_.SetContactCondition("companyid=");
    ASSERT_TRUE(RunContactQuery());
    EXPECT_EQ(Names().size(), 5);
}

TEST_F(ContactRulesTest, TheCompanyFiltersOfTheList) {
    // Only contacts with a nonzero, non-NULL company are listed, ordered by realname.
    ASSERT_TRUE(ShowContactsWithCompany());
    EXPECT_EQ(Names(), (QStringList{"Kari O'Hara", "Ola 50% Nordmann", "Per \\ Backe"}));
    ASSERT_TRUE(ShowContactsWithoutCompany());  // 0 and NULL alike
    EXPECT_EQ(Names(), (QStringList{"Lise Uten", "Nils Null"}));
    ASSERT_TRUE(ShowAllContacts());
    EXPECT_EQ(crm_.ContactCondition(), "");
    EXPECT_EQ(Names().size(), 5);
}

// The search text is quoted for SQL, but "%" and "_" keep their LIKE meaning. Department and
// contact.email are searched as well as realname. The injection text and the emoji match nothing
// and raise no message.
TEST_F(ContactRulesTest, EverySearchQuotesTheTextAndKeepsTheWildcards) {
    const struct {
        QString text;
        QStringList names;
    } cases[] = {
        {"'", {"Kari O'Hara"}},
        {"\\", {"Per \\ Backe"}},
        {"50%", {"Ola 50% Nordmann"}},
        {"%", {"Kari O'Hara", "Lise Uten", "Nils Null", "Ola 50% Nordmann", "Per \\ Backe"}},
        {"salg_", {"Lise Uten"}},  // department
        {"g_n", {"Lise Uten"}},    // "_" is any one character
        {"x@y", {"Lise Uten"}},    // contact.email
        {"') OR ('1'='1", {}},
        {QString::fromUtf8("😀"), {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(FilterContacts(c.text)) << c.text.toStdString();
        EXPECT_EQ(Names(), c.names) << c.text.toStdString();
    }
    EXPECT_TRUE(Messages().empty());

    // An empty answer keeps the last condition.
    const QString condition = crm_.ContactCondition();
    // An empty answer makes AskAndFilterContacts return false and leaves the condition untouched.
    prompter_->Input("");
    EXPECT_FALSE(AskAndFilterContacts());
    EXPECT_EQ(crm_.ContactCondition(), condition);
}

TEST_F(ContactRulesTest, AFailingStatementIsShownAndTheQueryLeftClosed) {
    // The unknown column makes the server reject the statement. The query stays closed, one
    // message is shown, and the SQL is logged.
    crm_.SetContactCondition("nosuchcolumn=1");
    EXPECT_FALSE(RunContactQuery());
    EXPECT_FALSE(dm_.ContactQuery().IsActive());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].startsWith("FEIL: Kan ikke hente kontaktene:\n"))
        << Messages()[0].toStdString();
    EXPECT_TRUE(Messages()[0].contains("nosuchcolumn"));
    bool logged = false;
    for (const QString& line : ctx_.log().Lines())
        logged |= line.contains("SQL ERROR: SELECT contact.*");
    EXPECT_TRUE(logged);
    // The next good condition opens it again.
    ASSERT_TRUE(ShowAllContacts());
    EXPECT_EQ(Names().size(), 5);
}

TEST_F(ContactRulesTest, ClickingATitleOrdersTheQueryByThatColumn) {
    // The sort goes through ShowAllContacts first, so all five contacts, including those without a
    // company, are ordered.
    ASSERT_TRUE(ShowAllContacts());
    ASSERT_TRUE(SortContacts("companyname"));
    EXPECT_EQ(Column(dm_.ContactQuery(), "companyname").last(), QString::fromUtf8("Rør AS"));
    // The column name is backquoted in ORDER BY, and a name carrying other SQL is refused without
    // running it.
    EXPECT_TRUE(dm_.ContactQuery().Sql().endsWith("ORDER BY `companyname`"));
    EXPECT_FALSE(SortContacts("realname; DROP TABLE contact"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM contact"), "5");
}

TEST_F(ContactRulesTest, ANewContactBelongsToTheCompanyTheWindowAskedFor) {
    // Showing a company's contacts also records that company for new rows appended to the query.
    ASSERT_TRUE(ShowCompanyContacts(ror_));
    EXPECT_EQ(crm_.NewContactCompanyId(), ror_);
    Query& q = dm_.ContactQuery();
    ASSERT_TRUE(q.Append());
    q.SetString("realname", "Ny Person");
    ASSERT_TRUE(q.Post()) << q.LastError().toStdString();
    // The new row gets the recorded company and the new-record defaults for user, group and
    // rights.
    EXPECT_EQ(Scalar("SELECT CONCAT(companyid,'/',user,'/',usergroup,'/',rwx_all) FROM contact "
                     "WHERE realname='Ny Person'"),
              std::to_string(ror_) + "/3/2/0");

    // Closing the list forgets the company and the condition.
    ContactListClosed();
    // After closing, the contact query runs unfiltered over all six rows, and a new row gets
    // company 0.
    EXPECT_EQ(crm_.NewContactCompanyId(), 0);
    EXPECT_EQ(crm_.ContactCondition(), "");
    EXPECT_EQ(Names().size(), 6);
    ASSERT_TRUE(q.Append());
    q.SetString("realname", "Fri Person");
    ASSERT_TRUE(q.Post());
    EXPECT_EQ(Scalar("SELECT companyid FROM contact WHERE realname='Fri Person'"), "0");
}

TEST_F(ContactRulesTest, TyingAContactToTheCurrentCompany) {
    // Nothing happens while the company table is closed.
    ASSERT_TRUE(ShowAllContacts());
    Query& q = dm_.ContactQuery();
    ASSERT_TRUE(q.Locate("realname", "Lise Uten"));
    // With the company table closed the tie fails, and the caption ends with an empty company
    // name.
    EXPECT_FALSE(TieContactToCurrentCompany());
    EXPECT_EQ(TieContactCaption(), "Tilknytt til ");

    // Opening the company table and locating a row gives both the caption and the tie a current
    // company.
    ASSERT_TRUE(dm_.OpenTableWithRights(dm_.CompanyTable(), false, false));
    ASSERT_TRUE(dm_.CompanyTable().Locate("id", ror_));
    EXPECT_EQ(TieContactCaption(), QString::fromUtf8("Tilknytt til Rør AS"));
    ASSERT_TRUE(TieContactToCurrentCompany());
    EXPECT_EQ(Scalar("SELECT companyid FROM contact WHERE realname='Lise Uten'"),
              std::to_string(ror_));
    EXPECT_EQ(q.AsString("companyname"), QString::fromUtf8("Rør AS"));  // read again

    // "X" removes the tie (the window saves it).
    ASSERT_TRUE(RemoveContactCompany(q));
    // RemoveContactCompany only sets 0 in the row being edited; the change reaches the server with
    // Post.
    EXPECT_EQ(q.AsInteger("companyid"), 0);
    ASSERT_TRUE(q.Post());
    EXPECT_EQ(Scalar("SELECT companyid FROM contact WHERE realname='Lise Uten'"), "0");
    // The caption shows the contact id in brackets.
    EXPECT_EQ(ContactWindowCaption(q), "Kontakt [" + q.AsString("id") + "]");
}

TEST_F(ContactRulesTest, RelatedListsGetTheirConditions) {
    // Each related list names its own company column. Several lists share plain "companyid", while
    // documents, time registrations and item transactions use other columns.
    EXPECT_EQ(CompanyRelatedCondition(RelatedList::Documents, 7), "document.companyid=7");
    EXPECT_EQ(CompanyRelatedCondition(RelatedList::TimeRegistrations, 7), "external_company=7");
    EXPECT_EQ(CompanyRelatedCondition(RelatedList::ItemTransactions, 7), "customerid=7");
    for (RelatedList l : {RelatedList::Entries, RelatedList::Offers, RelatedList::Orders,
                          RelatedList::PurchaseOrders, RelatedList::Invoices})
        EXPECT_EQ(CompanyRelatedCondition(l, 7), "companyid=7");
    EXPECT_EQ(ContactRelatedCondition(RelatedList::Documents, 9), "document.userid=9");
    EXPECT_EQ(ContactRelatedCondition(RelatedList::Calendar, 9), "external_contact=9");

    // A list that is not there yet says so; a registered one is shown with its condition.
    EXPECT_FALSE(ShowCompanyRelated(RelatedList::Orders, 7));
    // A list with no registered handler shows one message and returns false.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Varlokken 6: Kommer i en senere versjon");
    QString shown;
    // The handler receives the condition. Registering an empty function afterwards removes it so
    // later tests see no handler.
    RegisterRelatedList(RelatedList::Contacts,
                        [&](const QString& condition) { shown = condition; });
    EXPECT_TRUE(ShowCompanyRelated(RelatedList::Contacts, bygg_));
    RegisterRelatedList(RelatedList::Contacts, {});
    EXPECT_EQ(shown, "companyid=" + QString::number(bygg_));
    // Showing the contacts related to a company also records it for new rows and restricts the
    // contact query.
    EXPECT_EQ(crm_.NewContactCompanyId(), bygg_);
    EXPECT_EQ(Names(), (QStringList{"Kari O'Hara", "Per \\ Backe"}));
}

}  // namespace
