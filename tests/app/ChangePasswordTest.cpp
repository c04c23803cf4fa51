// "Endre passord" on a real database account of the test server.
#include <QAction>
#include <memory>

#include "AppTestSupport.h"
#include "TestDatabase.h"
#include "app/ui/MainWindow.h"
#include "app/ui/MainWindowCommands.h"
#include "data/DataModule.h"
#include "frame/TextHelpers.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace app_ui;

namespace {

class ChangePasswordTest : public AppTest {
  protected:
    // The account name takes the last 12 characters of the test schema, so each schema gets its
    // own account. It is dropped if present before being created with SELECT rights only. Verbose
    // logging is on so the log records statements, which lets the tests check that no password
    // appears in it. The data module then connects as that account, and the log-on values are set
    // to match.
    ChangePasswordTest() : account_("pw_" + db_.schema().substr(db_.schema().size() - 12)) {
        const std::string name = "'" + account_ + "'@'localhost'";
        db_.Exec("DROP USER IF EXISTS " + name);
        db_.Exec("CREATE USER " + name + " IDENTIFIED BY 'start123'");
        db_.Exec("GRANT SELECT ON `" + db_.schema() + "`.* TO " + name);
        ctx_.log().SetVerbose(true);
        ctx_.logon().CurrentUserName = QString::fromStdString(account_);
        EXPECT_TRUE(dm_.connection().Connect(Params("start123")))
            << dm_.connection().LastError().toStdString();
        ctx_.logon().ConnectState = 1;
        ctx_.logon().CurrentPassword = "start123";
    }
    ~ChangePasswordTest() override {
        // The session is closed before the account it uses is dropped.
        dm_.connection().Disconnect();
        db_.Exec("DROP USER IF EXISTS '" + account_ + "'@'localhost'");
    }

    ConnectParams Params(const QString& password) const {
        ConnectParams p;
        p.socket = QString::fromStdString(db_.server().socket);
        p.user = QString::fromStdString(account_);
        p.password = password;
        p.database = QString::fromStdString(db_.schema());
        return p;
    }
    // Whether a fresh session of the account logs on with `password`.
    bool LogsOnWith(const QString& password) const {
        // A separate Connection checks the password without touching the data module's session.
        Connection fresh;
        return fresh.Connect(Params(password)).ok();
    }

    testsupport::TestDatabase db_;
    std::string account_;
    DataModule dm_;
};

TEST_F(ChangePasswordTest, ChangesTheAccountsPasswordEvenWithQuotesAndNeverLogsIt) {
    // Quotes, a backslash, a quoted OR and non-ASCII characters must all reach the server as
    // typed, and each one must then log on.
    const QStringList passwords = {"nytt-passord", "o'brien\"x", "back\\slash' OR '1'='1",
                                   "æøå ÆØÅ 100%"};
    // previous holds the last password set, so each round can check that the old one no longer
    // works.
    QString previous = "start123";
    for (const QString& password : passwords) {
        SCOPED_TRACE(password.toStdString());
        // Clearing the events makes events().front() the prompt of this round.
        prompter_->ClearEvents();
        prompter_->Input(password);
        EXPECT_TRUE(ChangePassword());
        EXPECT_EQ(Messages(), std::vector<QString>{"Endre passord: Passordet er endret."});
        ASSERT_EQ(prompter_->events().front().text, "Nytt passord");
        EXPECT_TRUE(prompter_->events().front().masked);
        EXPECT_TRUE(LogsOnWith(password));
        EXPECT_FALSE(LogsOnWith(previous));
        EXPECT_EQ(ctx_.logon().CurrentPassword, password);
        // A reconnect after a lost connection must use the new password.
        EXPECT_EQ(DM().connection().Params().password, password);
        // Neither the statement nor any other line may carry the password in the log.
        EXPECT_FALSE(LogMentions(password));
        previous = password;
    }
    EXPECT_TRUE(LogMentions("SET PASSWORD"));  // the statement was logged, without its literal
}

TEST_F(ChangePasswordTest, TooShortOrCancelledChangesNothing) {
    MainWindow window;
    // Three answers are queued: too short, cancelled and empty. The three triggers below each get
    // the same refusal, and the server keeps start123.
    prompter_->Input("abc");
    prompter_->CancelInput();
    prompter_->Input("");
    for (int i = 0; i < 3; ++i) window.Action("Endre passord")->trigger();
    EXPECT_EQ(Messages(), std::vector<QString>(3, "FEIL: Passordet er for kort."));
    EXPECT_TRUE(LogsOnWith("start123"));
    EXPECT_FALSE(LogMentions("SET PASSWORD"));
}

TEST_F(ChangePasswordTest, FourCharactersAreEnoughAndTheSavedLogOnFollows) {
    ctx_.config().WriteKey("VARLOKKEN_SQL", "Username", QString::fromStdString(account_));
    // The saved log-on holds the scrambled old password; the change has to rewrite it so that it
    // unscrambles to the new one.
    ctx_.config().WriteKey("VARLOKKEN_SQL", "Password", ScramblePassword("start123"));
    // Four characters is the shortest accepted length, since "abc" above is refused.
    prompter_->Input("abcd");
    EXPECT_TRUE(ChangePassword());
    EXPECT_TRUE(LogsOnWith("abcd"));
    EXPECT_EQ(UnscramblePassword(ctx_.config().ReadKey("VARLOKKEN_SQL", "Password")), "abcd");
}

TEST_F(ChangePasswordTest, ARefusalIsShownWithoutThePassword) {
    // An account that may not change passwords any more: the session's account is gone.
    db_.Exec("DROP USER '" + account_ + "'@'localhost'");
    prompter_->Input("geheim-1");
    EXPECT_FALSE(ChangePassword());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].startsWith("FEIL: ")) << Messages()[0].toStdString();
    // The message must carry a reason after "FEIL: ", yet neither it nor the log may contain the
    // typed password, and the context keeps the old one.
    EXPECT_GT(Messages()[0].size(), 6);
    EXPECT_FALSE(Messages()[0].contains("geheim-1"));
    EXPECT_TRUE(LogMentions("SQL ERROR: SET PASSWORD"));
    EXPECT_FALSE(LogMentions("geheim-1"));
    EXPECT_EQ(ctx_.logon().CurrentPassword, "start123");
}

TEST_F(ChangePasswordTest, WithoutAConnectionTheUserIsTold) {
    // With ConnectState at -1, the test expects only the not-connected message.
    ctx_.logon().ConnectState = -1;
    prompter_->Input("geheim-2");
    EXPECT_FALSE(ChangePassword());
    EXPECT_EQ(Messages(), std::vector<QString>{"FEIL: Ikke koblet til databasen."});
}

}  // namespace
