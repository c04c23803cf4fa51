// The company window through its own commands: saving and cancelling by the record's state,
// the caption, a new company, the slider kept with the position, the postal place rule, the
// contacts following the company, the drop-downs and check boxes, the buttons beside the
// fields, the folder commands and the settings file.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include "CrmWindowsFixture.h"
#include "MailAndWebRecorder.h"
#include "crm/ContactRules.h"
#include "crm/ui/CompanyDataForm.h"
#include "data/DataModule.h"
#include "frame/WindowRegistry.h"
#include "ui/DbCheckBox.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbMemo.h"
#include "ui/DetailSlider.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace schema;
using namespace data;
using namespace crm;
using namespace crm_ui;

namespace {

// Each test starts with the company window shown on bygg_, which carries mail, home page, postal
// code, folder and settings text; ror_ has only a name. Both companies have contacts and two users
// exist. Opening a target through the shell is recorded in opened_ and not carried out.
class CompanyDataFormTest : public CrmWindowsFixture {
  protected:
    void SetUp() override {
        // The settings text uses backslash escapes inside the SQL literal, which the server turns
        // into CR LF, so the stored settings hold CR LF line breaks.
        bygg_ = AddCompany(
            "Bygg & Betong AS",
            ", email, homepage, postalcode, city, companyfolder, customer, tax, inifile",
            ", 'post@bygg.no', 'www.bygg.no', '2000', 'LILLESTRØM', '/srv/firma/bygg/', 1, 1, "
            "'[STANDARD]\\r\\nPostfilServer=http://nedlasting.example.no\\r\\n'");
        ror_ = AddCompany("Rør-Eksperten AS");
        // Apostrophes in a contact name and a user name check quoting through the lookups.
        kari_ = AddContact("Kari O'Hara", bygg_);
        AddContact("Per Backe", bygg_);
        ola_ = AddContact("Ola Rør", ror_);
        kn_ = AddUser("KN", "Kari Nordmann");
        AddUser("OB", "Ola O'Brien");
        // Returning true reports the open as done, so recorded targets raise no error message.
        data_.SetShellOpener([this](const QString& target) {
            opened_ << target;
            return true;
        });
        ASSERT_TRUE(dm_.OpenTableWithRights(dm_.CompanyTable(), false, false));
        ASSERT_TRUE(dm_.CompanyTable().Locate("id", bygg_));
        // The window must be shown for the visibility checks on fields and buttons to mean
        // anything.
        data_.show();
    }
    // There is one character per command, in the order Lagre, Avbryt, Nytt firma, Slett, with '1'
    // for enabled. "0011" is the browsing state and "1100" the editing state.
    std::string States() {
        std::string s;
        for (const char* c : {"Lagre", "Avbryt", "Nytt firma", "Slett"})
            s += data_.Command(c)->isEnabled() ? '1' : '0';
        return s;
    }
    DbLineEdit* Edit(const char* column) { return data_.Field<DbLineEdit>(column); }
    // When the command is missing, the ASSERT ends only this helper, not the test.
    void Run(const char* command) {
        QAction* a = data_.Command(QString::fromUtf8(command));
        ASSERT_NE(a, nullptr) << command;
        a->trigger();
    }

