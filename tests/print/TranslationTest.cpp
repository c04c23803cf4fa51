// Printed texts through the language file.
#include "EngineFixture.h"
#include "LogLines.h"
#include "print/Translation.h"

namespace {

class TranslationTest : public EngineFixture {
  protected:
    void WriteLanguage(const QByteArray& content) {
        QFile file(Path("etc/language.en"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QStringList Printed(const QString& text) {
        Engine().SetLayout([text] { Engine().PrintText(0, text); });
        return Engine().Run(Engine().PreviewCanvas())[0].Texts();
    }
};

TEST_F(TranslationTest, LanguageFileTurnsPrintedTextsByWholeKey) {
    WriteLanguage("# ingen likhetstegn her\nDATO:=Date:\nForfallsdato:=Due date:\nSUM=Total=sum\n");
    Set("UseTranselate", QStringLiteral("1"));
    Set("TranselateLang", QStringLiteral("en"));
    EXPECT_EQ(Printed(QStringLiteral("Dato:")), QStringList{"Date:"});
    EXPECT_EQ(Printed(QStringLiteral("FORFALLSDATO:")), QStringList{"Due date:"});
    EXPECT_EQ(Printed(QStringLiteral("sum")), QStringList{"Total=sum"});
    // A key missing in the file leaves the text as it is.
    EXPECT_EQ(Printed(QStringLiteral("Dato: 01.12.2026")), QStringList{"Dato: 01.12.2026"});
    EXPECT_TRUE(prompter_->messages().empty());
}

// A print window's "Bruk språkoversetting" decides for every run of its layout (the print and
// each preview), both ways; the next layout goes by the setup's switch again.
TEST_F(TranslationTest, ThePrintWindowsChoiceDecidesForItsLayout) {
    WriteLanguage("Dato:=Date:\n");
    Set("TranselateLang", QStringLiteral("en"));
    auto run = [] { return Engine().Run(Engine().PreviewCanvas())[0].Texts(); };
    const print::LayoutRoutine date = [] { Engine().PrintText(0, QStringLiteral("Dato:")); };

    Set("UseTranselate", QStringLiteral("0"));
    Engine().SetLayout(date);
    Engine().SetTranslationChoice(true);
    EXPECT_EQ(run(), QStringList{"Date:"});
    EXPECT_EQ(run(), QStringList{"Date:"});

    Set("UseTranselate", QStringLiteral("1"));
    Engine().SetTranslationChoice(false);
    EXPECT_EQ(run(), QStringList{"Dato:"});

    Engine().SetLayout(date);
    EXPECT_FALSE(Engine().TranslationChoice().has_value());
    EXPECT_EQ(run(), QStringList{"Date:"});
    EXPECT_TRUE(prompter_->messages().empty());
}

TEST_F(TranslationTest, NorwegianOrSwitchedOffOpensNoFile) {
    // No language file exists: any attempt to open one would show its failure.
    Set("UseTranselate", QStringLiteral("1"));
    Set("TranselateLang", QStringLiteral("no"));
    EXPECT_EQ(Printed(QStringLiteral("Dato:")), QStringList{"Dato:"});
    Set("UseTranselate", QStringLiteral("0"));
    Set("TranselateLang", QStringLiteral("en"));
    EXPECT_EQ(Printed(QStringLiteral("Dato:")), QStringList{"Dato:"});
    EXPECT_TRUE(prompter_->messages().empty());
    EXPECT_EQ(Engine().LanguageErrors(), 0);
}

TEST_F(TranslationTest, MissingFileSwitchesOffPerRunAndForGoodAfterSixFailures) {
    Set("UseTranselate", QStringLiteral("1"));
    Set("TranselateLang", QStringLiteral("de"));
    Engine().SetLayout([] {
        Engine().PrintText(0, QStringLiteral("Dato:"));
        Engine().PrintText(0, QStringLiteral("Nummer:"));  // translation is off after one failure
    });
    for (int run = 1; run <= 5; ++run) {
        EXPECT_EQ(Engine().Run(Engine().PreviewCanvas())[0].Texts(),
                  (QStringList{"Dato:", "Nummer:"}));
        EXPECT_EQ(Engine().LanguageErrors(), run);
        EXPECT_TRUE(ctx_.log().LastLine().contains(
            QStringLiteral("FEIL: Finner ikke språkfilen [%1] ").arg(run)))
            << ctx_.log().LastLine().toStdString();
    }
    EXPECT_TRUE(ctx_.config().ReadIniBool(QStringLiteral("UseTranselate")));
    Engine().Run(Engine().PreviewCanvas());
    EXPECT_FALSE(ctx_.config().ReadIniBool(QStringLiteral("UseTranselate")));
    EXPECT_EQ(Engine().LanguageErrors(), 0);
    const auto messages = prompter_->messages();
    // One message of the file for each failed opening, the switch-off message once.
    EXPECT_EQ(messages.size(), 7u);
    EXPECT_EQ(messages.back(), "FEIL: Deaktiverer språkstøtte på grunn av for mange feil");
    // Shown through the one error path, so the log has it too.
    EXPECT_TRUE(testsupport::LogMentionsOf(
        ctx_.log(), QStringLiteral("FEIL: Deaktiverer språkstøtte på grunn av for mange feil")));
}

}  // namespace
