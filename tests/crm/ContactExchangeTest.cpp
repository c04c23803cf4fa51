// The contact import and export on the test server: the export read back by an independent
// reader (python3-vobject) and imported again, companies found and created, the summary,
// cancelling, and the bad input of real files.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "CrmFixture.h"
#include "crm/ContactExchange.h"
#include "crm/ContactRules.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace data;
using namespace crm;

namespace {

// Runs the exchange functions against the fixture's server and files under ImportFolder.
class ContactExchangeTest : public CrmFixture {
  protected:
    // Plain concatenation, so the name must be a path relative to ImportFolder.
    QString Path(const QString& name) const { return ImportFolder() + name; }
    void WriteFile(const QString& name, const QByteArray& bytes) const {
        QFile f(Path(name));
        // ASSERT_TRUE in a void helper only returns from the helper, so the calling test goes on
        // and fails on its later checks.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray ReadFile(const QString& name) const {
        QFile f(Path(name));
        // A missing file reads as "<missing>", so an expected-contents comparison fails with a
        // readable value.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The cards of a file as the independent reader sees them.
    QJsonArray ReadWithVobject(const QString& name) const {
        // Runs the external reader script at the VARLOKKEN_VCARD_READER path with the file and
        // waits up to 60 seconds. A nonzero exit prints the script's stderr. Output that is not a
        // JSON array parses to an empty array, which then fails the size checks.
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {VARLOKKEN_VCARD_READER, Path(name)});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    }
    // A contact's columns as the server holds them, "|"-joined ("NULL" for NULL).
    QString Stored(const QString& where, const QString& columns) {
        // The statement is built by text, so `where` and `columns` must be SQL fragments written
        // by the test.
        return ScalarText("SELECT CONCAT_WS('|'," + columns + ") FROM contact WHERE " + where);
    }
    // A failed import is reported by the EXPECT and returns an empty summary, so callers compare
    // against zeros instead of dereferencing an error.
    RunSummary Import(const QString& name, bool create = false, const RunProgress& p = {}) {
        const Result<RunSummary> r = ImportContacts(Path(name), create, p);
        EXPECT_TRUE(r) << r.error().Message().toStdString();
        return r ? *r : RunSummary{};
    }
    static QString Utf8(const char* text) { return QString::fromUtf8(text); }
};

// Kari with every field and the awkward characters, Per with a bare minimum.
TEST_F(ContactExchangeTest, TheExportReadsBackExactlyAndImportsAgain) {
    Connection& c = dm_.connection();
    const int bygg = AddCompany(Utf8("Bygg & Betong Sør AS"), ", telefax, homepage",
                                ", '75 50 12 00', 'www.bygg.no'");
    // The note mixes comma, semicolon, CRLF, backslashes, a 120-character run that forces folding,
    // and accented letters, to test escaping, folding and encoding at once.
    const QString note = Utf8("Første linje, med komma; og semikolon\r\nC:\\new\\mappe\r\n") +
                         QString(120, 'x') + Utf8(" é ü ä æøå ÆØÅ");
    // Values with non-ASCII letters or punctuation go through Quote; the rest are literal SQL.
    Exec(
        "INSERT INTO contact (realname, initials, title, department, email, home_email, "
        "internalphone, mobilephone, homephone, homepage, postaladdress, streetaddress, "
        "postalcode, city, object_text, companyid) VALUES (" +
        c.Quote(Utf8("Kari André Müller-Ødegård")) + ", 'KØ', " + c.Quote("Salg, service; drift") +
        ", " + c.Quote(Utf8("Anlegg og båt")) +
        ", 'kari@bygg.no', 'kari@privat.no', '75 50 12 34', '900 11 222', '75 52 00 11', "
        "'www.kari.no', 'Postboks 45', " +
        c.Quote(Utf8("Sjøgata 12")) + ", '8006', " + c.Quote(Utf8("BODØ")) + ", " + c.Quote(note) +
        ", " + QString::number(bygg) + ")");
    AddContact("Per", QString::number(bygg));
    // A snapshot of the stored columns, compared after the re-import to show the round trip loses
    // nothing.
    const QString before =
        Stored("realname LIKE 'Kari%'",
               "realname, title, department, email, home_email, internalphone, mobilephone, "
               "homephone, homepage, object_text");
    // Ordering by realname fixes the card order, so the full card is cards[0] and the minimal one
    // cards[1].
    Crm().SetContactOrder("realname");

    const Result<qint64> written = ExportContacts(ContactFileFormat::VCard, Path("ut.vcf"));
    ASSERT_TRUE(written) << written.error().Message().toStdString();
    EXPECT_EQ(*written, 2);
    const QByteArray bytes = ReadFile("ut.vcf");
    // The FN line is checked as raw bytes, so the name must appear in UTF-8 with a CRLF end.
    EXPECT_TRUE(
        bytes.contains("FN:Kari Andr\xC3\xA9 M\xC3\xBCller-\xC3\x98"
                       "deg\xC3\xA5rd\r\n"));
    EXPECT_FALSE(bytes.contains('\xE9'));  // every non-ASCII letter as UTF-8

    const QJsonArray cards = ReadWithVobject("ut.vcf");
    ASSERT_EQ(cards.size(), 2);
    const QJsonObject kari = cards[0].toObject();
    EXPECT_EQ(kari["FN"].toString(), Utf8("Kari André Müller-Ødegård"));
    // The hyphenated last word stays whole as the family name, and the two words before it form
    // the given name.
    EXPECT_EQ(kari["N"].toObject()["family"].toString(), Utf8("Müller-Ødegård"));
    EXPECT_EQ(kari["N"].toObject()["given"].toString(), Utf8("Kari André"));
    EXPECT_EQ(kari["NICKNAME"].toString(), Utf8("KØ"));
    EXPECT_EQ(kari["TITLE"].toString(), "Salg, service; drift");
    EXPECT_EQ(kari["ORG"].toArray(),
              (QJsonArray{Utf8("Bygg & Betong Sør AS"), Utf8("Anlegg og båt")}));
    // The reader yields LF line breaks, so the stored CRLF note is compared after replacing them.
    EXPECT_EQ(kari["NOTE"].toString(), QString(note).replace("\r\n", "\n"));
    EXPECT_EQ(kari["UID"].toString(),
              "VL6-" + ScalarText("SELECT id FROM contact WHERE realname LIKE 'Kari%'"));
    // Turns each value of a property into "types=value", with the reader's types joined by commas,
    // so the order and type sets can be compared as one list.
    const auto byType = [&kari](const char* property) {
        QStringList out;
        for (const QJsonValue& v : kari[property].toArray())
            out << v.toObject()["types"].toVariant().toStringList().join(',') + "=" +
                       v.toObject()["value"].toString();
        return out;
    };
    EXPECT_EQ(byType("EMAIL"),
              (QStringList{"INTERNET,WORK=kari@bygg.no", "HOME,INTERNET=kari@privat.no"}));
    EXPECT_EQ(byType("TEL"), (QStringList{"WORK=75 50 12 34", "CELL=900 11 222", "HOME=75 52 00 11",
                                          "FAX,WORK=75 50 12 00"}));
    // The homepage URL carries no type, hence the empty part before "=".
    EXPECT_EQ(byType("URL"), (QStringList{"=www.kari.no", "WORK=www.bygg.no"}));
    const QJsonObject adr = kari["ADR"].toObject();
    EXPECT_EQ(adr["box"].toString(), "Postboks 45");
    EXPECT_EQ(adr["street"].toString(), Utf8("Sjøgata 12"));
    EXPECT_EQ(adr["city"].toString(), Utf8("BODØ"));
    EXPECT_EQ(adr["code"].toString(), "8006");
    const QJsonObject per = cards[1].toObject();
    EXPECT_EQ(per["FN"].toString(), "Per");
    // With no department, ORG holds only the company name.
    EXPECT_EQ(per["ORG"].toArray(), QJsonArray{Utf8("Bygg & Betong Sør AS")});

    // Imported into an empty register, with the companies created once.
    Exec("DELETE FROM contact");
    Exec("DELETE FROM company");
    const RunSummary summary = Import("ut.vcf", true);
    EXPECT_EQ(summary.Text(), "Lest: 2, lagret: 2, avvist: 0");
    // Both cards name the same company, but it is created only once.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM company"), "1");
    EXPECT_EQ(ScalarText("SELECT companyname FROM company"), Utf8("Bygg & Betong Sør AS"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM contact WHERE companyid=(SELECT id FROM company)"), "2");
    // The re-imported full card must match the snapshot taken before export, column for column.
    EXPECT_EQ(Stored("realname LIKE 'Kari%'",
                     "realname, title, department, email, home_email, internalphone, "
                     "mobilephone, homephone, homepage, object_text"),
              before);
    // The new rows carry the new-record defaults.
    EXPECT_EQ(Stored("realname='Per'", "`user`, usergroup, rwx_all, department IS NULL"),
              "3|2|0|1");
}

TEST_F(ContactExchangeTest, CompaniesAreFoundWithoutRegardToCaseAndCreatedOnlyWhenAsked) {
    const int existing = AddCompany("Nordisk Handel AS");
    // A zero default makes unmatched cards get company 0 instead of a company chosen by a window.
    Crm().SetNewContactCompanyId(0);
    // The four cards test, in turn, a case-insensitive match with an existing company, a new
    // company, the same new company in other case with a department, and an empty company part
    // with a department.
    WriteFile("org.vcf",
              "BEGIN:VCARD\r\nFN:A\r\nORG:NORDISK handel as\r\nEND:VCARD\r\n"
              "BEGIN:VCARD\r\nFN:B\r\nORG:Ny Bedrift\r\nEND:VCARD\r\n"
              "BEGIN:VCARD\r\nFN:C\r\nORG:ny BEDRIFT;Lager\r\nEND:VCARD\r\n"
              "BEGIN:VCARD\r\nFN:D\r\nORG:;Uten firma\r\nEND:VCARD\r\n");
    // Without create only the existing company is matched. The others get 0, and the second ORG
    // part still fills the department.
    Import("org.vcf", false);
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(CONCAT(realname,'=',companyid,'/',IFNULL(department,"
                     "'-')) ORDER BY realname) FROM contact"),
              "A=" + std::to_string(existing) + "/-,B=0/-,C=0/Lager,D=0/Uten firma");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM company"), "1");

    Exec("DELETE FROM contact");
    // With create, "Ny Bedrift" is made once and "ny BEDRIFT" matches it. An empty company part
    // creates nothing, so D keeps 0.
    Import("org.vcf", true);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM company"), "2");
    const std::string made = Scalar("SELECT id FROM company WHERE companyname='Ny Bedrift'");
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(CONCAT(realname,'=',companyid) ORDER BY realname) "
                     "FROM contact"),
              "A=" + std::to_string(existing) + ",B=" + made + ",C=" + made + ",D=0");
    // A company created by the import gets the same new-record defaults as contacts.
    EXPECT_EQ(Scalar("SELECT CONCAT_WS('|', `user`, usergroup, rwx_all) FROM company WHERE id=" +
                     QString::fromStdString(made)),
              "3|2|0");
    EXPECT_TRUE(Logged("Firma opprettet ved import: Ny Bedrift"));
}

// Files as older workstations, phones and careless programs leave them.
TEST_F(ContactExchangeTest, BadInputIsReadOrReportedAndNothingIsLostSilently) {
    // 10 << 20 is 10,485,760 bytes of note; the card after it must still be read and stored.
    const QByteArray bigNote = "BEGIN:VCARD\r\nFN:Stor\r\nNOTE:" + QByteArray(10 << 20, 'x') +
                               "\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Liten\r\nEND:VCARD\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
        const char* summary;
        const char* names;  // the contacts stored, "," between them
    } cases[] = {
        {"empty", "", "Lest: 0, lagret: 0, avvist: 0", ""},
        {"no card", "FN:Ola\r\nTEL;TYPE=CELL:1\r\n", "Lest: 0, lagret: 0, avvist: 0", ""},
        {"missing END",
         "BEGIN:VCARD\r\nFN:A\r\nBEGIN:VCARD\r\nFN:B\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:C",
         "Lest: 3, lagret: 3, avvist: 0", "A,B,C"},
        {"outside a card", "FN:X\r\nBEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\nEMAIL:x@y.no\r\n",
         "Lest: 1, lagret: 1, avvist: 0", "A"},
        {"windows-1252", "BEGIN:VCARD\r\nFN:Bj\xF8rn M\xFCller\r\nEND:VCARD\r\n",
         "Lest: 1, lagret: 1, avvist: 0", "Bjørn Müller"},
        {"older workstation", "BEGIN:VCARD\r\nFN:\xC3\x85se Andr\xE9\r\nEND:VCARD\r\n",
         "Lest: 1, lagret: 1, avvist: 0", "Åse André"},
        {"bom",
         "\xEF\xBB\xBF"
         "BEGIN:VCARD\r\nFN:\xC3\x98ystein\r\nEND:VCARD\r\n",
         "Lest: 1, lagret: 1, avvist: 0", "Øystein"},
        {"10 MB note", bigNote, "Lest: 2, lagret: 1, avvist: 1", "Liten"},
        {"too long a name",
         "BEGIN:VCARD\r\nFN:" + QByteArray(61, 'n') +
             "\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Ok\r\nEND:VCARD\r\n",
         "Lest: 2, lagret: 1, avvist: 1", "Ok"},
    };
    // Each case starts from an empty contact table. The rejections list must hold one entry per
    // rejected card.
    for (const auto& c : cases) {
        Exec("DELETE FROM contact");
        WriteFile("bad.vcf", c.bytes);
        const RunSummary s = Import("bad.vcf");
        EXPECT_EQ(s.Text(), c.summary) << c.name;
        EXPECT_EQ(ScalarText("SELECT IFNULL(GROUP_CONCAT(realname ORDER BY id), '') FROM contact"),
                  Utf8(c.names))
            << c.name;
        EXPECT_EQ(static_cast<qint64>(s.rejections.size()), s.rejected) << c.name;
    }
    // These log checks cover all cases at once, since the log accumulates over the loop.
    EXPECT_TRUE(LogMentions("FEIL: kortet på linje 1 (Stor) ble ikke lagret"));
    EXPECT_TRUE(LogMentions("mangler END:VCARD"));
    EXPECT_TRUE(LogMentions("linjer utenfor BEGIN:VCARD"));

    // A file that cannot be opened gives an error instead of a summary.
    const Result<RunSummary> missing = ImportContacts(Path("finnes-ikke.vcf"), false);
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().text.startsWith("Feil under åpning av "))
        << missing.error().text.toStdString();
}

