// The contact window through its own commands: saving and cancelling by the record's
// state, the caption, removing the company, the postal place rule, the mail and web
// buttons, the postal code window and moving between contacts.
#include <QAction>
#include <QToolButton>

#include <QDir>

#include "CrmWindowsFixture.h"
#include "MailAndWebRecorder.h"
#include "crm/ContactRules.h"
#include "crm/ui/ContactDataForm.h"
#include "data/DataModule.h"
#include "frame/WindowRegistry.h"
#include "mail/MailSettings.h"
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

// The first contact has work mail, home mail, a home page, a postal code and a city. The second
// has company 0 and none of these, for the cases where the buttons should open nothing.
class ContactDataFormTest : public CrmWindowsFixture {
  protected:
    void SetUp() override {
        bygg_ = AddCompany("Bygg & Betong AS");
        ror_ = AddCompany("Rør-Eksperten AS");
        kari_ = AddContact("Kari O'Hara", QString::number(bygg_),
                           ", email, home_email, homepage, postalcode, city",
                           ", 'kari@bygg.no', 'kari@privat.no', 'www.bygg.no', '0150', 'OSLO'");
        per_ = AddContact("Per Backe", "0");
        // The query must run before the form is shown; the form then opens on the first contact,
        // as the caption check shows.
        ASSERT_TRUE(RunContactQuery());
        data_.show();
    }
    // The enabled state of four commands, in fixed order, as a string of '1' and '0'. "0011" means
    // only new and delete are enabled, as when browsing; "1100" means only save and cancel are
    // enabled, as while editing.
    std::string States() {
        std::string s;
        for (const char* c : {"Lagre", "Avbryt", "Ny kontakt", "Slett"})
            s += data_.Command(c)->isEnabled() ? '1' : '0';
        return s;
    }
    DbLineEdit* Edit(const char* column) { return data_.Field<DbLineEdit>(column); }
    // IFNULL turns SQL NULL into the text 'NULL', so a NULL column can be told apart from an empty
    // one.
    QString Stored(const QString& column, int id) {
        return ScalarText("SELECT IFNULL(" + column +
                          ", 'NULL') FROM contact WHERE id=" + QString::number(id));
    }

    int bygg_ = 0;
    int ror_ = 0;
    int kari_ = 0;
    int per_ = 0;
    ContactDataForm data_;
};

TEST_F(ContactDataFormTest, SaveAndCancelFollowTheStateAndTheCaptionShowsTheId) {
    EXPECT_EQ(data_.windowTitle(), "Kontakt [" + QString::number(kari_) + "]");
    EXPECT_EQ(States(), "0011");
    // Both names return the same action object.
    EXPECT_EQ(data_.Command("Ny post"), data_.Command("Ny kontakt"));

    // The text holds an apostrophe, a backslash and a percent sign, so saving must carry them into
    // the database unchanged.
    ASSERT_TRUE(Edit("realname")->SetUserText("Kari O'Hara-Dahl \\ 100%"));
    ASSERT_TRUE(
        data_.Field<DbMemo>("object_text")->SetUserText("Ringer helst før 9.\nTlf. 'privat'"));
    EXPECT_EQ(States(), "1100");
    // Cancel puts the stored value back into the field and leaves the database as it was.
    data_.Command("Avbryt")->trigger();
    EXPECT_EQ(States(), "0011");
    EXPECT_EQ(Edit("realname")->text(), "Kari O'Hara");
    EXPECT_EQ(Stored("realname", kari_), "Kari O'Hara");

    ASSERT_TRUE(Edit("realname")->SetUserText("Kari O'Hara-Dahl \\ 100%"));
    ASSERT_TRUE(
        data_.Field<DbMemo>("object_text")->SetUserText("Ringer helst før 9.\nTlf. 'privat'"));
    data_.Command("Lagre")->trigger();
    EXPECT_EQ(States(), "0011");
    EXPECT_EQ(Stored("realname", kari_), "Kari O'Hara-Dahl \\ 100%");
    EXPECT_EQ(Stored("object_text", kari_), "Ringer helst før 9.\nTlf. 'privat'");

    // A new record has no id until it is saved, so the caption shows empty brackets; after the
    // save it shows the id that the database gave.
    data_.Command("Ny kontakt")->trigger();
    EXPECT_EQ(States(), "1100");
    EXPECT_EQ(data_.windowTitle(), "Kontakt []");
    ASSERT_TRUE(Edit("realname")->SetUserText("Nina Ny"));
    data_.Command("Lagre")->trigger();
    const QString id = ScalarText("SELECT id FROM contact WHERE realname='Nina Ny'");
    EXPECT_EQ(data_.windowTitle(), "Kontakt [" + id + "]");
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();

    // Qt::CTRL is a modifier; casting it to a key lets it be or'ed with a key for the sequences
    // below.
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
        // A QAction's shortcut only fires while the action is added to a widget, so each command
        // must also be among the form's own actions.
        EXPECT_TRUE(data_.actions().contains(data_.Command(k.command))) << k.command;
    }
}

