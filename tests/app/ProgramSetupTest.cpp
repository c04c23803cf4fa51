// The program setup dialog: what it shows of each kind of key, what its buttons write (and
// leave alone), the standard-text files, the working day's question on closing, the font
// dialog, the language file, and pictures of every page.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <map>

#include "../frame/TempHome.h"
#include "AppTestSupport.h"
#include "app/ui/ProgramSetupForm.h"
#include "print/PrintEngine.h"
#include "print/PrintRun.h"

using namespace frame;
using namespace print;
using namespace app_ui;

namespace {

// Section of the company ini that holds every key these tests write and read. Key, HasKey and
// Standard all look only in this section.
const QString kStandard = QStringLiteral("STANDARD");
// The exact prompt expected when the window is closed without a working-day start. The tests
// compare it with the text of the prompter's last event.
const QString kWorkQuestion = QStringLiteral("Arbeidstid er ikke innlagt, legge det inn nå ?");

// Two system printers; the list the dialog shows is theirs and then "PDF".
class TwoPrinters : public PrinterSystem {
  public:
    // The dialog's printer list is these two names followed by "PDF". So Skriver_Index 1 selects
    // "Lager" and 2 selects "PDF".
    QStringList Names() const override { return {"Kontor", "Lager"}; }
    QString DefaultName() const override { return "Kontor"; }
    // These tests never print, so the dialog always reports no choice and Open never gives a
    // target.
    bool Dialog(PrinterChoice&) override { return false; }
    std::unique_ptr<PrintTarget> Open(const PrinterChoice&) override { return nullptr; }
};

// Listed as a base before AppTest, so the temporary home is built before AppTest's constructor
// runs and destroyed after its destructor.
struct ProgramSetupHome {
    TempHome home_;
};

class ProgramSetupTest : protected ProgramSetupHome, public AppTest {
  protected:
    // Opens the company ini found in the temporary work folder, so SetCompanyKey and Key act on
    // it. Then it installs the two-printer system and resets the print engine, so each test starts
    // from the engine's reset state.
    ProgramSetupTest() {
        ctx_.config().OpenCompanyIni(ctx_.config().FindCompanyIni(home_.WorkDir()));
        SetPrinterSystem(std::make_unique<TwoPrinters>());
        PrintEngine::Reset();
    }
    // Removes the fake printer system so it does not outlive the fixture.
    ~ProgramSetupTest() override { SetPrinterSystem(nullptr); }

    QString Key(const QString& key) const { return ctx_.config().ReadKey(kStandard, key); }
    // Asks the config file itself whether the key is present, instead of reading a value.
    bool HasKey(const QString& key) const {
        return ctx_.config().ConfigFile().HasKey(kStandard, key);
    }
    // Every key of section "STANDARD" with its value.
    std::map<QString, QString> Standard() const {
        // A snapshot of every key in the section. Comparing two snapshots shows any key that was
        // added, removed or changed between them.
        std::map<QString, QString> keys;
        for (const QString& key : ctx_.config().ConfigFile().Keys(kStandard)) keys[key] = Key(key);
        return keys;
    }
    // The path is built by plain concatenation with the ini folder, the same way the expected
    // language-file path is built below.
    QString TextFile(const QString& name) const { return ctx_.config().IniFolder() + name; }

    template <class Widget>
    static Widget* Field(const ProgramSetupForm& form, const QString& key) {
        // Looks up the widget bound to a config key. A missing widget records a non-fatal failure
        // that names the key.
        Widget* widget = form.Field<Widget>(key);
        EXPECT_NE(widget, nullptr) << key.toStdString();
        return widget;
    }
    static QString Page(const ProgramSetupForm& form, int index) {
        // The tab caption keeps its '&' mnemonic, so comparisons use captions such as "Arbei&d".
        return form.Pages()->tabText(index);
    }
};

// Stores one value of every kind the dialog edits, several in older or odd forms, then checks how
// each widget shows them.
TEST_F(ProgramSetupTest, ShowsItsPagesAndEveryKindOfValue) {
    for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{
             {"Firma_Navn", "Bygg & Betong AS"},
             {"Firma_PostNr", "0150"},
             {"Avdeling3", "Montasje"},
             {"Arbeid_Sykelønnskonto", "5000"},
             {"Arbeid_ArbeidstidStart", "7:30"},
             {"Arbeid_PauseTid2", "11:30:00"},
             {"Arbeid_PauseLengd2", "30"},
             {"Arbeid_BorteProsent", "JA"},
             {"Arbeid_Bortetillegg", "12"},
             {"PosteringKontoInnkjøp", "2400"},
             {"FakturaDager", "21 dager"},
             {"SpørEtterGebyr", "1"},
             {"KroneAvrunding", "true"},
             {"Skriver_VisDialog", "2"},  // only 1 checks a 1/0 box
             {"Skriver_Index", "1"},
             {"Skriver_ToppMarg", "abc"},
             {"Skriver_HeaderFont", "Garamond"},
         })
        SetCompanyKey(key, value);

