// The contact import and export window and the two formatting windows through their own
// commands, reached from the contact and company lists: contacts exported, read back by an
// independent reader and imported again with their companies created once, a phone's card
// imported with nothing lost, the formatting with its enabling rules and summary, and
// pictures of the windows.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>

#include "CrmWindowsFixture.h"
#include "crm/ui/CompanyFormatForm.h"
#include "crm/ui/CompanyListForm.h"
#include "crm/ui/ContactFormatForm.h"
#include "crm/ui/ContactImportExportForm.h"
#include "crm/ui/ContactListForm.h"
#include "crm/ui/RunProgressBar.h"
#include "data/DataModule.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace schema;
using namespace data;
using namespace crm;
using namespace crm_ui;

namespace {

// Path builds a name in the import_ folder. Row joins a contact's fields and its company name with
// '|', writing '-' for NULL, so a whole contact compares as one string before and after a round
// trip.
class ContactExchangeWindowsTest : public CrmWindowsFixture {
  protected:
    QString Path(const QString& name) const { return import_.path() + "/" + name; }
    QString Row(const QString& where) {
        return ScalarText(
            "SELECT CONCAT_WS('|', realname, IFNULL(title,'-'), IFNULL(department,'-'), "
            "IFNULL(email,'-'), IFNULL(home_email,'-'), IFNULL(internalphone,'-'), "
            "IFNULL(homephone,'-'), IFNULL(mobilephone,'-'), IFNULL(homepage,'-'), "
            "IFNULL(object_text,'-'), IFNULL((SELECT companyname FROM company WHERE "
            "company.id=contact.companyid),'-')) FROM contact WHERE " +
            where);
    }
    static QString Utf8(const char* text) { return QString::fromUtf8(text); }