TEST_F(ContactDataFormTest, TheCompanyIsChosenFromTheListAndXRemovesIt) {
    auto* company = data_.Field<DbLookupCombo>("companyid");
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(company->currentText(), "Bygg & Betong AS");
    // ChooseKey selects the company by its id, not by its text.
    ASSERT_TRUE(company->ChooseKey(QString::number(ror_)));
    data_.Command("Lagre")->trigger();
    EXPECT_EQ(Stored("companyid", kari_), QString::number(ror_));

    // Removing the company clears the combo (index -1) and puts the record into editing. The save
    // stores 0, not NULL.
    data_.findChild<QToolButton*>("removeCompany")->click();
    EXPECT_EQ(States(), "1100");
    EXPECT_EQ(company->currentIndex(), -1);
    data_.Command("Lagre")->trigger();
    EXPECT_EQ(Stored("companyid", kari_), "0");
}

TEST_F(ContactDataFormTest, LeavingAFourCharacterPostalCodeWritesThePlace) {
    // Register lines are tab-separated, with the code first and the place second.
    WritePostalRegister("0150\tOSLO\t0301\tOSLO\tG\n5003\tBERGEN\t1201\tBERGEN\tB\n");
    const struct {
        const char* code;
        const char* city;  // the place after leaving the field
    } cases[] = {
        {"5003", "BERGEN"},  {"500", "BERGEN"},  // three characters: unchanged
        {"50030", "BERGEN"},                     // five: unchanged
        {"9998", ""},                            // not in the register: an empty place
        {"0150", "OSLO"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Edit("postalcode")->SetUserText(c.code)) << c.code;
        emit Edit("postalcode")->editingFinished();
        EXPECT_EQ(Edit("city")->text(), c.city) << c.code;
        // Each case is saved, so the stored city follows the field from case to case.
        data_.Command("Lagre")->trigger();
        EXPECT_EQ(Stored("city", kari_), c.city) << c.code;
    }
    // Leaving the field without editing changes nothing.
    Exec("UPDATE contact SET city='Annet' WHERE id=" + QString::number(kari_));
    ASSERT_TRUE(dm_.ContactQuery().Refresh());
    emit Edit("postalcode")->editingFinished();
    EXPECT_EQ(Edit("city")->text(), "Annet");
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

// No register is written here, so the lookup has no file. The city keeps the value it had at the
// start, and two lookups give a single message that names the file.
TEST_F(ContactDataFormTest, AMissingRegisterLeavesThePlaceAndSaysSoOnce) {
    for (const char* code : {"5003", "0150"}) {
        ASSERT_TRUE(Edit("postalcode")->SetUserText(code));
        emit Edit("postalcode")->editingFinished();
        EXPECT_EQ(Edit("city")->text(), "OSLO") << code;
    }
    data_.Command("Lagre")->trigger();
    EXPECT_EQ(Stored("city", kari_), "OSLO");
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains("postnummer.txt")) << Messages()[0].toStdString();
}

