// The Qt dialogs behind the Prompter, shown offscreen and answered by
// clicking their buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <memory>

#include "frame/AppContext.h"
#include "ui/ChoiceDialog.h"
#include "ui/QtPrompter.h"

using namespace frame;
using namespace ui;

namespace {

class QtPrompterTest : public ::testing::Test {
  protected:
    // Creates the QApplication once; the same guard lets any other suite in the process share it.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "qt_prompter_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }

    QtPrompterTest() : ctx_(std::make_unique<QtPrompter>()) {}

    // Runs `answer` on the modal dialog of type D once it is shown.
    template <class D>
    static void WhenShown(std::function<void(D*)> answer) {
        // A zero timer fires only when an event loop runs, which is inside the modal dialog's own
        // loop, so WhenShown must be called before the blocking Ask call; activeModalWidget is
        // then that dialog.
        QTimer::singleShot(0, [answer] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            // A failed ASSERT leaves only the lambda; the message names the expected dialog class
            // from its meta object.
            ASSERT_NE(dialog, nullptr) << "no " << D::staticMetaObject.className() << " shown";
            answer(dialog);
        });
    }

    static void PressEscape(QWidget* w) {
        // Only a press is sent, since QDialog acts on Escape when the key is pressed.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }

    AppContext ctx_;
};

TEST_F(QtPrompterTest, YesNoDialogLooksAsItShould) {
    YesNoDialog dialog("Slette denne posten?", false);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "?");
    EXPECT_EQ(dialog.questionLabel()->text(), "Slette denne posten?");
    // alignment is a flag set, so only the horizontal-centre bit is checked.
    EXPECT_TRUE(dialog.questionLabel()->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(dialog.yesButton()->text(), "&Ja");
    EXPECT_EQ(dialog.noButton()->text(), "&Nei");
    // With defaultYes false, focus and the default both go to No, so Enter answers no.
    EXPECT_EQ(dialog.focusWidget(), dialog.noButton());
    EXPECT_TRUE(dialog.noButton()->isDefault());
    EXPECT_EQ(dialog.width(), YesNoDialog::DesignedWidth);

    YesNoDialog yesFirst("Arbeidstid er ikke innlagt, legge det inn nå ?", true);
    yesFirst.show();
    EXPECT_EQ(yesFirst.focusWidget(), yesFirst.yesButton());
    EXPECT_TRUE(yesFirst.yesButton()->isDefault());
}

TEST_F(QtPrompterTest, YesNoDialogWidensForALongQuestion) {
    const QString question(QString("Slette eksisterende ordrelinjer? ").repeated(4));
    YesNoDialog dialog(question, true);
    dialog.show();
    // size(0, ...) measures the question on one line in the label's font; the ASSERT makes sure
    // that width plus 50 really exceeds DesignedWidth, so the widening is tested.
    const int textWidth = dialog.questionLabel()->fontMetrics().size(0, question).width();
    ASSERT_GT(textWidth + 50, YesNoDialog::DesignedWidth);
    EXPECT_EQ(dialog.width(), textWidth + 50);
}

TEST_F(QtPrompterTest, AskYesNoAnswers) {
    struct Case {
        bool defaultYes;
        const char* how;
        bool expected;
    };
    // The buttons give their own answer, while closing the window or pressing Escape gives the
    // default; the six cases try each way out with both defaults.
    const Case cases[] = {
        {false, "yes", true},    {true, "no", false},    {true, "close", true},
        {false, "close", false}, {true, "escape", true}, {false, "escape", false},
    };
    for (const Case& c : cases) {
        // Names the case in any failure inside this iteration.
        SCOPED_TRACE(std::string(c.how) + (c.defaultYes ? " (default yes)" : " (default no)"));
        const std::string how = c.how;
        WhenShown<YesNoDialog>([how](YesNoDialog* d) {
            if (how == "yes")
                d->yesButton()->click();
            else if (how == "no")
                d->noButton()->click();
            else if (how == "close")
                d->close();
            else
                PressEscape(d);
        });
        EXPECT_EQ(AskYesNo("Lagre endringer?", c.defaultYes), c.expected);
    }
}

TEST_F(QtPrompterTest, InputDialogLooksAsItShould) {
    InputDialog dialog("Søk etter:", "Oslo", false);
    dialog.show();
    EXPECT_EQ(dialog.promptLabel()->text(), "Søk etter:");
    EXPECT_EQ(dialog.edit()->text(), "Oslo");
    // The initial text starts selected, so typing replaces it.
    EXPECT_EQ(dialog.edit()->selectedText(), "Oslo");
    EXPECT_EQ(dialog.edit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(dialog.okButton()->text(), "O&k");
    EXPECT_EQ(dialog.cancelButton()->text(), "&Avbryt");
    EXPECT_TRUE(dialog.isModal());
    // No close box, system menu, min/max or help button, so only Ok, Cancel or Escape end the
    // dialog.
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);

    InputDialog masked("Passord", "", true);
    EXPECT_EQ(masked.edit()->echoMode(), QLineEdit::Password);
}

TEST_F(QtPrompterTest, AskInputThroughTheDialogs) {
    // Typed and confirmed: returned, and offered at the next prompt.
    WhenShown<InputDialog>([](InputDialog* d) {
        EXPECT_EQ(d->edit()->text(), "");
        d->edit()->setText("Bergen");
        d->okButton()->click();
    });
    EXPECT_EQ(AskInput("Søk etter:", ""), "Bergen");

    // The confirmed "Bergen" is offered, selected, even under another prompt, and Cancel returns
    // an empty string.
    WhenShown<InputDialog>([](InputDialog* d) {
        EXPECT_EQ(d->promptLabel()->text(), "Tabellnavn");
        EXPECT_EQ(d->edit()->selectedText(), "Bergen");
        d->cancelButton()->click();
    });
    EXPECT_EQ(AskInput("Tabellnavn", ""), "");

    // The password prompts are masked and start empty.
    for (const char* prompt : {"Passord", "Nytt passord"}) {
        // The password prompts neither show the remembered text nor replace it.
        WhenShown<InputDialog>([](InputDialog* d) {
            EXPECT_EQ(d->edit()->echoMode(), QLineEdit::Password);
            EXPECT_EQ(d->edit()->text(), "");
            d->edit()->setText("hemmelig");
            d->okButton()->click();
        });
        EXPECT_EQ(AskInput(prompt, ""), "hemmelig");
    }

    // After the cancel and both password prompts the remembered text is still "Bergen"; Escape in
    // the edit cancels like the button.
    WhenShown<InputDialog>([](InputDialog* d) {
        EXPECT_EQ(d->edit()->text(), "Bergen");
        PressEscape(d->edit());
    });
    EXPECT_EQ(AskInput("Søk etter:", ""), "");
}

TEST_F(QtPrompterTest, DialogsAreCentredOnTheLastShownWindow) {
    // The expected centre, 500 and 340, is 100 + 800 / 2 and 40 + 600 / 2 from these numbers; the
    // one-pixel tolerance covers odd sizes.
    ctx_.config().PushGeometry(Geometry{100, 800, 600, 40});
    WhenShown<YesNoDialog>([](YesNoDialog* d) {
        EXPECT_NEAR(d->x() + d->width() / 2, 500, 1);
        EXPECT_NEAR(d->y() + d->height() / 2, 340, 1);
        d->yesButton()->click();
    });
    EXPECT_TRUE(AskYesNo("Fortsette?", false));
    WhenShown<InputDialog>([](InputDialog* d) {
        EXPECT_NEAR(d->x() + d->width() / 2, 500, 1);
        EXPECT_NEAR(d->y() + d->height() / 2, 340, 1);
        d->okButton()->click();
    });
    AskInput("Kontonummer", "1920");
}

TEST_F(QtPrompterTest, AChoiceShowsItsTableAndAnswersWithTheButtonClicked) {
    Choice choice;
    choice.caption = "Posten er endret";
    choice.text = "En annen arbeidsstasjon har endret disse feltene.";
    choice.table = {{"Felt", "Nå i databasen", "Din verdi"}, {"Firmanavn", "Acme AS", "Acme"}};
    choice.buttons = QStringList{"Behold deres verdier", "Lagre mine verdier", "Tilbake"};
    // Index 2, "Tilbake", is both the default and the Escape button.
    choice.defaultButton = 2;
    choice.escapeButton = 2;
    WhenShown<ChoiceDialog>([](ChoiceDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Posten er endret");
        ASSERT_NE(d->table(), nullptr);
        // The first table row becomes the column headers and the rest become cells, so the
        // widget's row 0 is "Firmanavn".
        EXPECT_EQ(d->table()->horizontalHeaderItem(1)->text(), "Nå i databasen");
        EXPECT_EQ(d->table()->item(0, 0)->text(), "Firmanavn");
        EXPECT_EQ(d->table()->item(0, 2)->text(), "Acme");
        EXPECT_TRUE(d->buttons()[2]->isDefault());
        // Renders the dialog to a file only when the variable names a folder.
        if (const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR"); !folder.isEmpty())
            d->grab().save(folder + "/choice-dialog.png");
        d->buttons()[1]->click();
    });
    // AskChoice returns the index of the clicked button, 1 here.
    EXPECT_EQ(AskChoice(choice), 1);
    WhenShown<ChoiceDialog>([](ChoiceDialog* d) { PressEscape(d); });
    // Escape answers with escapeButton, 2.
    EXPECT_EQ(AskChoice(choice), 2);
}

}  // namespace