    ProgramSetupForm form;
    form.show();
    // The window title is fixed text in the form.
    EXPECT_EQ(form.windowTitle(), "Oppsett Varlokken SQL versjon 6.12-732 08.10.2012 (init 5.54)");
    QStringList pages;
    // Tab captions in their order on the page widget.
    for (int i = 0; i < form.Pages()->count(); ++i) pages << Page(form, i);
    EXPECT_EQ(pages, (QStringList{"&Firma", "&Avdeling", "Arbei&d", "&Regnskap", "Faktura",
                                  "&Utskrift", "&Tekster"}));
    for (const char* caption : {"O&k", "Bruk", "Hent", "&Avbryt"})
        EXPECT_NE(form.Button(caption), nullptr) << caption;

    // Expected display texts. Times are padded and lose their seconds: "7:30" shows as "07:30" and
    // "11:30:00" as "11:30". The invalid margin "abc" is shown unchanged.
    const std::vector<std::pair<QString, QString>> texts = {
        {"Firma_Navn", "Bygg & Betong AS"},
        {"Firma_PostNr", "0150"},
        {"Avdeling3", "Montasje"},
        {"Arbeid_Sykelønnskonto", "5000"},
        {"Arbeid_ArbeidstidStart", "07:30"},
        {"Arbeid_PauseTid2", "11:30"},
        {"PosteringKontoInnkjøp", "2400"},
        {"Skriver_ToppMarg", "abc"},
        {"TranselateLang", "no"},  // shown for a missing key
    };
    for (const auto& [key, text] : texts)
        EXPECT_EQ(Field<QLineEdit>(form, key)->text(), text) << key.toStdString();
    EXPECT_EQ(Field<QSpinBox>(form, "Arbeid_PauseLengd2")->value(), 30);
    EXPECT_EQ(Field<QSpinBox>(form, "Arbeid_Bortetillegg")->value(), 12);
    // Radio buttons are found under the key plus "-" and the option's name. The stored "JA"
    // selects the Prosent button.
    EXPECT_TRUE(Field<QRadioButton>(form, "Arbeid_BorteProsent-Prosent")->isChecked());
    EXPECT_FALSE(Field<QRadioButton>(form, "Arbeid_BorteProsent-Kroner")->isChecked());
    EXPECT_EQ(Field<QComboBox>(form, "FakturaDager")->currentText(), "21 dager");
    // The days list has seven entries, and the stored "21 dager" is the current one.
    EXPECT_EQ(Field<QComboBox>(form, "FakturaDager")->count(), 7);
    EXPECT_EQ(Field<QComboBox>(form, "Skriver_HeaderFont")->currentText(), "Garamond");
    // "1" and "true" both check a box. A missing key leaves its box unchecked. "2" leaves
    // Skriver_VisDialog unchecked. The standard-printer box is clear because a printer index is
    // stored.
    const std::vector<std::pair<QString, bool>> boxes = {{"SpørEtterGebyr", true},
                                                         {"KroneAvrunding", true},
                                                         {"Krone4Avrunding", false},
                                                         {"Skriver_VisDialog", false},
                                                         {"Skriver_Index-standard", false}};
    for (const auto& [key, checked] : boxes)
        EXPECT_EQ(Field<QCheckBox>(form, key)->isChecked(), checked) << key.toStdString();
    QComboBox* printers = Field<QComboBox>(form, "Skriver_Index");
    QStringList names;
    for (int i = 0; i < printers->count(); ++i) names << printers->itemText(i);
    EXPECT_EQ(names, (QStringList{"Kontor", "Lager", "PDF"}));
    // The stored index 1 is a position in the list, so "Lager" is selected.
    EXPECT_EQ(printers->currentText(), "Lager");
    EXPECT_EQ(Field<QCheckBox>(form, "Skriver_VisDialog")->toolTip(),
              "Bruker ikke skriver-dialogboks");
    // An untouched masked time field still holds its separator.
    EXPECT_EQ(Field<QLineEdit>(form, "Arbeid_ArbeidstidSlutt")->text(), ":");
    // Avbryt hides the window and reports nothing saved.
    form.Button("&Avbryt")->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Saved());
}