    ContactListForm list_;
    ContactImportExportForm exchange_;
};

TEST_F(ContactExchangeWindowsTest, ExportedReadBackAndImportedAgainWithTheCompaniesCreatedOnce) {
    // The company gets a fax number through the extra column and value strings.
    const int bygg = AddCompany(Utf8("Bygg & Betong Sør AS"), ", telefax", ", '75 50 12 00'");
    // The title holds a comma and a semicolon, and the note holds CR LF, backslashes and accented
    // letters: all of them text that vCard must escape.
    AddContact(Utf8("Kari Ødegård"), QString::number(bygg),
               ", title, department, email, home_email, internalphone, homephone, mobilephone, "
               "homepage, object_text",
               Utf8(", 'Salg, service; drift', 'Anlegg', 'kari@bygg.no', 'kari@privat.no', "
                    "'75 50 12 34', '75 52 00 11', '900 11 222', 'www.kari.no', "
                    "'Ring før 9\\r\\nC:\\\\data\\\\é ü'"));
    AddContact(Utf8("André Müller"), QString::number(bygg), ", mobilephone", ", '412 34 567'");
    // Company 0, so this card is exported without a company.
    AddContact("Uten Firma", "0");
    const QString before = Row("realname LIKE 'Kari%'") + "\n" + Row("realname LIKE 'Andr%'") +
                           "\n" + Row("realname='Uten Firma'");

    list_.show();
    list_.Command("Eksporter / Importer")->trigger();
    EXPECT_TRUE(exchange_.isVisible());
    EXPECT_EQ(exchange_.windowTitle(), "Eksporter og Importer Kontakter");
    EXPECT_EQ(exchange_.FileFormat()->currentText(), "VCARD 3.0");

    // The queued answer is the file name for the save dialog. The first recorded event keeps what
    // the dialog suggested: contacts.vcf in the export folder, with the vCard filter.
    prompter_->SaveFile(Path("ut.vcf"));
    exchange_.ExportButton()->click();
    EXPECT_EQ(Messages(),
              QStringList{"Informasjon: Eksporterte 3 kontakter til " + Path("ut.vcf")});
    EXPECT_EQ(prompter_->events().front().text,
              ctx_.config().sevrantepath("export") + "contacts.vcf");
    EXPECT_EQ(prompter_->events().front().filter, "VCARD (*.vcf);;Alle filer (*)");

    // The file is read by an outside reader so the check does not depend on the program's own
    // parser; the wait is capped at 60 seconds.
    QProcess reader;
    reader.start("/usr/bin/python3", {VARLOKKEN_VCARD_READER, Path("ut.vcf")});
    ASSERT_TRUE(reader.waitForFinished(60000));
    const QJsonArray cards = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    ASSERT_EQ(cards.size(), 3);
    // The stored CR LF comes back from the reader as a single newline in NOTE. The import below
    // turns it back into CR LF, since Row must match `before`.
    const QJsonObject kari = cards[1].toObject();  // the list's order: André, Kari, Uten
    EXPECT_EQ(kari["FN"].toString(), Utf8("Kari Ødegård"));
    EXPECT_EQ(kari["TITLE"].toString(), "Salg, service; drift");
    // ORG carries the company name and then the department as two parts.
    EXPECT_EQ(kari["ORG"].toArray(), (QJsonArray{Utf8("Bygg & Betong Sør AS"), "Anlegg"}));
    EXPECT_EQ(kari["NOTE"].toString(), Utf8("Ring før 9\nC:\\data\\é ü"));
    EXPECT_EQ(cards[0].toObject()["FN"].toString(), Utf8("André Müller"));

    // Into an empty register again, the companies created.
    Exec("DELETE FROM contact");
    Exec("DELETE FROM company");
    prompter_->ClearEvents();
    // With CreateCompany checked, the import makes the missing company. Two cards name the same
    // company, yet only one company row is made.
    exchange_.CreateCompany()->setChecked(true);
    prompter_->OpenFile(Path("ut.vcf"));
    exchange_.ImportButton()->click();
    EXPECT_EQ(Messages(), QStringList{"Informasjon: Kontakter importert fra " + Path("ut.vcf") +
                                      "\nLest: 3, lagret: 3, avvist: 0"});
    EXPECT_EQ(Row("realname LIKE 'Kari%'") + "\n" + Row("realname LIKE 'Andr%'") + "\n" +
                  Row("realname='Uten Firma'"),
              before);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM company"), "1");
    // The list shows the new contacts.
    EXPECT_EQ(dm_.ContactQuery().RecordCount(), 3);
    // The progress bar is hidden again once the run is over.
    EXPECT_FALSE(exchange_.Progress()->isVisible());
}

TEST_F(ContactExchangeWindowsTest, APhonesCardIsImportedWithNothingLost) {
    const int bygg = AddCompany("Bygg AS");
    QFile f(Path("telefon.vcf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A phone-style card: grouped item properties, type parameters, raw UTF-8 bytes, escaped
    // commas, semicolons and newlines, and a NOTE folded onto a line that starts with a space. The
    // company is written "BYGG as" and is matched to the existing "Bygg AS" without creating one.
    f.write(
        "BEGIN:VCARD\r\n"
        "VERSION:3.0\r\n"
        "PRODID:-//Apple Inc.//iPhone OS 17.0//EN\r\n"
        "N:\xC3\x98"
        "degaard;Kari;;;\r\n"
        "FN:Kari \xC3\x98"
        "degaard\r\n"
        "ORG:BYGG as;Montasje;\r\n"
        "TITLE:Prosjektleder\r\n"
        "item1.EMAIL;type=INTERNET;type=pref:kari@bygg.no\r\n"
        "item1.X-ABLabel:_$!<Other>!$_\r\n"
        "EMAIL;type=INTERNET;type=HOME:kari@privat.no\r\n"
        "TEL;type=CELL;type=VOICE;type=pref:+47 900 11 222\r\n"
        "TEL;type=WORK;type=VOICE:75 50 12 34\r\n"
        "TEL;type=HOME;type=VOICE:75 52 00 11\r\n"
        "item2.URL;type=pref:https://kari.example.no\r\n"
        "NOTE:M\xC3\xB8ter p\xC3\xA5 tirsdager\\, helst f\xC3\xB8r lunsj.\\nHar hund\r\n"
        " \\; ring p\xC3\xA5 forh\xC3\xA5nd.\r\n"
        "END:VCARD\r\n");
    f.close();
    exchange_.show();
    prompter_->OpenFile(Path("telefon.vcf"));
    EXPECT_TRUE(exchange_.Import());
    // Where each part lands: the work mail goes to email and the home mail to home_email; CELL
    // goes to mobilephone, the work phone to internalphone and the home phone to homephone. The
    // URL becomes homepage, ORG's second part becomes department, and the escaped newline is
    // stored as CR LF.
    EXPECT_EQ(Row("1"), Utf8("Kari Ødegaard|Prosjektleder|Montasje|kari@bygg.no|kari@privat.no|"
                             "75 50 12 34|75 52 00 11|+47 900 11 222|https://kari.example.no|"
                             "Møter på tirsdager, helst før lunsj.\r\nHar hund; ring på forhånd.|"
                             "Bygg AS"));
    EXPECT_EQ(Scalar("SELECT companyid FROM contact"), std::to_string(bygg));

    // With the hotlist format chosen, "Importer" does nothing.
    exchange_.FileFormat()->setCurrentIndex(1);
    exchange_.ImportButton()->click();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM contact"), "1");
}

TEST_F(ContactExchangeWindowsTest, TheFormattingWindowsFromTheListsWithTheirEnablingRules) {
    // A double space and a lower-case "as" in the name, and hyphens in the phone, give the
    // formatting something to change.
    const int nordisk = AddCompany("nordisk  handel as", ", phone", ", '22-33-44-55'");
    AddContact("kari NORDMANN", QString::number(nordisk), ", mobilephone", ", '90011222'");
    ContactFormatForm contactFormat;
    CompanyFormatForm companyFormat;
    CompanyListForm companies;
    companies.show();
    companies.Command("Formatér firmaer")->trigger();
    ASSERT_TRUE(companyFormat.isVisible());
    EXPECT_EQ(companyFormat.windowTitle(), "Formater av firmainformasjon");
    // Box finds a check box by name; the RMdouble box exists only in the company window.
    EXPECT_NE(companyFormat.Box("RMdouble"), nullptr);
    EXPECT_EQ(contactFormat.Box("RMdouble"), nullptr);

    // The enabled state of five boxes as '1' and '0'. Checking FmtPhone disables RmHyp and
    // RmBlank. Checking RmHyp disables FmtPhone, and checking Add47 disables Rm47.
    const auto enabled = [&companyFormat] {
        QString out;
        for (const char* b : {"RmHyp", "RmBlank", "FmtPhone", "Add47", "Rm47"})
            out += companyFormat.Box(b)->isEnabled() ? '1' : '0';
        return out;
    };
    EXPECT_EQ(enabled(), "11111");
    companyFormat.Box("FmtPhone")->click();
    EXPECT_EQ(enabled(), "00111");
    companyFormat.Box("FmtPhone")->click();
    companyFormat.Box("RmHyp")->click();
    EXPECT_EQ(enabled(), "11011");
    companyFormat.Box("Add47")->click();
    EXPECT_EQ(enabled(), "11010");

    // RmHyp and Add47 are still checked from above. The run gives "nordisk handel AS" and "+47
    // 22334455": the double space is removed, "as" becomes "AS" and the rest of the name keeps its
    // lower case, the hyphens go and +47 is put in front.
    companyFormat.Box("FormatRealName")->click();
    companyFormat.Box("RMdouble")->click();
    companyFormat.FormatButton()->click();
    EXPECT_EQ(Messages(), QStringList{"Informasjon: Lest: 1, lagret: 1, avvist: 0"});
    EXPECT_EQ(ScalarText("SELECT CONCAT(companyname, '|', phone) FROM company"),
              "nordisk handel AS|+47 22334455");
    EXPECT_TRUE(companyFormat.FormatButton()->isVisible());
    // The open company row shows the formatted name without a manual refresh.
    EXPECT_EQ(dm_.CompanyTable().AsString("companyname"), "nordisk handel AS");

    list_.show();
    list_.Command("Formatér kontakter")->trigger();
    ASSERT_TRUE(contactFormat.isVisible());
    EXPECT_EQ(contactFormat.windowTitle(), "Formatering av kontaktinformasjon");
    // For contacts, FormatRealName turns "kari NORDMANN" into "Kari Nordmann", and FmtPhone groups
    // "90011222" as "900 11 222".
    contactFormat.Box("FormatRealName")->click();
    contactFormat.Box("FmtPhone")->click();
    prompter_->ClearEvents();
    contactFormat.FormatButton()->click();
    EXPECT_EQ(Messages(), QStringList{"Informasjon: Lest: 1, lagret: 1, avvist: 0"});
    EXPECT_EQ(ScalarText("SELECT CONCAT(realname, '|', mobilephone) FROM contact"),
              "Kari Nordmann|900 11 222");
    EXPECT_EQ(dm_.ContactQuery().AsString("realname"), "Kari Nordmann");
}

TEST_F(ContactExchangeWindowsTest, RenderTheImportExportAndFormattingWindows) {
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    exchange_.show();
    exchange_.CreateCompany()->setChecked(true);
    QApplication::processEvents();
    EXPECT_TRUE(exchange_.grab().save(folder + "/contacts-import-export.png"));
    // While a run works: the bar and "Avbryt".
    const RunProgress progress = exchange_.Progress()->Start();
    progress(400, 1000);
    exchange_.adjustSize();
    QApplication::processEvents();
    EXPECT_TRUE(exchange_.grab().save(folder + "/contacts-import-export-running.png"));
    exchange_.Progress()->Finish();

    CompanyFormatForm companyFormat;
    companyFormat.show();
    // A few boxes are checked so the picture shows checked boxes and the boxes they disable.
    for (const char* b : {"FormatRealName", "UpdatePostalcode", "FmtPhone", "Add47"})
        companyFormat.Box(b)->click();
    QApplication::processEvents();
    EXPECT_TRUE(companyFormat.grab().save(folder + "/companies-format.png"));
    ContactFormatForm contactFormat;
    contactFormat.show();
    QApplication::processEvents();
    EXPECT_TRUE(contactFormat.grab().save(folder + "/contacts-format.png"));
}

}  // namespace