TEST_F(ContactExchangeTest, ACancelledImportKeepsWhatWasStoredAndSaysHowFarItCame) {
    QByteArray text;
    for (int i = 1; i <= 5; ++i)
        text += "BEGIN:VCARD\r\nFN:K" + QByteArray::number(i) + "\r\nEND:VCARD\r\n";
    WriteFile("fem.vcf", text);
    // The callback returns false once two cards are done, which cancels the run while keeping
    // those two stored.
    const RunSummary s = Import("fem.vcf", false, [](qint64 done, qint64) { return done < 2; });
    EXPECT_TRUE(s.cancelled);
    EXPECT_EQ(s.Text(), "Avbrutt etter 2 av 5.\nLest: 2, lagret: 2, avvist: 0");
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(realname ORDER BY id) FROM contact"), "K1,K2");
}

TEST_F(ContactExchangeTest, TheExportWritesTheListedContactsAndTheHotlist) {
    const int firma = AddCompany("Firma", ", telefax", ", '22 00 00 01'");
    AddContact(Utf8("Åse Lie"), QString::number(firma));
    AddContact("Ola Uten", "0");
    WriteFile("contacts.adr", "gammel");
    // The export writes only the contacts the list currently shows, so the contact without a
    // company must be absent.
    ASSERT_TRUE(FilterContacts(Utf8("Åse")));

    // A cancelled export leaves the old file.
    const Result<qint64> cancelled = ExportContacts(
        ContactFileFormat::Hotlist, Path("contacts.adr"), [](qint64, qint64) { return false; });
    ASSERT_FALSE(cancelled);
    EXPECT_EQ(ReadFile("contacts.adr"), "gammel");

    ASSERT_TRUE(ExportContacts(ContactFileFormat::Hotlist, Path("contacts.adr")));
    const QByteArray hotlist = ReadFile("contacts.adr");
    EXPECT_TRUE(hotlist.startsWith(
        "Opera Hotlist version 2.0\r\nOptions: encoding = utf8, version=3\r\n\r\n#CONTACT\r\n"));
    EXPECT_TRUE(hotlist.contains("\tNAME=\xC3\x85se Lie\r\n"));
    // FAX comes from the contact's company telefax.
    EXPECT_TRUE(hotlist.contains("\tFAX=22 00 00 01\r\n"));
    EXPECT_FALSE(hotlist.contains("Ola Uten"));

    ASSERT_TRUE(ShowAllContacts());
    // Each contact's entry begins with its own header, so two listed contacts give the header
    // twice.
    ASSERT_TRUE(ExportContacts(ContactFileFormat::Hotlist, Path("contacts.adr")));
    EXPECT_EQ(ReadFile("contacts.adr").count("Opera Hotlist version 2.0"), 2);

    // The folder does not exist, so creating the file fails with an error text.
    const Result<qint64> failed =
        ExportContacts(ContactFileFormat::VCard, Path("mangler/mappe/ut.vcf"));
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.error().text.startsWith("Feil under oppretting av ny fil: "))
        << failed.error().text.toStdString();
    // The default path is the configured "export" folder followed by the fixed file name.
    EXPECT_EQ(DefaultContactExportPath(ContactFileFormat::VCard),
              ctx_.config().sevrantepath("export") + "contacts.vcf");
}

}  // namespace