// Pressing Ok without any edit must not rewrite values the dialog would show differently. For
// example, "7:30" stays as it is, "x" stays under a spin-box key, and "7" stays under
// Skriver_Index even though the list has only three entries.
TEST_F(ProgramSetupTest, OkWithoutChangesLeavesEveryKeyAsItWas) {
    // Values as other workstations and older versions wrote them; many keys missing.
    for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{
             {"Arbeid_ArbeidstidStart", "7:30"},
             {"Arbeid_PauseTid1", "11:30:00"},
             {"Arbeid_PauseLengd1", "75"},
             {"Arbeid_BorteProsent", "ja"},
             {"Arbeid_Bortetillegg", "x"},
             {"KroneAvrunding", "true"},
             {"Skriver_VisDialog", "2"},
             {"Skriver_Index", "7"},
             {"Skriver_ToppMarg", "abc"},
             {"Girojustering", ""},
             {"FakturaDager", "21 dager"},
             {"Firma_Navn", "Bygg & Betong \"AS\""},
         })
        SetCompanyKey(key, value);
    // Flushing first makes the file on disk match the stored values before the snapshot, so the
    // disk comparison below is meaningful.
    ASSERT_EQ(ctx_.config().FlushConfigFile(), ConfigStore::FlushResult::Written);
    const std::map<QString, QString> before = Standard();

    ProgramSetupForm form;
    form.show();
    form.Button("O&k")->click();
    EXPECT_FALSE(form.isVisible());
    // Ok closes the window and reports it saved, even though no value changed.
    EXPECT_TRUE(form.Saved());
    EXPECT_EQ(Standard(), before);
    // The radio button's lookup name must never become a key in the file.
    EXPECT_FALSE(HasKey("Arbeid_BorteProsent-Kroner"));
    EXPECT_TRUE(Messages().empty());

    // The company ini on disk holds the same.
    IniFile onDisk;
    // Reloads the file from disk into a separate IniFile. This checks what was written, not what
    // is held in memory.
    ASSERT_TRUE(onDisk.Load(ctx_.config().CompanyIniPath()));
    for (const auto& [key, value] : before)
        EXPECT_EQ(onDisk.Value(kStandard, key), value) << key.toStdString();
    // An equal count catches any key that Ok added on disk.
    EXPECT_EQ(onDisk.Keys(kStandard).size(), before.size());
}

