// The calculator through its own input, keys, menus and buttons: numbers entered and
// refused with the beep, the figures after every command (0 for an empty list), the lists
// saved under a number and fetched again, the settings kept with the window's position, the
// input keys, a figure dropped on the input and copied, and the mini size.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "ToolsWindowsFixture.h"
#include "frame/WindowRegistry.h"
#include "tools/CalculatorList.h"
#include "tools/ui/KalkulatorForm.h"

using namespace tools;
using namespace tools_ui;
using testsupport::PressKey;

namespace {

// A fresh calculator is made and shown before each test. Holding it in a unique_ptr lets a test
// destroy it without closing it.
class KalkulatorFormTest : public ToolsWindowsFixture {
  protected:
    void SetUp() override {
        calc_ = std::make_unique<KalkulatorForm>();
        calc_->show();
    }
    // Types the text and presses Enter, as the user does.
    void Type(const QString& text) {
        calc_->input()->setText(text);
        PressKey(calc_->input(), Qt::Key_Return);
    }
    // Finds a command by the text it shows in the menus and triggers it as a click would; an
    // unknown text fails the test with that text named.
    void Run(const char* text) {
        QAction* a = calc_->Command(QString::fromUtf8(text));
        ASSERT_NE(a, nullptr) << text;
        a->trigger();
    }
    QString Shown(const char* figure) {
        QLabel* label = calc_->Figure(QString::fromLatin1(figure));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Gives one string per row, top first: "1" or "0" for the check mark, then the trimmed text,
    // so a checked "    1 234 567.89" reads "11 234 567.89".
    QStringList Entries() {
        QStringList out;
        for (int i = 0; i < calc_->listView()->count(); ++i) {
            QListWidgetItem* item = calc_->listView()->item(i);
            out << (item->checkState() == Qt::Checked ? "1" : "0") + item->text().trimmed();
        }
        return out;
    }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    std::unique_ptr<KalkulatorForm> calc_;
};

// Each entry is right-aligned in 16 columns with blanks between thousands and two decimals, and
// goes on top checked. An expression is worked out before entry: "12*3" enters 36.00. Input
// starting with an operator works on the top entry, so after 40, "*2" adds 80.00 on top while 40
// stays.
TEST_F(KalkulatorFormTest, NumbersGoOnTopCheckedAndTheSumFollows) {
    Type("1234567.89");
    ASSERT_EQ(calc_->listView()->count(), 1);
    EXPECT_EQ(calc_->listView()->item(0)->text(), "    1 234 567.89");
    EXPECT_EQ(Shown("sum"), "1 234 567.89");
    EXPECT_EQ(calc_->input()->text(), "");
    Type("12*3");
    Type("100/8");
    EXPECT_EQ(Entries(), QStringList({"112.50", "136.00", "11 234 567.89"}));
    Run("Slett hele listen");
    Type("40");
    Type("*2");
    EXPECT_EQ(Entries(), QStringList({"180.00", "140.00"}));
    EXPECT_EQ(Shown("sum"), "120.00");
    EXPECT_EQ(calc_->Beeps(), 0);
}

TEST_F(KalkulatorFormTest, UnreadableInputIsRefusedWithTheBeepAndStays) {
    Type("7");
    // Every one of these is refused: letters, an overflowing 1e400, division by zero, and each
    // input whose result is zero, including "*0" on the top 7 and "0/5".
    for (const char* input : {"abc", "1e400", "-0", "*0", "5/0", "/0", "0/5", ""}) {
        SCOPED_TRACE(input);
        const int beeps = calc_->Beeps();
        Type(QString::fromLatin1(input));
        EXPECT_EQ(calc_->Beeps(), beeps + 1);
        EXPECT_EQ(calc_->input()->text(), QString::fromLatin1(input));
        EXPECT_EQ(Entries(), QStringList({"17.00"}));
    }
    // A percent sign is no number's part: "12,5%" enters 12.5.
    Type("12,5%");
    // The comma is read as the decimal point: 12.50 goes on top and the sum is 7 + 12.5 = 19.50.
    EXPECT_EQ(Entries(), QStringList({"112.50", "17.00"}));
    EXPECT_EQ(Shown("sum"), "19.50");
}

TEST_F(KalkulatorFormTest, FiguresOfTheCheckedEntriesWithTheFurtherCalculationAndVat) {
    calc_->ApplySettings(
        CalculatorSettings::FromText("1110000000"
                                     "25"));
    // The entries are 100 on top and 50 below. Unchecking row 1 leaves only 100, giving count 1,
    // average 100, square 10 000 and root 10.
    Type("50");
    Type("100");
    calc_->listView()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Shown("sum"), "100.00");
    EXPECT_EQ(Shown("count"), "1");
    EXPECT_EQ(Shown("average"), "100.00");
    EXPECT_EQ(Shown("square"), "10 000.00");
    EXPECT_EQ(Shown("root"), "10.00");
    // From the sum of 100, the number 25 gives a calculation of 25.00, whose VAT is 6.25 at 25%,
    // and 25.00 + 6.25 = 31.25.
    EXPECT_EQ(Shown("calculation"), "25.00");
    EXPECT_EQ(Shown("vat"), "6.25");
    EXPECT_EQ(Shown("counterpart"), "31.25");
    EXPECT_EQ(Shown("counterpartCaption"), "inkl. mva");
    // The calculation panel hidden: the VAT of the sum.
    Run("Andre utregning");
    EXPECT_FALSE(calc_->settings().calculationShown);
    EXPECT_EQ(Shown("vat"), "25.00");
    EXPECT_EQ(Shown("counterpart"), "125.00");
    // The sum holds the VAT.
    calc_->vatIncludedBox()->setChecked(true);
    // Taking the VAT out of 100 gives 100 / 1.25 = 80.00 without VAT, and the difference of 20.00
    // is the VAT.
    EXPECT_EQ(Shown("vat"), "20.00");
    EXPECT_EQ(Shown("counterpart"), "80.00");
    EXPECT_EQ(Shown("counterpartCaption"), "eks. mva");
    // The kind and the number change the calculation.
    Run("Andre utregning");
    // Kind 1 divides the sum by the number (100 / 8 = 12.50) and kind 2 multiplies it (100 × 8 =
    // 800.00).
    calc_->kindChoice()->setCurrentIndex(1);
    calc_->numberField()->setText("8");
    EXPECT_EQ(Shown("calculation"), "12.50");
    calc_->kindChoice()->setCurrentIndex(2);
    EXPECT_EQ(Shown("calculation"), "800.00");
    // A negative sum has no root: square and root are empty.
    Type("-200");
    EXPECT_EQ(Shown("sum"), "-100.00");
    EXPECT_EQ(Shown("square"), "");
    EXPECT_EQ(Shown("root"), "");
}

TEST_F(KalkulatorFormTest, AnEmptyListShowsZeroEverywhere) {
    calc_->ApplySettings(
        CalculatorSettings::FromText("1110000000"
                                     "25"));
    // There are three ways to empty the list; the third first unchecks the 80 so that deleting the
    // unchecked entries removes it. The average must also show 0.00.
    for (const char* clear : {"Slett hele listen", "C", "Slett umerkede"}) {
        SCOPED_TRACE(clear);
        Type("80");
        if (QString(clear) == "Slett umerkede") Run("Merk ingen");
        Run(clear);
        EXPECT_EQ(calc_->listView()->count(), 0);
        for (const char* figure :
             {"sum", "average", "square", "root", "calculation", "vat", "counterpart"})
            EXPECT_EQ(Shown(figure), "0.00") << figure;
        EXPECT_EQ(Shown("count"), "0");
    }
}

TEST_F(KalkulatorFormTest, ListCommandsOnTheCheckMarks) {
    for (const char* n : {"5", "-2", "9"}) Type(n);
    // With 9, -2 and 5 (top first), the command unchecks the largest and smallest and leaves 5
    // checked. Inverting then gives 9 + -2 = 7.
    Run("Merk min og max");
    EXPECT_EQ(Entries(), QStringList({"09.00", "0-2.00", "15.00"}));
    EXPECT_EQ(Shown("sum"), "5.00");
    Run("Inverter listemerker");
    EXPECT_EQ(Shown("sum"), "7.00");
    Run("Alle");
    EXPECT_EQ(Shown("sum"), "12.00");
    Run("Merk ingen");
    EXPECT_EQ(Shown("sum"), "0.00");
    Run("Inverter");
    calc_->listView()->item(0)->setCheckState(Qt::Unchecked);
    Run("Slett");
    EXPECT_EQ(Entries(), QStringList({"1-2.00", "15.00"}));
    // The Microsoft mode: a new number is the only one checked.
    Run("Microsoft Kalkulator modus");
    // After 3 and then 5, only the new 5 is checked, the earlier 5 included, so the sum is 5.00.
    Type("3");
    Type("5");
    EXPECT_EQ(Entries(), QStringList({"15.00", "03.00", "0-2.00", "05.00"}));
    EXPECT_EQ(Shown("sum"), "5.00");
}

TEST_F(KalkulatorFormTest, AListIsSavedUnderANumberAndFetchedAgain) {
    Type("100");
    Type("250,50");
    calc_->listView()->item(1)->setCheckState(Qt::Unchecked);
    // Ctrl+3 saves under "liste.kalkulator3".
    PressKey(calc_->input(), Qt::Key_3, Qt::ControlModifier);
    const QString file3 = CalculatorListFile("3");
    EXPECT_TRUE(file3.endsWith("/data/liste.kalkulator3"));
    EXPECT_EQ(Read(file3), QByteArray("1          250.50\n0          100.00\n"));
    Run("Slett hele listen");
    // Ctrl+Shift+3 fetches it (with Shift the key names the shifted sign).
    PressKey(calc_->input(), Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier);
    // The press alone must fetch nothing. List 3 is fetched on the release sent next, check marks
    // and all.
    EXPECT_EQ(Entries(), QStringList()) << "a key without its place fetched something";
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_NumberSign,
                      Qt::ControlModifier | Qt::ShiftModifier, 12, 0, 0);
    QApplication::sendEvent(calc_->input(), &release);
    EXPECT_EQ(Entries(), QStringList({"1250.50", "0100.00"}));
    EXPECT_EQ(Shown("sum"), "250.50");
    // A missing list leaves the list as it is.
    PressKey(calc_->input(), Qt::Key_7, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Entries(), QStringList({"1250.50", "0100.00"}));
    // "Lagre" and "Hent" use the plain name.
    Run("Lagre");
    Run("Slett hele listen");
    EXPECT_EQ(Read(CalculatorListFile("")), QByteArray("1          250.50\n0          100.00\n"));
    Run("Hent");
    EXPECT_EQ(Entries(), QStringList({"1250.50", "0100.00"}));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(KalkulatorFormTest, ADamagedListFileKeepsItsReadableLines) {
    QFile f(CalculatorListFile("5"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A line with blanks inside the number is still read. The word and the overflowing 1e400 are
    // dropped, and the last line keeps its 0 mark.
    f.write("1    1 234.50\nskrap\n0 1e400\n0       12.00\n");
    f.close();
    calc_->FetchList("5");
    EXPECT_EQ(Entries(), QStringList({"11 234.50", "012.00"}));
    EXPECT_EQ(Shown("sum"), "1 234.50");
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(KalkulatorFormTest, SettingsAndListSurviveClosingAndOpening) {
    calc_->ApplySettings(
        CalculatorSettings::FromText("1101100001"
                                     "15"));
    // One settings text sets the panels, the VAT box, the kind "/", the number 15 and the
    // stays-on-top flag.
    EXPECT_FALSE(calc_->AveragePanel()->isHidden());
    EXPECT_FALSE(calc_->VatPanel()->isHidden());
    EXPECT_TRUE(calc_->CalculationPanel()->isHidden());
    EXPECT_TRUE(calc_->vatIncludedBox()->isChecked());
    EXPECT_EQ(calc_->kindChoice()->currentText(), "/");
    EXPECT_EQ(calc_->numberField()->text(), "15");
    EXPECT_TRUE(bool(calc_->windowFlags() & Qt::WindowStaysOnTopHint));
    Type("42");
    Run("Mini");
    calc_->close();
    EXPECT_EQ(Read(CalculatorListFile("")), QByteArray("1           42.00\n"));

    KalkulatorForm again;
    again.show();
    // The reopened form reads back the same settings text and the list, but starts at normal size,
    // so Mini is not kept.
    EXPECT_EQ(again.settings().ToText(),
              "1101100001"
              "15");
    EXPECT_EQ(again.numberField()->text(), "15");
    ASSERT_EQ(again.listView()->count(), 1);
    EXPECT_EQ(again.Figure("sum")->text(), "42.00");
    EXPECT_FALSE(again.IsMini());
    again.close();
}

TEST_F(KalkulatorFormTest, AListOpenWhenTheProgramEndsIsKept) {
    Type("9");
    // Destroying the form without a close still writes the list.
    calc_.reset();
    EXPECT_EQ(Read(CalculatorListFile("")), QByteArray("1            9.00\n"));
    KalkulatorForm again;
    again.show();
    EXPECT_EQ(again.Figure("sum")->text(), "9.00");
    again.close();
}

TEST_F(KalkulatorFormTest, TheHeightFollowsTheListWhenAsked) {
    Run("Juster vindu etter antall");
    for (int i = 1; i <= 4; ++i) Type(QString::number(i));
    const int four = calc_->height();
    for (int i = 5; i <= 12; ++i) Type(QString::number(i));
    const int twelve = calc_->height();
    // With the height following the count, twelve entries make the window taller than four did,
    // and an empty list makes it shorter than four did.
    EXPECT_GT(twelve, four);
    Run("Merk ingen");
    Run("Slett umerkede");
    EXPECT_LT(calc_->height(), four);
}

TEST_F(KalkulatorFormTest, TheHelpMenuShowsTheSystemInformationAndTheUpgrade) {
    QStringList shown;
    for (const char* name : {"SystemInfoForm", "ProgramUpgrade"})
        RegisterWindow(QString::fromLatin1(name), this,
                       [&shown, name](const QString&) { shown << QString::fromLatin1(name); });
    Run("Systeminformasjon");
    Run("Oppdater direkte fra internett");
    EXPECT_EQ(shown, QStringList({"SystemInfoForm", "ProgramUpgrade"}));
    for (const char* name : {"SystemInfoForm", "ProgramUpgrade"})
        UnregisterWindow(QString::fromLatin1(name), this);
}

TEST_F(KalkulatorFormTest, InputKeysRewriteTheInput) {
    // Each key works on the number before it. 12 squared is 144, 1.5 squared is 2.25, and the root
    // of 2 and pi come to eight decimals. 90 and 30 give 1 and 0.5 as sines in degrees, trailing
    // zeros dropped ("1." keeps its point), and c empties the input.
    const struct {
        const char* input;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* result;
    } cases[] = {
        {"12k", Qt::Key_K, Qt::NoModifier, "144"},
        {"1,5k", Qt::Key_K, Qt::NoModifier, "2.25"},
        {"p", Qt::Key_P, Qt::NoModifier, "3.14159265"},
        {"2r", Qt::Key_R, Qt::NoModifier, "1.41421356"},
        {"90s", Qt::Key_S, Qt::NoModifier, "1."},
        {"30s", Qt::Key_S, Qt::NoModifier, "0.5"},
        {"123c", Qt::Key_C, Qt::NoModifier, ""},
        // A root of a negative number: the beep, the input stays.
        {"-4r", Qt::Key_R, Qt::NoModifier, "-4r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        calc_->input()->setText(QString::fromLatin1(c.input));
        PressKey(calc_->input(), c.key, c.modifiers);
        EXPECT_EQ(calc_->input()->text(), QString::fromLatin1(c.result));
    }
    EXPECT_EQ(calc_->Beeps(), 1);
    // Shift+C empties the list too.
    Type("5");
    calc_->input()->setText("7C");
    PressKey(calc_->input(), Qt::Key_C, Qt::ShiftModifier);
    EXPECT_EQ(calc_->input()->text(), "");
    EXPECT_EQ(calc_->listView()->count(), 0);
    EXPECT_EQ(Shown("sum"), "0.00");
}

TEST_F(KalkulatorFormTest, AFigureDroppedOnTheInputIsEnteredAndOneCopiedLosesItsBlanks) {
    Type("1234.5");
    Type("1000");
    EXPECT_EQ(Shown("sum"), "2 234.50");
    // The shown sum is dropped with its thousands blank and still read as 2 234.50, entered on top
    // checked, so the sum doubles to 4 469.00.
    ASSERT_TRUE(calc_->DropOnInput(Shown("sum")));
    EXPECT_EQ(Entries().front(), "12 234.50");
    EXPECT_EQ(Shown("sum"), "4 469.00");
    calc_->CopyFigure("sum");
    EXPECT_EQ(QApplication::clipboard()->text(), "4469.00");
    calc_->ApplySettings(CalculatorSettings::FromText("0100000000"));
    calc_->CopyFigure("counterpart");
    // These settings carry no number part; the counterpart copied is 4469 × 1.25 = 5586.25.
    EXPECT_EQ(QApplication::clipboard()->text(), "5586.25");
}

TEST_F(KalkulatorFormTest, MiniSizeShowsTheInputAloneAndNormalGivesTheHeightBack) {
    // A known height of 500 makes the return from Mini measurable.
    calc_->resize(calc_->width(), 500);
    const int normal = calc_->height();
    Run("Mini");
    EXPECT_TRUE(calc_->IsMini());
    EXPECT_LT(calc_->height(), 100);
    EXPECT_TRUE(calc_->listView()->isHidden());
    // The same command toggles, its text naming the size it gives next.
    EXPECT_EQ(calc_->Command("Mini")->text(), "Normal");
    Run("Mini");
    EXPECT_FALSE(calc_->IsMini());
    EXPECT_EQ(calc_->height(), normal);
    EXPECT_EQ(calc_->Command("Mini")->text(), "Mini");
    EXPECT_FALSE(calc_->listView()->isHidden());
}

}  // namespace
