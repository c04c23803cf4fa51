// The formatting runs over the listed contacts and companies on the test server: the steps
// written, the list's condition kept, the postal register, rows changed elsewhere meanwhile,
// cancelling and the summary.
#include <QFile>

#include "CrmFixture.h"
#include "crm/AddressFormatting.h"
#include "crm/CompanyRules.h"
#include "crm/ContactRules.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace data;
using namespace crm;

namespace {

// Contacts are looked up by name through ids_, which each insert fills with the new row's id.
class AddressFormattingTest : public CrmFixture {
  protected:
    // The register is tab-separated, with one postal code per line and its place in the second
    // column; the tests use the codes 0150 and 8006.
    void WriteRegister() {
        QFile f(ImportFolder() + "postnummer.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("0150\tOSLO\t0301\tOSLO\tP\n8006\tBOD\xC3\x98\t1804\tBOD\xC3\x98\tG\n");
    }
    // Joins the fields with '|' and shows NULL as '-', so an empty string (nothing between the
    // bars) reads differently from a NULL.
    QString Contact(const QString& name) {
        return ScalarText(
            "SELECT CONCAT_WS('|', realname, IFNULL(city,'-'), IFNULL(internalphone,'-'), "
            "IFNULL(homephone,'-'), IFNULL(mobilephone,'-')) FROM contact WHERE id=" +
            QString::number(ids_.value(name)));
    }
    QString Company(int id) {
        return ScalarText(
            "SELECT CONCAT_WS('|', companyname, IFNULL(city,'-'), IFNULL(phone,'-'), "
            "IFNULL(telefax,'-')) FROM company WHERE id=" +
            QString::number(id));
    }
    // Three contacts belong to one company and a fourth to none; restricting the list to that
    // company leaves the fourth outside, so the runs read three rows.
    void AddContacts() {
        const QString cols = ", postalcode, city, internalphone, homephone, mobilephone";
        const int firma = AddCompany("Firma");
        const struct {
            const char* name;
            const char* values;
        } rows[] = {
            {"kari NORDMANN", ", '0150', 'oslo', '22-33 44-55', '', '+4790011222'"},
            {"PER o'neil", ", '9999', 'Ukjent', '0047 1234', NULL, '412-34-567'"},
            {"åse lie", ", '', 'Bergen', '55 55 55 55', '1234', ''"},
        };
        for (const auto& r : rows) {
            Exec("INSERT INTO contact (realname, companyid" + cols + ") VALUES (" +
                 dm_.connection().Quote(QString::fromUtf8(r.name)) + "," + QString::number(firma) +
                 QString::fromUtf8(r.values) + ")");
            // MAX(id) taken right after the insert gives the new row's id, because the rows are
            // added one at a time.
            ids_.insert(QString::fromUtf8(r.name),
                        std::stoi(Scalar("SELECT MAX(id) FROM contact")));
        }
        AddContact("uten firma", "0");
        ids_.insert("uten firma", std::stoi(Scalar("SELECT MAX(id) FROM contact")));
        ASSERT_TRUE(RestrictContactsToCompany(firma));
    }
    QMap<QString, int> ids_;
};

TEST_F(AddressFormattingTest, ContactsOfTheListFormattedStepByStep) {
    WriteRegister();
    AddContacts();
    FormatOptions o;
    o.formatRealName = o.updatePostalcode = o.formatCity = o.formatPhone = true;
    const Result<RunSummary> first = FormatContacts(o);
    ASSERT_TRUE(first) << first.error().Message().toStdString();
    EXPECT_EQ(first->Text(), "Lest: 3, lagret: 3, avvist: 0");
    // Traced: the name gets a capital on each word, "oslo" becomes the register's "OSLO" for 0150,
    // dashes in phone numbers become blanks, and "+4790011222" is grouped as "+47 900 11 222".
    EXPECT_EQ(Contact("kari NORDMANN"), "Kari Nordmann|OSLO|22 33 44 55||+47 900 11 222");
    // A code the register does not hold empties the place; no code leaves it.
    EXPECT_EQ(Contact("PER o'neil"), "Per O'Neil||0047 1234|-|412 34 567");
    // With no postal code the city is only put in capitals, and "1234" comes back as "12 34"
    // followed by two blanks.
    EXPECT_EQ(Contact(QString::fromUtf8("åse lie")),
              QString::fromUtf8("Åse Lie|BERGEN|55 55 55 55|12 34  |"));
    EXPECT_EQ(Contact("uten firma"), "uten firma|-|-|-|-");  // not in the list

    // Nothing left to change: nothing written.
    const Result<RunSummary> again = FormatContacts(o);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Text(), "Lest: 3, lagret: 0, avvist: 0");