    int bygg_ = 0;
    int ror_ = 0;
    int kari_ = 0;
    int ola_ = 0;
    int kn_ = 0;
    QStringList opened_;
    CompanyDataForm data_;
};

TEST_F(CompanyDataFormTest, SaveAndCancelFollowTheStateAndTheCaptionShowsTheId) {
    // The caption carries the id of the current company in brackets.
    EXPECT_EQ(data_.windowTitle(), "Firmadata [" + QString::number(bygg_) + "]");
    EXPECT_EQ(States(), "0011");
    // Ny post and Nytt firma are one action, so either name reaches the same command.
    EXPECT_EQ(data_.Command("Ny post"), data_.Command("Nytt firma"));

    // The name holds an ampersand, an apostrophe, a backslash and a percent sign, and each must
    // survive quoting on the way to the database.
    ASSERT_TRUE(Edit("companyname")->SetUserText("Bygg & Betong O'Hara \\ 100% AS"));
    ASSERT_TRUE(
        data_.Field<DbMemo>("object_text")->SetUserText("Ringer helst før 9.\nPris 'netto'"));
    // Typing in a field puts the record in edit state. That enables Lagre and Avbryt and disables
    // Nytt firma and Slett.
    EXPECT_EQ(States(), "1100");
    Run("Avbryt");
    EXPECT_EQ(States(), "0011");
    // Avbryt restores the shown text, and the database was never written.
    EXPECT_EQ(Edit("companyname")->text(), "Bygg & Betong AS");
    EXPECT_EQ(Stored("companyname", bygg_), "Bygg & Betong AS");

    ASSERT_TRUE(Edit("companyname")->SetUserText("Bygg & Betong O'Hara \\ 100% AS"));
    ASSERT_TRUE(
        data_.Field<DbMemo>("object_text")->SetUserText("Ringer helst før 9.\nPris 'netto'"));
    Run("Lagre");
    EXPECT_EQ(States(), "0011");
    EXPECT_EQ(Stored("companyname", bygg_), "Bygg & Betong O'Hara \\ 100% AS");
    // The stored memo keeps its line break and its quotes.
    EXPECT_EQ(Stored("object_text", bygg_), "Ringer helst før 9.\nPris 'netto'");
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();

    // Qt::CTRL is cast to a key so it can be combined with the key in a sequence.
    const Qt::Key ctrl = Qt::Key(Qt::CTRL);
    const struct {
        const char* command;
        QKeySequence key;
    } keys[] = {
        {"Lagre", QKeySequence(ctrl | Qt::Key_S)},
        {"Avbryt", QKeySequence(ctrl | Qt::Key_Z)},
        {"Ny post", QKeySequence(ctrl | Qt::Key_N)},
        {"Forrige post", QKeySequence(Qt::Key_PageUp)},
        {"Neste post", QKeySequence(Qt::Key_PageDown)},
        {"Hovedmeny", QKeySequence(Qt::Key_F10)},
    };
    for (const auto& k : keys) {
        ASSERT_NE(data_.Command(k.command), nullptr) << k.command;
        EXPECT_EQ(data_.Command(k.command)->shortcut(), k.key) << k.command;
        // A shortcut fires only for an action added to a widget, so each command must be among the
        // window's actions.
        EXPECT_TRUE(data_.actions().contains(data_.Command(k.command))) << k.command;
    }
}

TEST_F(CompanyDataFormTest, ANewCompanyReachesTheDatabaseWithTheUserAndGroup) {
    Run("Nytt firma");
    EXPECT_EQ(States(), "1100");
    // The new row is unsaved and has no id yet, so the brackets stay empty.
    EXPECT_EQ(data_.windowTitle(), "Firmadata []");
    ASSERT_TRUE(Edit("companyname")->SetUserText("Fjord Rør AS"));
    ASSERT_TRUE(Edit("phone")->SetUserText("55 12 34 56"));
    Run("Lagre");
    const QString id = ScalarText("SELECT id FROM company WHERE companyname='Fjord Rør AS'");
    ASSERT_FALSE(id.isEmpty());
    // The saved row carries the user, the group and rwx_all set on insert, next to the typed phone
    // number.
    EXPECT_EQ(
        ScalarText(
            "SELECT CONCAT(user, '/', usergroup, '/', rwx_all, '/', phone) FROM company WHERE id=" +
            id),
        "3/2/0/55 12 34 56");
    // After saving, the caption shows the new id.
    EXPECT_EQ(data_.windowTitle(), "Firmadata [" + id + "]");
    EXPECT_EQ(States(), "0011");

    // A name the latin1 column cannot hold: the server's refusal is shown and the edit stays.
    Run("Ny post");
    // The emoji cannot be stored in a latin1 column, so the server refuses the insert.
    ASSERT_TRUE(Edit("companyname")->SetUserText("Smil 😀 AS"));
    Run("Lagre");
    // There are still three rows: the two from SetUp and the one saved above. So the refused row
    // never arrived.
    EXPECT_EQ(ScalarText("SELECT COUNT(*) FROM company"), "3");
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith("FEIL: ")) << Messages()[0].toStdString();
    // The form stays in edit state with the typed text, so nothing the user entered is lost.
    EXPECT_EQ(States(), "1100");
    EXPECT_EQ(Edit("companyname")->text(), "Smil 😀 AS");
    Run("Avbryt");
}

