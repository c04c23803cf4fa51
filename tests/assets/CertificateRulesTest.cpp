// The certificates' filters around today, the search through the connection's quoting, the
// lookups and the check of the expiry date.
#include <gtest/gtest.h>

#include "ModuleTest.h"
#include "assets/AssetsModule.h"
#include "assets/CertificateRules.h"

using namespace assets;

namespace {

// Logs on as user 7 and seeds users 7 and 8 and companies 3 and 4. The tests' owner, company and
// issuer ids then resolve to names, and "mine" means user 7.
class CertificateRulesTest : public testsupport::ModuleTest {
  protected:
    CertificateRulesTest() {
        ctx_.logon().CurrentUserId = 7;
        Exec(
            "INSERT INTO users (id, initials, realname) VALUES (7, 'KN', 'Kari Nordmann'), "
            "(8, 'OH', 'Ola Hansen')");
        Exec(
            "INSERT INTO company (id, companyname) VALUES (3, 'Nidaros Elektro AS'), "
            "(4, 'Sandnes Byggevarer AS')");
    }
    // Key and type go through the connection's quoting, while owner and user go in as numbers. An
    // empty expiry becomes SQL NULL and any other value is wrapped in single quotes. The `user`
    // column records who entered the row and defaults to 0.
    void AddCertificate(const QString& key, const QString& expire, int owner = 8,
                        const QString& type = "Kurs", int user = 0) {
        Exec(QStringLiteral("INSERT INTO certificate (certkey, certtype, certowner, date_expire, "
                            "user) VALUES (%1, %2, %3, %4, %5)")
                 .arg(dm_.connection().Quote(key), dm_.connection().Quote(type))
                 .arg(owner)
                 .arg(expire.isEmpty() ? "NULL" : "'" + expire + "'")
                 .arg(user));
    }
    // The numbers of the certificates a condition lists, in the table's order.
    QStringList Keys(const QString& condition) {
        Table& t = dm_.CertificateTable();
        EXPECT_TRUE(t.SetFilterSql(condition));
        // The filter is switched on only for a non-empty condition, so an empty condition lists
        // the whole table.
        t.SetFiltered(!condition.isEmpty());
        EXPECT_TRUE(dm_.OpenTableWithRights(t, true, false));
        QStringList keys;
        for (int i = 0; i < t.RecordCount(); ++i) keys << t.TextAt(i, "certkey");
        return keys;
    }
    AssetsModule assets_{dm_};
};

// Today is 2026-12-13. Critical means an expiry before today + 14 (2026-12-27), so "om-13" (12-26)
// is critical and "om-14" (12-27) is not. Valid means an expiry strictly after today, so "i-dag"
// is critical but not valid.
TEST_F(CertificateRulesTest, CriticalAndValidMeetAroundToday) {
    const QDate today(2026, 12, 13);
    struct Case {
        QString key;
        int days;  // from today; 9999: no expiry date
        bool critical, valid;
    };
    const Case cases[] = {
        {"utløpt-i-fjor", -365, true, false},
        {"utløpt-i-går", -1, true, false},
        {"i-dag", 0, true, false},
        {"om-1", 1, true, true},
        {"om-13", 13, true, true},
        {"om-14", 14, false, true},
        {"om-15", 15, false, true},
        {"uten-dato", 9999, false, false},
    };
    QStringList critical, valid;
    for (const Case& c : cases) {
        // A NULL expiry fails both comparisons, so "uten-dato" is in neither list.
        AddCertificate(c.key,
                       c.days == 9999 ? QString() : today.addDays(c.days).toString(Qt::ISODate));
        if (c.critical) critical << c.key;
        if (c.valid) valid << c.key;
    }
    EXPECT_EQ("date_expire<'2026.12.27'", CriticalCertificatesCondition(today));
    EXPECT_EQ("date_expire>'2026.12.13'", ValidCertificatesCondition(today));
    // Rows come back in insertion order, which is the order in which the expected keys were
    // collected.
    EXPECT_EQ(critical, Keys(CriticalCertificatesCondition(today)));
    EXPECT_EQ(valid, Keys(ValidCertificatesCondition(today)));
}

TEST_F(CertificateRulesTest, MineAreThoseHeldByTheUserWhoeverEnteredThem) {
    // KN-1 is held by 7 but entered by 8, and OH-1 is entered by 7 but held by 8. Only the holder
    // column decides "mine".
    AddCertificate("KN-1", "2027-01-01", 7, "Byggkort", 8);
    AddCertificate("OH-1", "2027-02-01", 8, "Byggkort", 7);
    AddCertificate("KN-2", "2027-03-01", 7, "Fagbrev", 7);
    EXPECT_EQ((QStringList{"KN-1", "KN-2"}), Keys(MyCertificatesCondition(7)));
    // Only rows of type "Byggkort" match, whoever holds them.
    EXPECT_EQ((QStringList{"KN-1", "OH-1"}), Keys(BuildingCardsCondition()));
}

TEST_F(CertificateRulesTest, SearchTextReachesTheServerOnlyQuoted) {
    AddCertificate("O'Brien-1", "2027-01-01", 8, "Sveisesertifikat");
    AddCertificate("C:\\sert\\2", "2027-02-01", 8, "Kurs");
    AddCertificate("HMS-3", "2027-03-01", 8, "HMS-kurs");
    const Connection& db = dm_.connection();
    // Empty search text gives no condition at all rather than one that matches everything.
    EXPECT_FALSE(CertificateSearchCondition("", db));
    struct Case {
        QString text;
        QStringList keys;
    };
    // The text is matched literally and without regard to case, against both number and type.
    // "kurs" finds the type "Kurs" and the "HMS-kurs" type. The quote-laden text finds nothing,
    // since it is searched as plain text.
    const Case cases[] = {
        {"'", {"O'Brien-1"}},
        {"' OR 1=1 OR certkey like '", {}},
        {"\\sert\\", {"C:\\sert\\2"}},
        {"sveis", {"O'Brien-1"}},
        {"hms", {"HMS-3"}},
        {"kurs", {"C:\\sert\\2", "HMS-3"}},
        {"🙂", {}},
    };
    for (const Case& c : cases) {
        const auto condition = CertificateSearchCondition(c.text, db);
        ASSERT_TRUE(condition) << (c.text).toStdString();
        EXPECT_EQ(c.keys, Keys(*condition)) << (c.text).toStdString();
    }
}

TEST_F(CertificateRulesTest, ListShowsTheNamesOfHolderCompanyAndIssuer) {
    // Row B points at ids 0 and 99, which have no user or company row.
    Exec(
        "INSERT INTO certificate (certkey, certowner, certcompany, certifier) VALUES "
        "('A', 7, 4, 3), ('B', 0, 0, 99)");
    ASSERT_TRUE(dm_.OpenLookups());
    Table& t = dm_.CertificateTable();
    ASSERT_TRUE(dm_.OpenTableWithRights(t, true, false));
    ASSERT_TRUE(t.Locate("certkey", "A"));
    EXPECT_EQ("Kari Nordmann", t.AsString(kCertOwnerName));
    EXPECT_EQ("Sandnes Byggevarer AS", t.AsString(kCertCompanyName));
    EXPECT_EQ("Nidaros Elektro AS", t.AsString(kCertifierName));
    ASSERT_TRUE(t.Locate("certkey", "B"));
    // A missing user or company gives an empty name rather than an error.
    EXPECT_EQ("", t.AsString(kCertOwnerName));
    EXPECT_EQ("", t.AsString(kCertifierName));
}

// The expiry is checked against the renewal date, or against the first issue date when no renewal
// is given. With no issue date, or no expiry, nothing is checked.
TEST_F(CertificateRulesTest, AnExpiryBeforeTheIssueIsRefusedAndNothingIsWritten) {
    Table& t = dm_.CertificateTable();
    ASSERT_TRUE(dm_.OpenTableWithRights(t, true, false));
    struct Case {
        QString first, renewed, expire;
        bool saved;
    };
    const Case cases[] = {
        {"2020-01-01", "2024-01-01", "2029-01-01", true},
        {"2020-01-01", "2024-01-01", "2024-01-01", true},  // the same day is allowed
        {"2020-01-01", "2024-01-01", "2023-12-31", false},
        {"2020-01-01", "", "2019-12-31", false},
        {"", "", "2019-12-31", true},
        {"2020-01-01", "2024-01-01", "", true},
    };
    int saved = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(t.Insert());
        // The expiry text doubles as the key. The two 2019-12-31 cases never both reach the table,
        // because the first is refused.
        t.SetString("certkey", c.expire);
        for (const auto& [column, value] :
             {std::pair{"date_new", c.first}, std::pair{"date_renewed", c.renewed},
              std::pair{"date_expire", c.expire}})
            if (!value.isEmpty()) t.SetDate(column, QDate::fromString(value, Qt::ISODate));
        const auto posted = t.Post();
        EXPECT_EQ(c.saved, posted.ok()) << c.expire.toStdString();
        if (!posted) {
            EXPECT_TRUE(posted.error().text.startsWith("Gyldighetsdato "))
                << (posted.error().text).toStdString();
            EXPECT_TRUE(posted.error().text.contains("er før utstedelsesdato"))
                << (posted.error().text).toStdString();
            // The refused row is cancelled so that the next Insert starts from a clean state.
            t.Cancel();
        } else {
            ++saved;
        }
    }
    // Four of the six cases are saved, and the count shows that refused posts wrote nothing.
    EXPECT_EQ(std::to_string(saved), Scalar("SELECT COUNT(*) FROM certificate"));
}

}  // namespace
