// The preview window: pages, their navigation, zoom, rotation, clicks and what it keeps.
#include <QAction>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>

#include "PreviewFixture.h"
#include "WindowTestSupport.h"
#include "print/PrintRun.h"
#include "print/ui/PreviewPage.h"
#include "print/ui/PrintForm.h"

using namespace print_ui;

namespace {

// Helpers drive a PrintForm the way a user would: by the captions of its actions, by wheel events
// on its viewport, and by reading back the ini and the engine's pages.
class PrintFormTest : public PreviewFixture {
  protected:
    // Reads through the context's config, so the zoom test sees exactly what the window has
    // written to the ini, and an empty value for a key not yet written.
    QString Key(const char* key) { return ctx_.config().ReadIniString(QString::fromLatin1(key)); }
    static void Trigger(PrintForm& form, const char* caption) {
        QAction* action = form.Action(QString::fromUtf8(caption));
        // A failed ASSERT here returns only from this helper, so the test goes on after an unknown
        // caption, but the failure is still recorded.
        ASSERT_NE(action, nullptr) << caption;
        action->trigger();
    }
    static void Wheel(PrintForm& form, int delta) {
        // The event goes to the scroll area's viewport, where a scroll area takes its wheel
        // events; the first test expects -120 to turn forward one page and 120 back.
        QWidget* viewport = form.ScrollArea()->viewport();
        const QPointF at(10, 10);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
    // The text on the page shown.
    static QString Shown(PrintForm& form) {
        // An empty page rect means no page is drawn, which gives an empty string; otherwise the
        // shown page's texts are joined with '|'.
        return form.Page()->PageRect().isEmpty()
                   ? QString()
                   : Engine().Pages()[form.PageIndex()].Texts().join(u'|');
    }
};

TEST_F(PrintFormTest, ShowsEveryPageAndTurnsThemByKeysButtonsAndWheel) {
    PagesLayout(3);
    Set("PreViewZoom", "1");  // the whole page fits: the wheel turns pages at once
    PrintForm form;
    // The form made on the line above must already be reachable from the registry, because the
    // test expects this call to make that same form visible.
    print::ShowPreview();  // through the registry
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(form.PageText(), "side 1 av 3");
    EXPECT_EQ(Shown(form), "Side 1");

    struct Step {
        std::function<void()> act;
        const char* label;
        const char* text;
    };
    // The steps show that turning stops at both ends: PageDown on page 3 and the wheel on page 1
    // leave the page as it was. PageDown given to the scroll area turns pages just as it does on
    // the form.
    const std::vector<Step> steps = {
        {[&] { testsupport::PressKey(&form, Qt::Key_PageDown); }, "side 2 av 3", "Side 2"},
        {[&] { testsupport::PressKey(form.ScrollArea(), Qt::Key_PageDown); }, "side 3 av 3",
         "Side 3"},
        {[&] { testsupport::PressKey(&form, Qt::Key_PageDown); }, "side 3 av 3", "Side 3"},
        {[&] { testsupport::PressKey(&form, Qt::Key_PageUp); }, "side 2 av 3", "Side 2"},
        {[&] { Wheel(form, -120); }, "side 3 av 3", "Side 3"},
        {[&] { Wheel(form, 120); }, "side 2 av 3", "Side 2"},
        {[&] { testsupport::PressKey(&form, Qt::Key_Home); }, "side 1 av 3", "Side 1"},
        {[&] { Wheel(form, 120); }, "side 1 av 3", "Side 1"},
        {[&] { testsupport::PressKey(&form, Qt::Key_End); }, "side 3 av 3", "Side 3"},
        {[&] { Trigger(form, "Oppdater"); }, "side 3 av 3", "Side 3"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(form.PageText(), QString::fromUtf8(step.label));
        // At zoom 1 the page rect is 210 x 297, the A4 size in millimetres, so the zoom is pixels
        // per millimetre; no step may change it.
        EXPECT_EQ(form.Page()->PageRect().size(), QSize(210, 297));
    }
    // The pages come from one run: a repaint does not run the layout again.
    int runs = 0;
    // The layout is swapped for a counter, so only a fresh run can raise it; "Oppdater" runs it
    // once and leaves one empty page, "side 1 av 1".
    Engine().SetLayout([&runs] { ++runs; });
    form.Page()->repaint();
    EXPECT_EQ(runs, 0);
    Trigger(form, "Oppdater");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(form.PageText(), "side 1 av 1");
}

TEST_F(PrintFormTest, ZoomRotationAndWhatTheWindowKeeps) {
    PagesLayout(1);
    Set("RotatedView", "0");
    {
        PrintForm form;
        form.resize(1200, 800);
        form.ShowPreview();
        // Zoom 5 with margins of 25: a page of 1050 x 1485 pixels, centred across the window.
        EXPECT_EQ(Engine().Zoom(), 5);
        // 1050 x 1485 is 5 x 210 by 5 x 297.
        const QRect page = form.Page()->PageRect();
        EXPECT_EQ(page.size(), QSize(1050, 1485));
        EXPECT_EQ(page.left(), (form.Page()->width() - 1050) / 2);
        const QImage shot = form.grab().toImage();
        // When the variable is set, the grabbed window is saved as an image at that path.
        if (const char* keep = getenv("VARLOKKEN_PREVIEW_PNG")) shot.save(QString::fromUtf8(keep));

        struct Case {
            const char* caption;
            int zoom;
            bool rotated;
            QSize size;
        };
        // Zoom in turns 5 into 6, giving 6 x 210 = 1260 by 6 x 297 = 1782. Roter swaps width and
        // height. Each step writes RotatedView to the ini at once, unlike the zoom.
        const std::vector<Case> cases = {
            {"Zoom in", 6, false, QSize(1260, 1782)},
            {"Roter", 6, true, QSize(1782, 1260)},
            {"Zoom ut", 5, true, QSize(1485, 1050)},
            {"Roter", 5, false, QSize(1050, 1485)},
        };
        for (const Case& c : cases) {
            Trigger(form, c.caption);
            EXPECT_EQ(Engine().Zoom(), c.zoom) << c.caption;
            EXPECT_EQ(Engine().Rotated(), c.rotated) << c.caption;
            EXPECT_EQ(form.Page()->PageRect().size(), c.size) << c.caption;
            EXPECT_EQ(Key("RotatedView"), c.rotated ? "1" : "0") << c.caption;
        }
        Engine().SetZoom(1);
        // Zoom ut stops at 1.
        Trigger(form, "Zoom ut");
        EXPECT_EQ(Engine().Zoom(), 1);
        Trigger(form, "Sidebredde");
        // Integer division: a screen 1920 wide gives 1920 / 210 = 9.
        EXPECT_EQ(Engine().Zoom(), form.screen()->size().width() / 210);
        Trigger(form, "Roter");
        Trigger(form, "Hele siden");
        // Taken from the screen height with a floor of 1: a height of 1080 gives 1080 / 210 = 5.
        EXPECT_EQ(Engine().Zoom(), std::max(1, form.screen()->size().height() / 210));
        Trigger(form, "Roter");
        Engine().SetZoom(3);
        // The zoom is not yet in the ini while the window is open.
        EXPECT_TRUE(Key("PreViewZoom").isEmpty());
    }
    // Written when the window goes, read by the next one with the rotation.
    EXPECT_EQ(Key("PreViewZoom"), "3");
    Set("RotatedView", "1");
    // Reset is needed so that the next form starts from the ini rather than from the engine's
    // current state.
    PrintEngine::Reset();
    PrintForm again;
    EXPECT_EQ(Engine().Zoom(), 3);
    EXPECT_TRUE(Engine().Rotated());
}

TEST_F(PrintFormTest, ALeftClickReachesTheLayoutFromTheMarginsAndRunsItAgain) {
    int runs = 0;
    Engine().SetLayout([&runs] {
        ++runs;
        Engine().PrintLine(QStringLiteral("Klikk"));
    });
    std::vector<QPoint> clicks;
    Engine().SetClickHandler(
        [&clicks](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
            if (button == Qt::LeftButton) clicks.emplace_back(x, y);
        });
    PrintForm form;
    form.resize(1200, 800);
    form.ShowPreview();
    ASSERT_EQ(runs, 1);
    const QPoint page = form.Page()->PageRect().topLeft();
    QTest::mouseClick(form.Page(), Qt::LeftButton, Qt::NoModifier,
                      page + QPoint(125 + 10, 125 + 20));
    QTest::mouseClick(form.Page(), Qt::RightButton, Qt::NoModifier, page + QPoint(300, 300));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], QPoint(10, 20));
    // Two runs in all: the one from showing the form and one more after the click.
    EXPECT_EQ(runs, 2);
}

TEST_F(PrintFormTest, UtskriftPrintsAndShowsThePreviewAgain) {
    // The folder is made first, and the PDF is expected straight in it, named after the print
    // title with ".PDF".
    QDir().mkpath(Path("pdf"));
    Set("PDF-mappe", Path("pdf"));
    PagesLayout(2);
    Engine().SetPrintTitle(QStringLiteral("Tilbud 7"));
    PrintForm form;
    form.ShowPreview();
    testsupport::PressKey(&form, Qt::Key_PageDown);
    Trigger(form, "Utskrift");
    EXPECT_TRUE(QFile::exists(Path("pdf/Tilbud 7.PDF")));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.PageText(), "side 1 av 2");
    // After printing, the pages are laid out again at the preview's zoom 5, and the view returns
    // to page 1.
    EXPECT_EQ(Engine().Pages()[0].size, QSize(1050, 1485)) << "the preview's pages again";
}

}  // namespace