// Each typed text is applied with Bruk and read back from the config, to check how it is converted
// on the way in.
TEST_F(ProgramSetupTest, EditsAreWrittenWithTheirConversions) {
    SetCompanyKey("Skriver_Index", "1");
    SetCompanyKey("Arbeid_ArbeidstidStart", "07:00");
    // A working-day start is stored so that closing with Ok does not stop to ask for one.
    SetCompanyKey("Arbeid_BorteProsent", "JA");
    ProgramSetupForm form;
    form.show();

    // A key, the text typed into its field, and the value expected in the config afterwards.
    struct Case {
        QString key;
        QString typed;
        QString stored;
    };
    // Margins store 25 for non-numeric, empty or comma input, and " 12 " is trimmed to "12".
    // Girojustering stores -4 for "abc". A time typed as "1530" is stored as "15:30".
    const std::vector<Case> typed = {
        {"Skriver_ToppMarg", "abc", "25"},
        {"Skriver_BunnMarg", " 12 ", "12"},
        {"Skriver_VenstreMarg", "", "25"},
        {"Skriver_HoyreMarg", "7,5", "25"},
        {"Girojustering", "abc", "-4"},
        {"Girojustering", "-7", "-7"},
        {"Firma_OrgNr", "987 654 321", "987 654 321"},
        {"Arbeid_ArbeidstidSlutt", "1530", "15:30"},
        {"Arbeid_PauseTid3", "", ""},  // only the mask: empty
        {"Arbeid_Timepris", "850,50", "850,50"},
        {"TranselateLang", "en", "en"},
    };
    for (const Case& c : typed) {
        SCOPED_TRACE(c.key.toStdString() + " <- " + c.typed.toStdString());
        // A field changes only when its text does; give it another first.
        Field<QLineEdit>(form, c.key)->setText("1");
        form.Button("Bruk")->click();
        Field<QLineEdit>(form, c.key)->setText(c.typed);
        // Bruk writes only the fields whose text changed, converting them as it goes.
        form.Button("Bruk")->click();
        EXPECT_EQ(Key(c.key), c.stored);
        // Bruk keeps the window open, unlike Ok.
        EXPECT_TRUE(form.isVisible());
    }

    // One edit of each other widget kind. They are all written by the single Bruk that follows.
    Field<QRadioButton>(form, "Arbeid_BorteProsent-Kroner")->setChecked(true);
    Field<QSpinBox>(form, "Arbeid_PauseLengd1")->setValue(45);
    Field<QCheckBox>(form, "KroneAvrunding")->setChecked(true);
    Field<QCheckBox>(form, "Skriver_Konvolutt")->setChecked(true);
    Field<QComboBox>(form, "FakturaDager")->setCurrentText("30 dager");
    // "Bruk standardskriver" clears the printer chosen.
    Field<QCheckBox>(form, "Skriver_Index-standard")->setChecked(true);
    // Index -1 means no printer is selected in the list.
    EXPECT_EQ(Field<QComboBox>(form, "Skriver_Index")->currentIndex(), -1);
    form.Button("Bruk")->click();
    // Kroner is stored as "NEI", a checked box as "1", and the cleared printer list as "-1".
    const std::vector<std::pair<QString, QString>> written = {
        {"Arbeid_BorteProsent", "NEI"}, {"Arbeid_PauseLengd1", "45"}, {"KroneAvrunding", "1"},
        {"Skriver_Konvolutt", "1"},     {"FakturaDager", "30 dager"}, {"Skriver_Index", "-1"}};
    for (const auto& [key, value] : written) EXPECT_EQ(Key(key), value) << key.toStdString();

    // Choosing a printer unchecks the box; the key is its position in the list.
    Field<QComboBox>(form, "Skriver_Index")->setCurrentIndex(2);
    EXPECT_FALSE(Field<QCheckBox>(form, "Skriver_Index-standard")->isChecked());
    Field<QRadioButton>(form, "Arbeid_BorteProsent-Prosent")->setChecked(true);
    form.Button("O&k")->click();
    // Position 2 is "PDF", the entry after the two system printers.
    EXPECT_EQ(Key("Skriver_Index"), "2");
    // Choosing Prosent writes "JA" again.
    EXPECT_EQ(Key("Arbeid_BorteProsent"), "JA");
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(Messages().empty());
}

