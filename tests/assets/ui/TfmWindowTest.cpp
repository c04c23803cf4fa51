// The TFM code window through its own commands: composing, the groups following the system,
// the narrowing, the running numbers, the search, the marking list and its file, "Hent fra
// liste", the settings and the modal use with "Hent".
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "AssetsWindowsFixture.h"
#include "MailAndWebRecorder.h"
#include "assets/TfmLists.h"
#include "frame/TextChoosers.h"
#include "frame/WindowRegistry.h"

using testsupport::PressKey;

namespace {

// Each test starts with the "TFMForm" window shown as a plain window, not as a chooser, so the
// Hent button is hidden unless a test opens the window modally; tfm_, prompter_ and the other
// members used below come from the fixture.
class TfmWindowTest : public AssetsWindowsFixture {
  protected:
    // A fatal assertion in SetUp ends the test before its body, so no test runs against a window
    // that did not show.
    void SetUp() override {
        ASSERT_TRUE(ShowWindow("TFMForm"));
        ASSERT_TRUE(tfm_.isVisible());
    }
    void Compose(const QString& location, const QString& system, const QString& product) {
        // The groups follow a change of the system, so the product comes first.
        tfm_.location()->setEditText(location);
        tfm_.product()->setEditText(product);
        // The system is set last; in the composing test "360 Luftbehandling" then leaves "3. VVS"
        // and "36. LUFTBEHANDLING" as the chosen groups.
        tfm_.system()->setEditText(system);
    }
    // Collects every item text in list order, so comparing with a built-in list checks both the
    // entries and their order.
    QStringList Entries(QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    }
};

// At start the lists are written to their files and loaded into the choosers; the running and type
// numbers start at "01", while the unique id starts empty.
TEST_F(TfmWindowTest, ShowsTheListsTheProgramWroteAtItsStart) {
    EXPECT_EQ("Sevrante TFM-system   1.03", tfm_.windowTitle());
    EXPECT_EQ(QSize(880, 582), tfm_.size());
    for (TfmList list : kTfmLists) EXPECT_TRUE(QFile::exists(TfmListPath(list)));
    EXPECT_EQ(BuiltInTfmList(TfmList::System), Entries(tfm_.system()));
    EXPECT_EQ(BuiltInTfmList(TfmList::Location), Entries(tfm_.location()));
    EXPECT_EQ(TfmMainGroups(), Entries(tfm_.mainGroup()));
    EXPECT_EQ(TfmComponentClasses(), Entries(tfm_.componentClass()));
    EXPECT_EQ("01", tfm_.runningNumber()->text());
    EXPECT_EQ("01", tfm_.typeNumber()->text());
    EXPECT_EQ("", tfm_.uniqueId()->text());
    EXPECT_FALSE(tfm_.findChild<QPushButton*>("fetch")->isVisible())
        << "no Hent from the main window";
}

TEST_F(TfmWindowTest, ACodeComposedGoesOnTheMarkingListAndIsSaved) {
    Compose("B1 BYGG 1", "360 Luftbehandling", "JV Vifte");
    tfm_.text()->setEditText("Vifte tak nord");
    tfm_.typeUnique()->setChecked(true);
    // Traced: "B1" is the first word of the location, after "+"; "360" is the system number, after
    // "="; then come the running number "01", the product letters "JV", the type number "01" and,
    // with the unique box checked, a "T".
    EXPECT_EQ("+B1=360.01-JV01T", tfm_.Code());
    EXPECT_EQ("Vifte tak nord", tfm_.ChosenText());
    // The groups follow the system and the product.
    EXPECT_EQ("3. VVS", tfm_.mainGroup()->currentText());
    EXPECT_EQ("36. LUFTBEHANDLING", tfm_.subGroup()->currentText());
    EXPECT_EQ("J. FORSTERKENDE", tfm_.componentClass()->currentText());
    // Each press of add puts the current code and chosen text on the marking list; the two presses
    // in this test give the two lines saved below.
    tfm_.findChild<QPushButton*>("add")->click();
    tfm_.findChild<QPushButton*>("copy")->click();
    EXPECT_EQ("+B1=360.01-JV01T", QApplication::clipboard()->text());
    tfm_.typeUnique()->setChecked(false);
    tfm_.uniqueId()->setText("0042");
    // Unchecking the box drops the "T" and appends the unique id instead: "JV" + "01" + "0042".
    EXPECT_EQ("+B1=360.01-JV010042", tfm_.Code());
    tfm_.findChild<QPushButton*>("add")->click();

    const QString path = home_.WorkDir() + "/merkeliste.csv";
    // The answer for the save dialog is queued before the click, so the dialog opened by save
    // finds it.
    prompter_->SaveFile(path);
    tfm_.findChild<QPushButton*>("save")->click();
    // Each saved line is the code, a comma and the chosen text, in the order the codes were added.
    EXPECT_EQ(
        (QStringList{"+B1=360.01-JV01T,Vifte tak nord", "+B1=360.01-JV010042,Vifte tak nord"}),
        FileLines(path));
    ASSERT_FALSE(prompter_->events().empty());
    // The last recorded prompt, the save dialog, carries a text ending in the list file under
    // data/tfm.
    EXPECT_TRUE(prompter_->events().back().text.endsWith("/data/tfm/tfm-liste.csv"));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
}

TEST_F(TfmWindowTest, RunningNumbersStepKeepingTheirWidthAndRefuseOtherText) {
    struct Case {
        const char* plus;
        QLineEdit* field;
        QString before, after;
    };
    // Each plus button adds one and pads with zeros back to the old width: "09" gives "10" and
    // "0042" gives "0043"; when the sum needs more digits, as with "99" or "099", the number
    // simply grows; an empty field stays empty and shows no message.
    const Case cases[] = {
        {"runningNumberPlus", tfm_.runningNumber(), "09", "10"},
        {"runningNumberPlus", tfm_.runningNumber(), "99", "100"},
        {"typeNumberPlus", tfm_.typeNumber(), "099", "100"},
        {"uniqueIdPlus", tfm_.uniqueId(), "0042", "0043"},
        {"uniqueIdPlus", tfm_.uniqueId(), "", ""},
    };
    for (const Case& c : cases) {
        c.field->setText(c.before);
        tfm_.findChild<QPushButton*>(c.plus)->click();
        EXPECT_EQ(c.after, c.field->text()) << c.plus << " " << c.before.toStdString();
    }
    EXPECT_TRUE(Messages().isEmpty());
    // Text that is not a whole number is left as it stands, and exactly one error message names
    // it.
    tfm_.runningNumber()->setText("1a");
    tfm_.findChild<QPushButton*>("runningNumberPlus")->click();
    EXPECT_EQ("1a", tfm_.runningNumber()->text());
    EXPECT_EQ((QStringList{"FEIL: \"1a\" er ikke et helt tall."}), Messages());
}

TEST_F(TfmWindowTest, ChoosingAGroupNarrowsTheListBelowIt) {
    // Choosing a main group clears the sub group's text and keeps only the sub groups that start
    // with the group's digit, ten of them for "3. VVS".
    tfm_.MainGroupChosen(tfm_.mainGroup()->findText("3. VVS"));
    EXPECT_EQ("", tfm_.subGroup()->currentText());
    const QStringList groups = Entries(tfm_.subGroup());
    ASSERT_EQ(10, groups.size());
    for (const QString& g : groups) EXPECT_TRUE(g.startsWith('3')) << (g).toStdString();
    // The same narrowing works one level down: the systems left are those starting with the sub
    // group's two digits.
    tfm_.SubGroupChosen(groups.indexOf("36. LUFTBEHANDLING"));
    EXPECT_EQ("", tfm_.system()->currentText());
    const QStringList systems = Entries(tfm_.system());
    ASSERT_FALSE(systems.isEmpty());
    for (const QString& s : systems) EXPECT_TRUE(s.startsWith("36")) << (s).toStdString();
    // The component class narrows the products to those starting with its letter.
    tfm_.ClassChosen(tfm_.componentClass()->findText("J. FORSTERKENDE"));
    for (const QString& p : Entries(tfm_.product()))
        EXPECT_TRUE(p.startsWith('J')) << (p).toStdString();
    // A search brings the full lists back.
    prompter_->Input("Kjøleavgivere");
    // The search restores the full system list before choosing the hit, and the sub group then
    // follows the found system: "354" gives "35. PROSESSKJØLING".
    tfm_.SearchSystem();
    EXPECT_EQ(BuiltInTfmList(TfmList::System), Entries(tfm_.system()));
    EXPECT_EQ("354 Kjøleavgivere", tfm_.system()->currentText());
    EXPECT_EQ("35. PROSESSKJØLING", tfm_.subGroup()->currentText());
}

TEST_F(TfmWindowTest, SearchFindsTheFirstHitAndNextGoesOnWithoutWrapping) {
    // Next stays disabled until a search has found something.
    EXPECT_FALSE(tfm_.systemNextButton()->isEnabled());
    prompter_->Input("luftbehandling");
    tfm_.SearchSystem();
    EXPECT_EQ("Søk etter system ..", prompter_->events().back().text);
    // The search ignores case: "luftbehandling" finds the first system whose text contains it.
    EXPECT_EQ("360 Luftbehandling, generelt", tfm_.system()->currentText());
    EXPECT_TRUE(tfm_.Code().contains("=360.01-")) << tfm_.Code().toStdString();
    EXPECT_TRUE(tfm_.systemNextButton()->isEnabled());
    QStringList hits{tfm_.system()->currentText()};
    // Next never wraps back to the first hit, so once the hits run out it keeps the last one; that
    // hit repeats and the loop stops, with twenty steps as the bound.
    for (int i = 0; i < 20; ++i) {
        tfm_.SearchSystemNext();
        if (hits.contains(tfm_.system()->currentText())) break;
        hits << tfm_.system()->currentText();
    }
    for (const QString& hit : hits)
        EXPECT_TRUE(hit.toUpper().contains("LUFTBEHANDLING")) << (hit).toStdString();
    EXPECT_TRUE(hits.last().startsWith("736"))
        << "the last hit stays: " << hits.last().toStdString();
    // The product search offers the last text; an empty answer changes nothing.
    prompter_->CancelInput();
    tfm_.SearchProduct();
    EXPECT_EQ("Søk etter produkt ..", prompter_->events().back().text);
    // The prompt is prefilled with the last search text in capitals, and a cancelled answer leaves
    // the product's Next button disabled.
    EXPECT_EQ("LUFTBEHANDLING", prompter_->events().back().prefilled);
    EXPECT_FALSE(tfm_.productNextButton()->isEnabled());
    prompter_->Input("vifte");
    tfm_.SearchProduct();
    // A product hit also chooses its component class: "JV Vifter" gives "J. FORSTERKENDE".
    EXPECT_EQ("JV Vifter", tfm_.product()->currentText());
    EXPECT_EQ("J. FORSTERKENDE", tfm_.componentClass()->currentText());
    tfm_.close();
    // Closing stores the last search text, in capitals, under SisteLet in the TFM section.
    EXPECT_EQ("VIFTE", ctx_.config().ReadKey("TFM", "SisteLet"));
}

TEST_F(TfmWindowTest, ALineFetchedFromTheListFillsTheFieldsAgain) {
    const QString path = home_.WorkDir() + "/liste.csv";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file holds an empty line, a text with its own comma and a line with no text at all; the
    // empty line is skipped, which leaves three rows.
    file.write("+B1=360.01-JV010042,Vifte tak\n\n+HA=433.07-UU07T,Uttak, hall A\n+K1=799.02-J3\n");
    file.close();
    prompter_->OpenFile(path);
    tfm_.findChild<QPushButton*>("open")->click();
    EXPECT_EQ(3, tfm_.markingList()->count());
    // Outside modal use the Hent button stays hidden, and fetching from the list waits until a row
    // is chosen.
    EXPECT_FALSE(tfm_.fetchButton()->isVisible());
    EXPECT_FALSE(tfm_.findChild<QPushButton*>("fetchFromList")->isEnabled()) << "no line chosen";
    struct Case {
        int row;
        QStringList fields;  // location, system, running number, product, type number, text
    };
    // A code splits as "+" location, "=" system, "." running number, "-" product letters, and the
    // rest as type number; only the first comma ends the code, so "Uttak, hall A" keeps its comma.
    const Case cases[] = {
        {0, {"B1", "360", "01", "JV", "010042", "Vifte tak"}},
        {1, {"HA", "433", "07", "UU", "07T", "Uttak, hall A"}},
        {2, {"K1", "799", "02", "J", "3", ""}},
    };
    // The unique id typed beforehand must not leak into a fetched code, since each Code() below
    // equals the code part of its line.
    tfm_.uniqueId()->setText("55");
    for (const Case& c : cases) {
        tfm_.markingList()->setCurrentRow(c.row);
        tfm_.findChild<QPushButton*>("fetchFromList")->click();
        EXPECT_EQ(c.fields,
                  (QStringList{tfm_.location()->currentText(), tfm_.system()->currentText(),
                               tfm_.runningNumber()->text(), tfm_.product()->currentText(),
                               tfm_.typeNumber()->text(), tfm_.text()->currentText()}));
        EXPECT_EQ(tfm_.markingList()->item(c.row)->text().section(',', 0, 0), tfm_.Code());
        EXPECT_EQ(c.fields.last(), tfm_.ChosenText());
    }
    // The main group follows the last fetched system, "799".
    EXPECT_EQ("7. UTENDØRS", tfm_.mainGroup()->currentText());
    // Delete removes the chosen line.
    tfm_.markingList()->setCurrentRow(1);
    // The Delete key removes the current row, so the old third row moves up to index 1.
    PressKey(tfm_.markingList(), Qt::Key_Delete);
    ASSERT_EQ(2, tfm_.markingList()->count());
    EXPECT_EQ("+K1=799.02-J3", tfm_.markingList()->item(1)->text());
}

TEST_F(TfmWindowTest, ChooserTextsAreKeptInTheCompanyIni) {
    // Closing writes the four chooser texts into the TFM section of the config, and the current
    // section is STANDARD afterwards.
    Compose("K2 KAI 2", "433 Fordeling", "SB Brytere");
    tfm_.text()->setEditText("Bryter kai");
    tfm_.runningNumber()->setText("05");
    tfm_.close();
    EXPECT_EQ("K2 KAI 2", ctx_.config().ReadKey("TFM", "Lokalisering"));
    EXPECT_EQ("433 Fordeling", ctx_.config().ReadKey("TFM", "System"));
    EXPECT_EQ("SB Brytere", ctx_.config().ReadKey("TFM", "Produkt"));
    EXPECT_EQ("Bryter kai", ctx_.config().ReadKey("TFM", "Tekst"));
    EXPECT_EQ("STANDARD", ctx_.config().CurrentSection());
    // Emptying the choosers and showing the window again brings the stored texts back, while the
    // running number keeps what the field held, "05", as the code shows.
    Compose("", "", "");
    tfm_.show();
    EXPECT_EQ("+K2=433.05-SB01", tfm_.Code()) << "the running numbers are not stored";
    EXPECT_EQ("4. ELKRAFT", tfm_.mainGroup()->currentText());
}

TEST_F(TfmWindowTest, HentHandsTheCodeToTheCallerAndAnyOtherCloseHandsNothing) {
    // The window is closed first so ChooseTextInWindow can show it modally; WhenModalShown runs
    // its callback once the dialog is up.
    tfm_.close();
    WhenModalShown([this](QWidget* dialog) {
        EXPECT_EQ(dialog, &tfm_);
        EXPECT_TRUE(tfm_.fetchButton()->isVisible());
        Compose("S1 SONE 1", "442 Belysningsutstyr", "XL Lamper");
        tfm_.fetchButton()->click();
    });
    // Hent hands back the composed code, and the button is visible only during the modal run.
    EXPECT_EQ(std::optional<QString>("+S1=442.01-XL01"), ChooseTextInWindow("TFMForm"));
    EXPECT_FALSE(tfm_.fetchButton()->isVisible()) << "hidden again";
    // Closing without Hent yields an empty optional.
    WhenModalShown([this](QWidget*) { tfm_.findChild<QPushButton*>("close")->click(); });
    EXPECT_FALSE(ChooseTextInWindow("TFMForm").has_value());
    EXPECT_FALSE(tfm_.fetchButton()->isVisible());
}

// The publisher's link opens through the user's choice of browser, like every web address.
TEST_F(TfmWindowTest, ThePublishersLinkOpensThroughTheUsersBrowser) {
    // The recorder collects the addresses opened while it exists, so the test sees where the link
    // went without opening a browser.
    testsupport::MailAndWebRecorder reached;
    auto* publication = tfm_.findChild<QLabel*>("publication");
    ASSERT_NE(publication, nullptr);
    // The link is read from the label text between its first pair of double quotes.
    const QString link = publication->text().section('"', 1, 1);
    EXPECT_TRUE(link.startsWith("https://")) << link.toStdString();
    // Emitting the label's signal plays the part of a click on the link.
    emit publication->linkActivated(link);
    EXPECT_EQ(reached.Addresses(), QStringList{link});
    EXPECT_TRUE(prompter_->messages().empty());
}

}  // namespace