TEST_F(CompanyDataFormTest, TheSliderOpensThePanelsAndItsLevelIsKeptWithThePosition) {
    // Level 0 shows only the basic fields. Level 1 adds extended fields such as custno and
    // customer, and level 2 also shows the notes memo.
    const struct {
        int level;
        bool extended;
        bool notes;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const auto& c : cases) {
        data_.detailSlider()->SetLevel(c.level);
        EXPECT_TRUE(Edit("companyname")->isVisible()) << c.level;
        EXPECT_TRUE(Edit("phone")->isVisible()) << c.level;
        EXPECT_EQ(Edit("custno")->isVisible(), c.extended) << c.level;
        EXPECT_EQ(data_.Field<DbCheckBox>("customer")->isVisible(), c.extended) << c.level;
        EXPECT_EQ(data_.Field<DbMemo>("object_text")->isVisible(), c.notes) << c.level;
    }
    // Closing stores the last level set, 2, under the window's name.
    data_.close();
    EXPECT_EQ(StoredWindowValue("CompanyDataForm", "Diverse"), "2");
    // A second form reads the stored level back, so the notes are visible as soon as it is shown.
    CompanyDataForm again;
    again.show();
    EXPECT_EQ(again.detailSlider()->Level(), 2);
    EXPECT_TRUE(again.Field<DbMemo>("object_text")->isVisible());
}

TEST_F(CompanyDataFormTest, LeavingAFourCharacterPostalCodeWritesThePlace) {
    WritePostalRegister("0150\tOSLO\t0301\tOSLO\tG\n5003\tBERGEN\t1201\tBERGEN\tB\n");
    // Cases run in order and each is saved, so a code that is not looked up keeps the place from
    // the case before. Here 015 and 01500 keep BERGEN from 5003.
    const struct {
        const char* code;
        const char* city;  // the place after leaving the field
    } cases[] = {
        {"5003", "BERGEN"},  {"015", "BERGEN"},  // three characters: unchanged
        {"01500", "BERGEN"},                     // five: unchanged
        {"9998", ""},                            // not in the register: an empty place
        {"0150", "OSLO"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Edit("postalcode")->SetUserText(c.code)) << c.code;
        // Emitting editingFinished plays the user leaving the field, which is when the place is
        // written.
        emit Edit("postalcode")->editingFinished();
        // 9998 is absent from the register, so the place is emptied rather than kept.
        EXPECT_EQ(Edit("city")->text(), c.city) << c.code;
        Run("Lagre");
        // The place and the code are saved exactly as shown, including codes that were not looked
        // up.
        EXPECT_EQ(Stored("city", bygg_), c.city) << c.code;
        EXPECT_EQ(Stored("postalcode", bygg_), c.code) << c.code;
    }
    // Leaving the field without editing changes nothing.
    Exec("UPDATE company SET city='Annet' WHERE id=" + QString::number(bygg_));
    // The table is refreshed so the form shows the value changed behind its back.
    ASSERT_TRUE(dm_.CompanyTable().Refresh());
    // Leaving the field without typing does not look up the code, so the changed place stays.
    emit Edit("postalcode")->editingFinished();
    EXPECT_EQ(Edit("city")->text(), "Annet");
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

// No register file is written in this test, so every lookup finds it missing.
TEST_F(CompanyDataFormTest, AMissingRegisterLeavesThePlaceAndSaysSoOnce) {
    for (const char* code : {"5003", "0150"}) {
        ASSERT_TRUE(Edit("postalcode")->SetUserText(code));
        emit Edit("postalcode")->editingFinished();
        // Without a register the place keeps its old value rather than being emptied.
        EXPECT_EQ(Edit("city")->text(), "LILLESTRØM") << code;
    }
    Run("Lagre");
    EXPECT_EQ(Stored("city", bygg_), "LILLESTRØM");
    EXPECT_EQ(Stored("postalcode", bygg_), "0150");
    // Two lookups give one message, which names the missing file.
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains("postnummer.txt")) << Messages()[0].toStdString();
}