// Hent reloads from the config and drops unsaved edits in a line edit, a box and a text tab.
// Avbryt then leaves both the keys and the text files as they were.
TEST_F(ProgramSetupTest, HentDiscardsEditsAndAvbrytWritesNothing) {
    SetCompanyKey("Firma_Navn", "Demo AS");
    SetCompanyKey("Arbeid_ArbeidstidStart", "07:30");
    ProgramSetupForm form;
    form.show();
    Field<QLineEdit>(form, "Firma_Navn")->setText("Annet AS");
    // This box's key was never stored, so Hent must return it to unchecked.
    Field<QCheckBox>(form, "PrnLHJH")->setChecked(true);
    Field<QPlainTextEdit>(form, "Salgstekster")->setPlainText("Tilbud");
    form.Button("Hent")->click();
    EXPECT_EQ(Field<QLineEdit>(form, "Firma_Navn")->text(), "Demo AS");
    EXPECT_FALSE(Field<QCheckBox>(form, "PrnLHJH")->isChecked());
    EXPECT_TRUE(Field<QPlainTextEdit>(form, "Salgstekster")->toPlainText().isEmpty());

    Field<QLineEdit>(form, "Firma_Navn")->setText("Annet AS");
    form.Button("&Avbryt")->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Saved());
    EXPECT_EQ(Key("Firma_Navn"), "Demo AS");
    EXPECT_FALSE(HasKey("PrnLHJH"));
    // Avbryt creates no text file, even for a tab that was edited and then reloaded.
    EXPECT_FALSE(QFile::exists(TextFile("VARLOKKEN.TXP")));
}

TEST_F(ProgramSetupTest, MissingTextFilesLeaveTabsEmptyAndSavingCreatesThem) {
    SetCompanyKey("Arbeid_ArbeidstidStart", "07:30");
    ConfigStore& config = ctx_.config();
    // Each text tab's caption and the file it is saved to. Two files come from the program's own
    // paths and three sit in the ini folder.
    const std::vector<std::pair<QString, QString>> tabs = {
        {"Standardtekster", config.ProgramTextFile()},
        {"Tekst for henting av vare", TextFile("VARLOKKEN.TXV")},
        {"Salgstekster", TextFile("VARLOKKEN.TXP")},
        {"Bransjer", TextFile("VARLOKKEN.TXB")},
        {"Leveringsmåte", config.ProgramTextListFile()},
    };
    ProgramSetupForm form;
    form.show();
    // The text lists sit on an inner tab widget named "texts".
    auto* lists = form.findChild<QTabWidget*>("texts");
    ASSERT_NE(lists, nullptr);
    ASSERT_EQ(lists->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lists->tabText(i), tabs[i].first);
        EXPECT_TRUE(Field<QPlainTextEdit>(form, tabs[i].first)->toPlainText().isEmpty());
        EXPECT_FALSE(QFile::exists(tabs[i].second));
    }
    Field<QPlainTextEdit>(form, "Standardtekster")
        ->setPlainText("Service på anlegg\nMontering\n\n");
    Field<QPlainTextEdit>(form, "Leveringsmåte")->setPlainText("Bring");
    form.Button("O&k")->click();
    // Trailing empty lines are dropped and each kept line ends with "\n". So "Service på
    // anlegg\nMontering\n\n" is saved as "Service på anlegg\nMontering\n", and "Bring" as
    // "Bring\n".
    EXPECT_EQ(TempHome::Read(tabs[0].second), "Service på anlegg\nMontering\n");
    EXPECT_EQ(TempHome::Read(tabs[4].second), "Bring\n");
    // Ok creates the untouched tabs' files as well, each one empty.
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(QFile::exists(tabs[i].second)) << tabs[i].first.toStdString();
        EXPECT_TRUE(TempHome::Read(tabs[i].second).isEmpty());
    }

    // A list from an older workstation (Windows-1252) is shown, and left as it is unless edited.
    const QByteArray old = "Rørlegger\r\nElektriker\r\n";
    // Raw bytes with CRLF line ends, written as an older workstation would have left them.
    TempHome::Write(tabs[3].second, QByteArray("R\xf8rlegger\r\nElektriker\r\n"));
    ProgramSetupForm again;
    again.show();
    // Displayed with CRLF turned into plain line breaks and with no final newline.
    EXPECT_EQ(Field<QPlainTextEdit>(again, "Bransjer")->toPlainText(), "Rørlegger\nElektriker");
    EXPECT_EQ(Field<QPlainTextEdit>(again, "Standardtekster")->toPlainText(),
              "Service på anlegg\nMontering");
    again.Button("O&k")->click();
    // Ok without editing this tab leaves the file's bytes, CRLF included, exactly as they were.
    EXPECT_EQ(TempHome::Read(tabs[3].second), QByteArray("R\xf8rlegger\r\nElektriker\r\n"));
    EXPECT_NE(old, TempHome::Read(tabs[3].second));
    EXPECT_TRUE(Messages().empty());
}

