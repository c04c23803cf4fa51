// The main window's items and buttons that lead to the data layer's tools and
// windows, on a fresh schema of the test server.
#include <QAction>
#include <QPushButton>
#include <QTimer>

#include "AppTestSupport.h"
#include "SchemaParams.h"
#include "TestDatabase.h"
#include "app/ui/MainWindow.h"
#include "data/DataModule.h"
#include "data/schema/Schema.h"
#include "data/ui/UserAccessForm.h"
#include "data/ui/UserListForm.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace schema;
using namespace data;
using namespace data_ui;
using namespace app_ui;

namespace {

// Connects the data module to a fresh schema and creates its tables. It then marks the log-on as
// connected in admin mode before the main window's show sequence runs, so the window starts as
// after such a log-on.
class MainMenuDatabaseTest : public AppTest {
  protected:
    MainMenuDatabaseTest() {
        EXPECT_TRUE(dm_.connection().Connect(testsupport::SchemaParams(db_)))
            << dm_.connection().LastError().toStdString();
        EXPECT_TRUE(schema::CreateSchema(dm_.connection()).ok);
        ctx_.logon().AdminMode = true;
        ctx_.logon().ConnectState = 1;
        window_.RunShowSequence();
    }

    // Runs `command` and gives the titles of the windows it showed. Once a window whose
    // title begins with `last` has shown, every window it opened is closed again.
    QStringList WindowsShownBy(const std::function<void()>& command, const QString& last) {
        QStringList seen;
        bool done = false;
        int ticks = 0;
        QTimer timer;
        timer.setInterval(20);
        // Every 20 ms the tick records the titles of visible, titled top-level windows other than
        // the main window. It sets done once a title starts with `last`.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w == &window_ || !w->isVisible() || w->windowTitle().isEmpty()) continue;
                if (!seen.contains(w->windowTitle())) seen << w->windowTitle();
                if (w->windowTitle().startsWith(last)) done = true;
            }
            // 250 ticks of 20 ms give the command about five seconds.
            if (++ticks > 250) done = true;  // the window never came: close what there is
            if (!done) return;
            // Closes one modal window per tick and returns, so that window's own loop unwinds
            // before anything else is closed.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
                return;
            }
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != &window_ && w->isVisible()) w->close();
        });
        timer.start();
        // Called after the timer starts: a modal window the command opens blocks here in its own
        // loop, and the timer keeps firing inside that loop.
        command();
        while (!done) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        timer.stop();
        return seen;
    }

    // Members are destroyed in reverse order, so the window and data module go before the test
    // schema.
    testsupport::TestDatabase db_;
    DataModule dm_;
    MainWindow window_;
};

TEST_F(MainMenuDatabaseTest, RunSqlItemRunsTheStatement) {
    // Queues the answer to the prompt the item asks. The next lines check the question text, and
    // the new table shows the statement ran on the test schema.
    prompter_->Input("CREATE TABLE menu_probe (id INT)");
    window_.Action("Kjør SQL ...")->trigger();
    EXPECT_EQ(prompter_->events().at(0).text, "Utfør SQL:");
    EXPECT_EQ(db_.Scalar("SHOW TABLES LIKE 'menu_probe'"), "menu_probe");
}

TEST_F(MainMenuDatabaseTest, ItemsAndButtonsOpenTheDataWindows) {
    const std::vector<std::pair<std::function<void()>, QString>> cases = {
        {[this] { window_.Action("Tabelloppsett")->trigger(); }, "Tabelloppsett"},
        {[this] { window_.Action("Grupper")->trigger(); }, "Grupper"},
        {[this] { window_.Action("Oppsett sikkerhetskopi")->trigger(); }, "Oppsett sikkerhetskopi"},
        {[this] { window_.Action("SQL-vindu")->trigger(); }, "SQL-vindu"},
        {[this] { window_.Button("Personal")->click(); }, "Personal"},
    };
    for (const auto& [command, title] : cases) {
        SCOPED_TRACE(title.toStdString());
        // Each case waits until its window has shown and been closed, so the next case starts with
        // no extra windows open.
        EXPECT_TRUE(WindowsShownBy(command, title).contains(title));
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MainMenuDatabaseTest, NewEmployeeButtonOpensANewUserRecord) {
    const QStringList shown =
        WindowsShownBy([this] { window_.Button("Ny ansatt")->click(); }, "Brukerdata");
    EXPECT_TRUE(shown.contains("Personal")) << shown.join(", ").toStdString();
    // The button opens the list and exactly one user record window.
    EXPECT_TRUE(shown.filter("Brukerdata").size() == 1) << shown.join(", ").toStdString();
}

// "Hovedmeny" in the user access window brings the program's main window forward.
TEST_F(MainMenuDatabaseTest, MainMenuOfTheAccessWindowShowsTheMainWindow) {
    UserListForm list(&window_);
    list.show();
    UserAccessForm* access = list.OpenAccessForm();
    ASSERT_NE(access, nullptr);
    // Hidden first, so that its being visible afterwards can only come from the "Hovedmeny"
    // command.
    window_.hide();
    access->Command("Hovedmeny")->trigger();
    EXPECT_TRUE(window_.isVisible());
    EXPECT_TRUE(Messages().empty());
    list.close();
}

}  // namespace