    FormatOptions prefix;
    // Blanks are removed before +47 is added, giving "+47 22334455"; a number that already starts
    // with +47 gets no second prefix.
    prefix.removeBlanks = prefix.add47 = true;
    ASSERT_TRUE(FormatContacts(prefix));
    EXPECT_EQ(Contact("kari NORDMANN"), "Kari Nordmann|OSLO|+47 22334455||+4790011222");
    FormatOptions remove;
    remove.remove47 = true;
    ASSERT_TRUE(FormatContacts(remove));
    // remove47 strips the prefix, and its blank, from both numbers.
    EXPECT_EQ(Contact("kari NORDMANN"), "Kari Nordmann|OSLO|22334455||90011222");
    // Each run's summary goes to the log; this one belongs to the second run, the one that stored
    // nothing.
    EXPECT_TRUE(Logged("Formatering av kontakter: Lest: 3, lagret: 0, avvist: 0"));
}

TEST_F(AddressFormattingTest, CompaniesOfTheFilterWithTheAsRuleAndDoubleBlanks) {
    WriteRegister();
    const int nordisk = AddCompany("nordisk  handel as", ", postalcode, phone, telefax",
                                   ", '8006', '1234', '75-50-12-00'");
    const int handel =
        AddCompany("nordisk handel", ", postalcode, city, phone", ", '', 'bodø', '12345678'");
    const int annen = AddCompany("annen   bedrift");
    // Only the two companies matching "nordisk" are read, so "annen   bedrift" keeps its double
    // blanks.
    ASSERT_TRUE(FilterCompanies(dm_.CompanyTable(), "nordisk"));
    FormatOptions o;
    o.formatRealName = o.updatePostalcode = o.add47 = o.removeDoubleBlanks = true;
    const Result<RunSummary> r = FormatCompanies(o);
    ASSERT_TRUE(r) << r.error().Message().toStdString();
    EXPECT_EQ(r->Text(), "Lest: 2, lagret: 2, avvist: 0");
    // A name ending in "as" only has that word put in capitals once double blanks are removed;
    // eight-digit phone numbers get "+47 " but "1234" does not, and 8006 takes its place from the
    // register.
    EXPECT_EQ(Company(nordisk), QString::fromUtf8("nordisk handel AS|BODØ|1234|+47 75-50-12-00"));
    // Here the name gets a capital on each word, and with no postal code the city "bodø" is kept
    // as written.
    EXPECT_EQ(Company(handel), QString::fromUtf8("Nordisk Handel|bodø|+47 12345678|-"));
    EXPECT_EQ(Company(annen), "annen   bedrift|-|-|-");
}

TEST_F(AddressFormattingTest, WithoutThePostalRegisterNothingRuns) {
    AddContacts();
    FormatOptions o;
    o.updatePostalcode = o.formatRealName = true;
    const Result<RunSummary> r = FormatContacts(o);
    // The missing register stops the run before any row is written, and the error names the file.
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().text.contains("postnummer.txt")) << r.error().text.toStdString();
    EXPECT_EQ(Contact("kari NORDMANN"), "kari NORDMANN|oslo|22-33 44-55||+4790011222");
}

TEST_F(AddressFormattingTest, ARowChangedElsewhereIsLeftAloneAndACancelKeepsWhatWasWritten) {
    AddContacts();
    FormatOptions o;
    o.formatRealName = true;
    // While the run works on the first row, another workstation renames the second.
    const Result<RunSummary> r = FormatContacts(o, [this](qint64 done, qint64) {
        if (done == 1)
            Exec("UPDATE contact SET realname='Per Endret' WHERE id=" +
                 QString::number(ids_.value("PER o'neil")));
        return true;
    });
    ASSERT_TRUE(r);
    // The changed row is rejected rather than overwritten, so the name written meanwhile stays.
    EXPECT_EQ(r->Text(), "Lest: 3, lagret: 2, avvist: 1");
    EXPECT_EQ(Contact("PER o'neil").section('|', 0, 0), "Per Endret");
    ASSERT_EQ(r->rejections.size(), 1);
    EXPECT_TRUE(r->rejections[0].contains("endret eller slettet på en annen arbeidsstasjon"));
    EXPECT_TRUE(LogMentions("FEIL: kontakten"));

    // Putting every name in capitals gives the run something to change again.
    Exec("UPDATE contact SET realname=UPPER(realname)");
    const Result<RunSummary> cancelled =
        FormatContacts(o, [](qint64 done, qint64) { return done < 1; });
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->Text(), "Avbrutt etter 1 av 3.\nLest: 1, lagret: 1, avvist: 0");
    EXPECT_EQ(Contact("kari NORDMANN").section('|', 0, 0), "Kari Nordmann");
    EXPECT_EQ(Contact("PER o'neil").section('|', 0, 0), "PER ENDRET");
}

}  // namespace