// A text file that cannot be opened is reported to the user when the dialog is shown.
TEST_F(ProgramSetupTest, AnUnreadableStandardTextFileSaysSo) {
    SetCompanyKey("Arbeid_ArbeidstidStart", "07:30");
    // A folder in the files' places: none of them can be read.
    for (const QString& path : {ctx_.config().ProgramTextFile(), TextFile("VARLOKKEN.TXV")})
        ASSERT_TRUE(QDir().mkpath(path));
    ProgramSetupForm form;
    form.show();
    // Only one message is expected, even though two paths are folders.
    EXPECT_EQ(Messages(),
              std::vector<QString>{"Feil: Feil under åpning av filen med standardtekster."});
    form.Button("&Avbryt")->click();
}

// The working day's start empty on closing asks whether to type it in; yes keeps the window
// open on that page. An untouched masked field counts as empty.
TEST_F(ProgramSetupTest, ClosingWithoutAWorkingDayAsksFirst) {
    // The stored start time, the button used to close (empty for the window's own close), and
    // whether the question is expected.
    struct Case {
        const char* stored;  // nullptr: no key
        const char* button;
        bool asked;
    };
    // A missing key, an empty value, unparseable "xx" and the window's own close all lead to the
    // question. Both "07:30" and "7:30" count as a valid start.
    const Case cases[] = {
        {nullptr, "O&k", true},      {"", "&Avbryt", true},
        {"xx", "O&k", true},         {nullptr, "", true},  // the window's own close
        {"07:30", "&Avbryt", false}, {"7:30", "O&k", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " " + c.button);
        // The key is written only when a value is given. Otherwise it keeps whatever the previous
        // case stored.
        if (c.stored) SetCompanyKey("Arbeid_ArbeidstidStart", c.stored);
        ProgramSetupForm form;
        form.show();
        // An empty button caption means closing the window itself instead of clicking a button.
        auto close = [&] {
            if (*c.button)
                form.Button(c.button)->click();
            else
                form.close();
        };
        // The first answer is yes, which keeps the window open on the working page. The second
        // answer is no, which lets it close.
        if (c.asked) {
            prompter_->Yes();
            // Starting on the first page makes the switch to the working page visible.
            form.Pages()->setCurrentIndex(0);
            close();
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(Page(form, form.Pages()->currentIndex()), "Arbei&d");
            EXPECT_EQ(prompter_->events().back().text, kWorkQuestion);
            // The question defaults to yes.
            EXPECT_TRUE(prompter_->events().back().defaultYes);
            prompter_->No();
            close();
        } else {
            close();
        }
        EXPECT_FALSE(form.isVisible());
        // Two questions when asked (the yes and then the no), and none when the start is valid.
        EXPECT_EQ(prompter_->events().size(), c.asked ? 2u : 0u);
        // Cleared so each case counts its own events from zero.
        prompter_->ClearEvents();
    }
}

// OpenProgramSetup reports true once Bruk has written anything, even if Hent and Avbryt follow.
TEST_F(ProgramSetupTest, OpenProgramSetupTellsWhetherValuesWereWritten) {
    SetCompanyKey("Arbeid_ArbeidstidStart", "07:30");
    for (const bool apply : {false, true}) {
        // A zero-delay timer fires inside OpenProgramSetup's modal loop, where the dialog is the
        // active modal widget.
        QTimer::singleShot(0, [apply] {
            auto* form = qobject_cast<ProgramSetupForm*>(QApplication::activeModalWidget());
            if (!form) return;
            if (apply) form->Button("Bruk")->click();
            // Hent after Bruk does not take back the values Bruk already wrote.
            form->Button("Hent")->click();
            form->Button("&Avbryt")->click();
        });
        EXPECT_EQ(OpenProgramSetup(), apply);
    }
}