TEST_F(CompanyDataFormTest, TheContactsFollowTheCompanyShown) {
    EXPECT_EQ(crm_.ContactCondition(), "companyid=" + QString::number(bygg_));
    EXPECT_EQ(Column(dm_.ContactQuery(), "realname"), (QStringList{"Kari O'Hara", "Per Backe"}));
    auto* contact = data_.Field<DbLookupCombo>("defaultcontact");
    ASSERT_NE(contact, nullptr);
    // The default contact list offers only the company's two contacts.
    EXPECT_EQ(contact->count(), 2);
    ASSERT_TRUE(contact->ChooseKey(QString::number(kari_)));
    // The mycontact list offers users and shows their initials.
    auto* ours = data_.Field<DbLookupCombo>("mycontact");
    ASSERT_NE(ours, nullptr);
    ASSERT_TRUE(ours->ChooseKey(QString::number(kn_)));
    EXPECT_EQ(ours->currentText(), "KN");
    Run("Lagre");
    EXPECT_EQ(Stored("defaultcontact", bygg_), QString::number(kari_));
    EXPECT_EQ(Stored("mycontact", bygg_), QString::number(kn_));

    // Moving on (PgDn) takes the contacts along; so does the navigator.
    Run("Neste post");
    EXPECT_EQ(data_.windowTitle(), "Firmadata [" + QString::number(ror_) + "]");
    EXPECT_EQ(crm_.ContactCondition(), "companyid=" + QString::number(ror_));
    EXPECT_EQ(Column(dm_.ContactQuery(), "realname"), QStringList{"Ola Rør"});
    // ror_ has default contact 0, which matches no contact, so nothing is selected.
    EXPECT_EQ(contact->currentIndex(), -1);  // no default contact (0)
    Run("Forrige post");
    EXPECT_EQ(crm_.ContactCondition(), "companyid=" + QString::number(bygg_));
    // Going back selects the saved default contact again.
    EXPECT_EQ(contact->currentText(), "Kari O'Hara");

    // Not while a contact is being typed in the contact window: that edit is kept.
    Query& contacts = dm_.ContactQuery();
    // A contact row is put in edit state, as the contact window would do.
    ASSERT_TRUE(contacts.Locate("id", kari_));
    ASSERT_TRUE(contacts.Edit());
    ASSERT_TRUE(contacts.SetString("mobilephone", "900 11 222"));
    // Moving on while a contact is edited does not refilter the contact query, which would drop
    // the typed value.
    Run("Neste post");
    EXPECT_EQ(contacts.State(), DatasetState::Edit);
    EXPECT_EQ(contacts.AsString("mobilephone"), "900 11 222");
    // Once the contact is posted, moving between companies refilters again.
    ASSERT_TRUE(contacts.Post());
    Run("Forrige post");
    Run("Neste post");
    EXPECT_EQ(crm_.ContactCondition(), "companyid=" + QString::number(ror_));
    Run("Forrige post");
    // The typed mobile number reached the database through the contact query's own Post.
    EXPECT_EQ(ScalarText("SELECT mobilephone FROM contact WHERE id=" + QString::number(kari_)),
              "900 11 222");

    // Not while inserting: a new company has no contacts yet.
    Run("Ny post");
    // While a company is being inserted, the filter stays on the company shown before Ny post.
    EXPECT_EQ(crm_.ContactCondition(), "companyid=" + QString::number(bygg_));
    Run("Avbryt");

    // "Kontakter": the company's contacts, new ones tied to it (the list comes later here).
    ASSERT_TRUE(dm_.CompanyTable().Locate("id", ror_));
    // Kontakter ties new contacts to the shown company and filters the contact query to it.
    Run("Kontakter");
    EXPECT_EQ(crm_.NewContactCompanyId(), ror_);
    EXPECT_EQ(crm_.ContactCondition(), "companyid=" + QString::number(ror_));
}

TEST_F(CompanyDataFormTest, TheCheckBoxesWriteOneAndZero) {
    const char* columns[] = {"customer", "vendor", "equipvendor", "blacklisted", "partner", "tax"};
    QStringList texts;
    for (const char* column : columns) {
        auto* box = data_.Field<DbCheckBox>(column);
        ASSERT_NE(box, nullptr) << column;
        texts << box->text();
        // Each click flips its box. bygg_ was saved with customer and tax set, so those become 0
        // and the other four become 1, giving "0,1,1,1,1,0".
        box->click();
    }
    EXPECT_EQ(texts, (QStringList{"Kunde", "Leverandør", "UtstyrLeverandør", "Svartelistet",
                                  "Avtale eller partner", "Momspliktig"}));
    Run("Lagre");
    EXPECT_EQ(ScalarText(
                  "SELECT CONCAT_WS(',', customer, vendor, equipvendor, blacklisted, partner, tax) "
                  "FROM company WHERE id=" +
                  QString::number(bygg_)),
              "0,1,1,1,1,0");
    // custno holds at most eight characters.
    EXPECT_EQ(Edit("custno")->maxLength(), 8);
}