TEST_F(ContactDataFormTest, TheButtonsBesideTheFieldsOpenMailWebAndThePostalWindow) {
    // Each message goes through the one way to send mail (no subject, text or attachment), the
    // home page through the user's choice of browser.
    testsupport::MailAndWebRecorder reached;
    data_.findChild<QToolButton*>("mailWork")->click();
    data_.findChild<QToolButton*>("mailHome")->click();
    // The home page button has no object name; it is found as the tool button in the home page
    // field's parent.
    data_.Field<DbLineEdit>("homepage")->parentWidget()->findChild<QToolButton*>()->click();
    EXPECT_EQ(reached.Mails(), (QStringList{"kari@bygg.no|||", "kari@privat.no|||"}));
    EXPECT_EQ(reached.Addresses(), QStringList{"www.bygg.no"});

    QStringList shown;
    RegisterWindow("PostnummerForm", this, [&](const QString& code) { shown << code; });
    data_.findChild<QToolButton*>("postalLookup")->click();
    UnregisterWindow("PostnummerForm", this);
    EXPECT_EQ(shown, QStringList{"0150"});

    // A contact without addresses opens nothing.
    data_.Command("Neste post")->trigger();
    EXPECT_EQ(Edit("realname")->text(), "Per Backe");
    reached.Clear();
    data_.findChild<QToolButton*>("mailWork")->click();
    data_.Field<DbLineEdit>("homepage")->parentWidget()->findChild<QToolButton*>()->click();
    EXPECT_TRUE(reached.Mails().isEmpty());
    EXPECT_TRUE(reached.Addresses().isEmpty());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

// The user's mail program that is not on the machine: the button says so, naming the program
// and why, instead of doing nothing.
TEST_F(ContactDataFormTest, AMailProgramThatCannotStartSaysSo) {
    // PATH points to an empty folder, so no program can be found. A named program reports the
    // command it looked for, and an empty program name falls back to the desktop's mailto
    // handling.
    const QString emptyBin = home_.Path("tom-bin");
    QDir().mkpath(emptyBin);
    home_.Set("PATH", emptyBin);
    struct Case {
        const char* program;
        const char* said;
    };
    const Case cases[] = {
        {"Thunderbird",
         "FEIL: Kan ikke starte e-postprogrammet Thunderbird: finner ikke programmet thunderbird"},
        {"Lotus Notes",
         "FEIL: Kan ikke starte e-postprogrammet Lotus Notes: finner ikke programmet notes"},
        {"",
         "FEIL: Kan ikke starte e-postprogrammet (systemets standard): skrivebordet kunne "
         "ikke åpne mailto-adressen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        mail::MailSettings settings = mail::ReadMailSettings(ctx_.config());
        settings.externalProgram = true;
        settings.mailProgram = QString::fromUtf8(c.program);
        mail::WriteMailSettings(ctx_.config(), settings);
        // The events are cleared so Messages holds only what this click said.
        prompter_->ClearEvents();
        data_.findChild<QToolButton*>("mailWork")->click();
        EXPECT_EQ(Messages(), QStringList{QString::fromUtf8(c.said)});
        // The same text must also reach the log.
        EXPECT_TRUE(LogMentions(QString::fromUtf8(c.said)));
    }
}

TEST_F(ContactDataFormTest, MovingSavesFirstAndTheSliderLevelIsKept) {
    // The phone number is left unsaved. Moving to the next contact must save it first, as the
    // stored value shows.
    ASSERT_TRUE(Edit("mobilephone")->SetUserText("911 22 333"));
    data_.Command("Neste post")->trigger();
    EXPECT_EQ(Stored("mobilephone", kari_), "911 22 333");
    EXPECT_EQ(data_.windowTitle(), "Kontakt [" + QString::number(per_) + "]");
    data_.Command("Forrige post")->trigger();
    EXPECT_EQ(Edit("realname")->text(), "Kari O'Hara");

    data_.detailSlider()->SetLevel(2);
    // Diverse reports the slider level as text.
    EXPECT_EQ(data_.Diverse(), "2");
    EXPECT_TRUE(data_.Field<DbMemo>("object_text")->isVisible());
    data_.detailSlider()->SetLevel(0);
    // Level 0 hides the city but keeps the mobile phone visible.
    EXPECT_FALSE(Edit("city")->isVisible());
    EXPECT_TRUE(Edit("mobilephone")->isVisible());
    // Shown by name on the current row.
    data_.close();
    // Showing by name reuses the existing data_ window on the current row.
    ASSERT_TRUE(ShowWindow("ContactDataForm"));
    EXPECT_TRUE(data_.isVisible());
}

}  // namespace