TEST_F(ProgramSetupTest, FontDialogLandscapeAndLanguageFile) {
    SetCompanyKey("Arbeid_ArbeidstidStart", "07:30");
    SetCompanyKey("Skriver_HeaderFont", "Arial");
    ProgramSetupForm form;
    QStringList opened;
    // The opener records the requested file instead of opening it.
    form.SetFileOpener([&opened](const QString& file) { opened << file; });
    form.show();

    // A double click on "Headerfont:" takes the font chosen in the font dialog.
    auto* fonts = Field<QComboBox>(form, "Skriver_HeaderFont");
    // Queues two font-dialog answers: "Verdana", then an empty answer, which acts as a cancel.
    prompter_->Font("Verdana").Font("");
    for (const char* expected : {"Verdana", "Verdana"}) {  // the second dialog is cancelled
        const QPointF at(5, 5);
        // The double click goes to the combo's line edit, which is where the dialog is opened
        // from.
        QMouseEvent click(QEvent::MouseButtonDblClick, at, fonts->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fonts->lineEdit(), &click);
        EXPECT_EQ(fonts->currentText(), expected);
    }
    // One dialog per double click. The first one is given the current font, "Arial".
    ASSERT_EQ(prompter_->events().size(), 2u);
    EXPECT_EQ(prompter_->events()[0].text, "Arial");

    // Ticking "Liggende ark" turns the page at once.
    auto* landscape = Field<QCheckBox>(form, "RotatedView");
    // The landscape box changes the print engine at once, without Bruk.
    EXPECT_FALSE(Engine().Rotated());
    landscape->click();
    EXPECT_TRUE(Engine().Rotated());
    landscape->click();
    EXPECT_FALSE(Engine().Rotated());

    // The tool button opens the ini folder's "language." file for the code typed, so "en" gives
    // "language.en".
    Field<QLineEdit>(form, "TranselateLang")->setText("en");
    form.findChild<QToolButton*>("TranselateLang-file")->click();
    EXPECT_EQ(opened, QStringList{ctx_.config().IniFolder() + "language.en"});
    form.Button("O&k")->click();
    // Ok stores the font chosen in the first dialog.
    EXPECT_EQ(Key("Skriver_HeaderFont"), "Verdana");
    EXPECT_FALSE(HasKey("RotatedView"));  // back as it was
}

// Pictures of every page, for looking at them: written when VARLOKKEN_RENDER_DIR names a
// folder, skipped otherwise.
TEST_F(ProgramSetupTest, RenderEveryPage) {
    // The test runs only when this environment variable names an output folder.
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{
             {"Firma_Navn", "Varlokken Demo AS"},
             {"Firma_PostAdresse", "Postboks 12"},
             {"Firma_GateAdresse", "Storgata 1"},
             {"Firma_PostNr", "0150"},
             {"Firma_PostSted", "OSLO"},
             {"Firma_OrgNr", "987 654 321 MVA"},
             {"Avdeling1", "Montasje"},
             {"Arbeid_Timekonto1", "4010"},
             {"Arbeid_ArbeidstidStart", "07:30"},
             {"Arbeid_ArbeidstidSlutt", "15:30"},
             {"Arbeid_PauseTid1", "11:30"},
             {"Arbeid_PauseLengd1", "30"},
             {"Arbeid_Timepris", "850"},
             {"PosteringKontoFaktura", "3000"},
             {"FakturaDager", "14 dager"},
             {"FakturaTekst1", "Takk for handelen!"},
             {"Skriver_ToppMarg", "15"},
             {"Skriver_HeaderFont", "Arial"},
         })
        SetCompanyKey(key, value);
    // A standard text, so the texts page has content in its picture.
    TempHome::Write(ctx_.config().ProgramTextFile(), "Service på anlegg\nMontering\n");
    ProgramSetupForm form;
    form.show();
    // The window takes its natural size before any page is grabbed.
    form.adjustSize();
    for (int i = 0; i < form.Pages()->count(); ++i) {
        form.Pages()->setCurrentIndex(i);
        // Lets the new page lay out and paint before it is grabbed.
        QApplication::processEvents();
        // The file name comes from the tab caption, for example "Arbei&d" gives "arbeid" and the
        // file "program-setup-arbeid.png".
        QString name = Page(form, i).remove('&').toLower();
        EXPECT_TRUE(form.grab().save(folder + "/program-setup-" + name + ".png"));
    }
    form.Button("&Avbryt")->click();
}

}  // namespace
