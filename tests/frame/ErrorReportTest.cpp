// The result type, the one way an error reaches the user, the soft assert and the
// subscriptions that end themselves.
#include <gtest/gtest.h>

#include <memory>

#include "LogLines.h"
#include "ScriptedPrompter.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/Subscription.h"

using namespace frame;

using testsupport::ScriptedPrompter;

namespace {

class ErrorReportTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so script_ is set before ctx_ takes ownership of it.
    // ctx_ owns the prompter from then on, and script_ stays a plain pointer used only to read
    // back what was shown.
    ErrorReportTest() : script_(new ScriptedPrompter), ctx_(std::unique_ptr<Prompter>(script_)) {
        // With logging off, WriteLog keeps nothing and counts nothing, so LogMessages and
        // ErrorCount would stay empty.
        ctx_.log().SetLoggingOn(true);
    }
    QStringList LogMessages() { return testsupport::LogMessagesOf(ctx_.log()); }

    ScriptedPrompter* script_;
    AppContext ctx_;
};

// Odd input gives an Error carrying the number 7; even input converts straight into the result.
// For example, Half(8) holds 4 and Half(3) holds the error.
Result<int> Half(int n) {
    if (n % 2) return Error{QStringLiteral("odde tall"), 7, QString()};
    return n / 2;
}

TEST_F(ErrorReportTest, AResultHoldsItsValueOrItsErrorNeverBoth) {
    const Result<int> half = Half(8);
    ASSERT_TRUE(half);
    EXPECT_EQ(*half, 4);
    // error() may be called on a success too; it then gives an Error with empty text.
    EXPECT_TRUE(half.error().text.isEmpty());
    const Result<int> odd = Half(3);
    ASSERT_FALSE(odd);
    EXPECT_EQ(odd.error().text, "odde tall");
    EXPECT_EQ(odd.error().number, 7u);
    // value_or gives the fallback only because odd holds an error.
    EXPECT_EQ(odd.value_or(-1), -1);

    // A default-built Status counts as success.
    const Status done;
    EXPECT_TRUE(done);
    const Status failed = Error{QStringLiteral("Tabellen finnes ikke"), 1146, QString()};
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error().number, 1146u);

    // The message: what was being done, then the server's reason on the next line.
    EXPECT_EQ(failed.error().Message(), "Tabellen finnes ikke");
    // In adds the context as the first line, and Message puts the original text below it. With an
    // empty text, as on the next check, only the context remains.
    EXPECT_EQ(failed.error().In("Kan ikke åpne tabellen x").Message(),
              "Kan ikke åpne tabellen x\nTabellen finnes ikke");
    EXPECT_EQ((Error{QString(), 0, QStringLiteral("Bare dette")}).Message(), "Bare dette");
}

TEST_F(ErrorReportTest, ReportErrorLogsAndShowsTheMessageCaptionedFeil) {
    // The third field is the context. It heads the shown message, with the text on the next line.
    // In the log the two are joined by a space instead of a line break.
    ReportError(Error{QStringLiteral("Lost connection"), 2013, QStringLiteral("Kan ikke lagre")});
    ReportError(QStringLiteral("Passordet er for kort."));
    // Success returns true and shows nothing. The failure below is shown and logged like the two
    // direct reports, which makes three "FEIL:" lines in all.
    EXPECT_TRUE(OkOrReport(Status()));
    EXPECT_FALSE(OkOrReport(Error{QStringLiteral("Nei"), 0, QString()}));
    EXPECT_EQ(script_->messages(),
              (std::vector<QString>{"FEIL: Kan ikke lagre\nLost connection",
                                    "FEIL: Passordet er for kort.", "FEIL: Nei"}));
    const QStringList log = LogMessages();
    EXPECT_TRUE(log.contains("FEIL: Kan ikke lagre Lost connection"))
        << log.join('|').toStdString();
    EXPECT_TRUE(log.contains("FEIL: Passordet er for kort."));
    EXPECT_EQ(ctx_.log().ErrorCount(), 3);
}

int Checked(int row) {
    // VL_SOFT_ASSERT yields the condition's truth, so the caller picks its own recovery value;
    // here that value is -1.
    if (!VL_SOFT_ASSERT(row >= 0)) return -1;
    return row;
}

TEST_F(ErrorReportTest, ASoftAssertLogsAndLetsTheCallerRecover) {
    EXPECT_EQ(Checked(2), 2);
    EXPECT_TRUE(LogMessages().isEmpty());
    EXPECT_EQ(Checked(-5), -1);
    ASSERT_EQ(LogMessages().size(), 1);
    // Only the part up to the opening parenthesis is fixed; what follows it is not checked.
    EXPECT_TRUE(LogMessages()[0].startsWith("FEIL: cannot happen: row >= 0 ("))
        << LogMessages()[0].toStdString();
    EXPECT_TRUE(script_->messages().empty());  // logged, never shown
}

TEST_F(ErrorReportTest, ASubscriptionEndsOnceWhenDestroyedResetOrReplaced) {
    int ended = 0;
    {
        // Moving a Subscription empties the source, so only b's callback can run and it runs once.
        Subscription a([&] { ++ended; });
        Subscription b = std::move(a);
        EXPECT_FALSE(a.Active());
        EXPECT_TRUE(b.Active());
        // Assigning over b ends its old subscription at once, adding 1.
        b = Subscription([&] { ended += 10; });  // the old one ends now
        EXPECT_EQ(ended, 1);
    }
    // 11 is 1 from the replaced subscription plus 10 from b's destructor; the moved-from a adds
    // nothing.
    EXPECT_EQ(ended, 11);
    Subscriptions all;
    // Clear ends every kept subscription: 11 + 2 = 13.
    all.Keep(Subscription([&] { ++ended; }), Subscription([&] { ++ended; }));
    all.Clear();
    EXPECT_EQ(ended, 13);
    EXPECT_TRUE(all.Empty());
}

}  // namespace
