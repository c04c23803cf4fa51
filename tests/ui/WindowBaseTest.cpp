// The window base: every window restores its position when shown and stores
// it when closed, through the store's per-user ini and geometry stack.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <memory>

#include "../frame/TempHome.h"
#include "ScriptedPrompter.h"
#include "frame/AppContext.h"
#include "ui/WindowBase.h"

using namespace frame;
using namespace ui;

namespace {

// Each test builds a fresh temporary home and an application context set up for the user "kari"
// with the company ini from that home's work dir, so every window stores its state in that user's
// ini under the home's base.
class WindowBaseTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "window_base_test";
        static char* argv[] = {name, nullptr};
        // Widgets need a single QApplication for the whole process, so one is created only if none
        // exists yet; argc and argv are static because QApplication keeps referring to them after
        // the constructor returns.
        if (!QApplication::instance()) app_ = new QApplication(argc, argv);
    }

    // home_ is declared before ctx_, so it is constructed first and its work dir exists when the
    // constructor body opens the company ini.
    WindowBaseTest() : ctx_(std::make_unique<testsupport::ScriptedPrompter>()) {
        ctx_.config().SetCommandLineUser("kari");
        ctx_.config().OpenCompanyIni(ctx_.config().FindCompanyIni(home_.WorkDir()));
    }
    QString UserIni() const { return home_.Base() + "etc/kari.INI"; }
    // Reads the ini from disk on each call, so it shows only what a window has already written,
    // such as on close or destruction.
    IniFile Stored() {
        IniFile ini;
        ini.Load(UserIni());
        return ini;
    }

    static QApplication* app_;
    TempHome home_;
    AppContext ctx_;
};
QApplication* WindowBaseTest::app_ = nullptr;

// With nothing stored, the first show keeps the window's own size at the top-left corner and
// pushes that size onto the geometry stack; the second window, shown after the first has stored
// its place, ignores its own 400x300 and takes 120,80 and 500x350.
TEST_F(WindowBaseTest, FirstShowAtTheCornerThenWhereItWasClosed) {
    {
        WindowBase<QMainWindow> window("MainForm6");
        window.resize(400, 300);
        window.show();
        EXPECT_EQ(window.pos(), QPoint(0, 0));
        EXPECT_EQ(window.size(), QSize(400, 300));
        const Geometry last = ctx_.config().LastGeometry();
        EXPECT_EQ(last.width, 400);
        EXPECT_EQ(last.height, 300);

        window.move(120, 80);
        window.resize(500, 350);
        window.SetDiverse("detalj=2");
        window.close();
        EXPECT_EQ(ctx_.config().LastGeometry().width, 0);  // popped
    }
    IniFile ini = Stored();
    EXPECT_EQ(ini.Value("VINDU-MainForm6", "Left"), "120");
    EXPECT_EQ(ini.Value("VINDU-MainForm6", "Top"), "80");
    EXPECT_EQ(ini.Value("VINDU-MainForm6", "Width"), "500");
    EXPECT_EQ(ini.Value("VINDU-MainForm6", "Height"), "350");
    EXPECT_EQ(ini.Value("VINDU-MainForm6", "Maximized"), "0");
    EXPECT_EQ(ini.Value("VINDU-MainForm6", "Diverse"), "detalj=2");

    WindowBase<QMainWindow> again("MainForm6");
    again.resize(400, 300);
    again.show();
    EXPECT_EQ(again.pos(), QPoint(120, 80));
    EXPECT_EQ(again.size(), QSize(500, 350));
    EXPECT_EQ(again.Diverse(), "detalj=2");
    again.close();
}

TEST_F(WindowBaseTest, FixedSizeWindowRestoresOnlyItsPosition) {
    // Width and Height of 900 are stored, but with SetOnlyPos only Left and Top are applied, so
    // the dialog keeps its 260x120.
    TempHome::Write(UserIni(), "[VINDU-UserAccessForm]\nLeft=30\nTop=40\nWidth=900\nHeight=900\n");
    WindowBase<QDialog> dialog("UserAccessForm");
    dialog.SetOnlyPos(true);
    dialog.resize(260, 120);
    dialog.show();
    EXPECT_EQ(dialog.pos(), QPoint(30, 40));
    EXPECT_EQ(dialog.size(), QSize(260, 120));
    dialog.close();
}

// A stored place off the desktop is pulled back so the whole window fits: on a 1920x1080 desktop
// with a 200x100 window, Left 6920 and Top 1090 become 1720 and 980.
TEST_F(WindowBaseTest, PositionBeyondTheDesktopComesBackOntoIt) {
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    TempHome::Write(UserIni(), QString("[VINDU-Far]\nLeft=%1\nTop=%2\n")
                                   .arg(desktop.width() + 5000)
                                   .arg(desktop.height() + 10)
                                   .toUtf8());
    WindowBase<QWidget> window("Far");
    window.resize(200, 100);
    window.show();
    EXPECT_EQ(window.pos(), QPoint(desktop.width() - 200, desktop.height() - 100));
    window.close();
}

// Maximized=1 makes show maximise the window, and on close the flag is written back as 1.
TEST_F(WindowBaseTest, MaximisedWindowIsStoredWithItsNormalPlaceAndShownMaximised) {
    TempHome::Write(UserIni(),
                    "[VINDU-Big]\nMaximized=1\nLeft=10\nTop=20\nWidth=300\nHeight=200\n");
    {
        WindowBase<QMainWindow> window("Big");
        window.show();
        EXPECT_TRUE(window.isMaximized());
        window.close();
    }
    IniFile ini = Stored();
    EXPECT_EQ(ini.Value("VINDU-Big", "Maximized"), "1");
}

// Each show pushes the window's geometry and each hide or close pops it, so the top of the stack
// is always the innermost window still shown.
TEST_F(WindowBaseTest, NestedWindowsKeepTheGeometryStackInStep) {
    WindowBase<QMainWindow> main("MainForm6");
    main.resize(640, 480);
    main.show();
    WindowBase<QDialog> dialog("Dialog");
    dialog.resize(200, 100);
    dialog.show();
    EXPECT_EQ(ctx_.config().LastGeometry().width, 200);
    dialog.hide();
    EXPECT_EQ(ctx_.config().LastGeometry().width, 640);  // dialogs now centre on the main window
    main.close();
}

// Destroying a window that is still shown has the same effect as closing it: its position is
// written and its geometry is popped.
TEST_F(WindowBaseTest, WindowDestroyedWhileShownStoresItsPosition) {
    {
        auto window = std::make_unique<WindowBase<QWidget>>("Gone");
        window->resize(220, 110);
        window->show();
        window->move(15, 25);
    }
    EXPECT_EQ(Stored().Value("VINDU-Gone", "Left"), "15");
    EXPECT_EQ(ctx_.config().LastGeometry().width, 0);
}

}  // namespace