TEST_F(CompanyDataFormTest, TheButtonsBesideTheFieldsOpenMailWebThePostalAndTheContactWindow) {
    // The message goes through the one way to send mail, the address through the user's
    // choice of browser; the desktop gets neither.
    testsupport::MailAndWebRecorder reached;
    // The recorder takes both clicks, so no mail program or browser starts.
    data_.findChild<QToolButton*>("mailTo")->click();
    data_.findChild<QToolButton*>("openHomepage")->click();
    // Only the company's mail address is filled in; the rest of the recorded entry is empty.
    EXPECT_EQ(reached.Mails(), QStringList{"post@bygg.no|||"});
    EXPECT_EQ(reached.Addresses(), QStringList{"www.bygg.no"});
    // Neither button goes through the shell opener.
    EXPECT_TRUE(opened_.isEmpty()) << opened_.join(" ").toStdString();

    QStringList shown;
    // Handlers registered by window name catch each open request and record it. The postal window
    // gets the company's postal code, 2000.
    RegisterWindow("PostnummerForm", this,
                   [&](const QString& code) { shown << "postnummer " + code; });
    RegisterWindow("ContactDataForm", this, [&](const QString&) { shown << "kontakt"; });
    data_.findChild<QToolButton*>("postalLookup")->click();
    data_.findChild<QToolButton*>("companyContact")->click();
    // The handlers are removed before the checks, so a failing check leaves no handler pointing
    // into this test.
    UnregisterWindow("PostnummerForm", this);
    UnregisterWindow("ContactDataForm", this);
    EXPECT_EQ(shown, (QStringList{"postnummer 2000", "kontakt"}));
    // The contact button ties new contacts to the shown company.
    EXPECT_EQ(crm_.NewContactCompanyId(), bygg_);

    // A company without addresses opens nothing.
    Run("Neste post");
    // Clearing the recorder keeps only the clicks made on ror_.
    reached.Clear();
    data_.findChild<QToolButton*>("mailTo")->click();
    data_.findChild<QToolButton*>("openHomepage")->click();
    // ror_ has no mail address or home page, so neither button reaches the recorder and no message
    // is shown.
    EXPECT_TRUE(reached.Mails().isEmpty());
    EXPECT_TRUE(reached.Addresses().isEmpty());
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

// The folder field is written by every company writer: only an existing folder is opened,
// never a program or a missing path.
TEST_F(CompanyDataFormTest, TheFolderIsOpenedOnlyWhenItIsAFolderAndChosenWithTheFolderDialog) {
    Run("Åpne lokal mappe");  // "/srv/firma/bygg/" does not exist here
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(Messages(), QStringList{"FEIL: Finner ikke mappen /srv/firma/bygg/"});

    prompter_->ClearEvents();
    // An empty answer scripts the folder dialog as cancelled.
    prompter_->Folder("");  // cancelled
    Run("Sett inn mappeplasering");
    // A cancelled folder dialog leaves the record out of edit state.
    EXPECT_EQ(States(), "0011");
    QTemporaryDir folder;
    // The chosen folder has a blank in its name and a trailing slash, and both are stored
    // unchanged.
    const QString chosen = folder.path() + "/bygg og betong/";
    ASSERT_TRUE(QDir().mkpath(chosen));
    prompter_->Folder(chosen);
    Run("Sett inn mappeplasering");
    Run("Lagre");
    EXPECT_EQ(Stored("companyfolder", bygg_), chosen);
    // There are two events, one per folder dialog, including the cancelled one.
    ASSERT_EQ(prompter_->events().size(), 2);
    EXPECT_EQ(prompter_->events()[0].caption, "Valg mappe");
    // The dialog starts at the folder stored in the field.
    EXPECT_EQ(prompter_->events()[0].text, "/srv/firma/bygg/");
    Run("Åpne lokal mappe");
    Run("Åpne mappen i nettleser");
    // Both folder commands hand the same folder to the shell opener.
    EXPECT_EQ(opened_, (QStringList{chosen, chosen}));

    // A program file in the field (as a colleague may write it) is refused.
    prompter_->ClearEvents();
    opened_.clear();
    // An executable script in the field must not reach the shell opener.
    const QString program = folder.path() + "/start.sh";
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n");
    script.close();
    // With execute permission the file is a program, not a folder.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(Edit("companyfolder")->SetUserText(program));
    Run("Lagre");
    Run("Åpne lokal mappe");
    EXPECT_TRUE(opened_.isEmpty());
    // The refusal reads the same as for a missing folder.
    EXPECT_EQ(Messages(), QStringList{"FEIL: Finner ikke mappen " + program});
}

// The home page button opens only web and mail addresses: a path, a "file:" address or another
// scheme is refused and reaches no browser.
TEST_F(CompanyDataFormTest, TheHomePageButtonOpensOnlyWebAddresses) {
    testsupport::MailAndWebRecorder reached;
    // refusedAs holds the address as the refusal reports it; a bare path is reported as a file:
    // address.
    const struct {
        QString homepage;
        QString refusedAs;  // empty: opened
    } cases[] = {
        {"www.bygg.no", ""},
        {"https://bygg.no/om", ""},
        {"mailto:post@bygg.no", ""},
        {"file:///usr/bin/xterm", "file:///usr/bin/xterm"},
        {"/usr/bin/xterm", "file:///usr/bin/xterm"},
        {"smb://server/del", "smb://server/del"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.homepage.toStdString());
        // Prompter events and recorded addresses are cleared, so each case sees only its own
        // message and address.
        prompter_->ClearEvents();
        reached.Clear();
        ASSERT_TRUE(Edit("homepage")->SetUserText(c.homepage));
        data_.findChild<QToolButton*>("openHomepage")->click();
        if (!c.refusedAs.isEmpty()) {
            EXPECT_TRUE(reached.Addresses().isEmpty());
            EXPECT_EQ(Messages(), QStringList{"FEIL: Kan ikke åpne " + c.refusedAs +
                                              ": bare adresser som begynner med http://, "
                                              "https:// eller mailto: åpnes."});
        } else {
            EXPECT_EQ(reached.Addresses(), QStringList{c.homepage});
            EXPECT_TRUE(Messages().isEmpty());
        }
    }
    // No case, whether opened or refused, goes through the shell opener.
    EXPECT_TRUE(opened_.isEmpty());
}

TEST_F(CompanyDataFormTest, TheIniButtonShowsTheOwnCompanysSettingsToAnAdministrator) {
    // The button needs A on users, and the logged-on company must be the one shown; without either
    // it is hidden.
    const struct {
        QString rights;
        int ownCompany;
        bool shown;
    } cases[] = {
        {"users=RWA;company=RW", bygg_, true},
        {"users=RW;company=RW", bygg_, false},
        {"users=RWA;company=RW", ror_, false},
    };
    for (const auto& c : cases) {
        // The window is closed and shown again for each case, so it is shown under the new rights
        // and company.
        data_.close();
        SetRights(c.rights);
        ctx_.logon().CurrentCompanyId = c.ownCompany;
        data_.show();
        EXPECT_EQ(data_.IniButton()->isVisible(), c.shown)
            << c.rights.toStdString() << " " << c.ownCompany;
    }
    data_.close();
    SetRights("users=RWA;company=RW");
    ctx_.logon().CurrentCompanyId = bygg_;
    data_.show();
    data_.IniButton()->click();
    ASSERT_NE(data_.IniWindow(), nullptr);
    EXPECT_TRUE(data_.IniWindow()->isVisible());
    EXPECT_EQ(data_.IniWindow()->windowTitle(), "sevrante.ini");
    auto* memo = data_.IniWindow()->findChild<DbMemo*>("inifile");
    ASSERT_NE(memo, nullptr);
    // The memo shows the lines (a line break is a line break, CR LF or LF).
    EXPECT_EQ(memo->toPlainText().split('\n'),
              (QStringList{"[STANDARD]", "PostfilServer=http://nedlasting.example.no", ""}));
    // Showing the settings window does not put the record into edit state.
    EXPECT_EQ(States(), "0011");  // showing it changes nothing
    ASSERT_TRUE(memo->SetUserText("[STANDARD]\nPostfilServer=\n"));
    Run("Lagre");
    // The edited text is saved with LF breaks, as typed.
    EXPECT_EQ(Stored("inifile", bygg_), "[STANDARD]\nPostfilServer=\n");
    // Moving to another company hides the button.
    Run("Neste post");
    // ror_ is not the logged-on company, so the button is hidden there.
    EXPECT_FALSE(data_.IniButton()->isVisible());
}

}  // namespace
