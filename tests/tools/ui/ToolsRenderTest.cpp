// Pictures of the news list and window, the banner list and window, and the calculator with
// every panel, for looking at them: written when VARLOKKEN_RENDER_DIR names a folder,
// skipped otherwise.
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>

#include "ToolsWindowsFixture.h"
#include "data/DataModule.h"
#include "tools/CalculatorSettings.h"
#include "tools/ui/BannerDataForm.h"
#include "tools/ui/BannerListForm.h"
#include "tools/ui/KalkulatorForm.h"
#include "tools/ui/NewsDataForm.h"
#include "tools/ui/NewsListForm.h"
#include "ui/DetailSlider.h"

using namespace tools;
using namespace tools_ui;

namespace {

// Uses the windows fixture unchanged, for its data module, temporary home and logon.
class ToolsRenderTest : public ToolsWindowsFixture {};

TEST_F(ToolsRenderTest, NewsBannersAndCalculator) {
    const QString folder = qEnvironmentVariable("VARLOKKEN_RENDER_DIR");
    // Without the variable, nothing is drawn and the test is skipped.
    if (folder.isEmpty()) GTEST_SKIP() << "VARLOKKEN_RENDER_DIR not set";
    // These are the authors of the news rows, and their ids go into the INSERT as numbers.
    const int kari = AddUser("KA", "Kari Aas");
    const int ola = AddUser("OB", "Ola Berg");
    // Three news items give the list a mix: one current and published, one current and
    // unpublished, and one at status 10 and published.
    Exec(
        "INSERT INTO news (newsdate, author, header, object_text, topic, category, status, "
        "rwx_all, moretext, starttime, stopptime, picture) VALUES "
        "('2026-03-02'," +
        QString::number(kari) +
        ", 'Ny kaffemaskin i 2. etasje', 'Den gamle maskinen er kastet. Kapselene står i "
        "skapet over vasken.', 'Kontor', 'Intern', 1, 5, 'Spørsmål til Kari.', "
        "'2026-03-02', '2026-03-31', 'http://intranett/docs/nyheter/kaffe.jpg'),"
        "('2026-02-20'," +
        QString::number(ola) +
        ", 'Vårkampanje på varmepumper', 'Ti prosent på alle luft-til-luft.', 'Salg', "
        "'Kampanje', 1, 0, '', '2026-03-01', '2026-04-30', ''),"
        "('2025-12-01'," +
        QString::number(kari) +
        ", 'Julebordet 13. desember', 'Påmelding til Kari.', 'Sosialt', 'Personal', 10, 5, "
        "'', '2025-11-01', '2025-12-13', '')");
    // Two banners: one published with every field filled, and one with empty texts.
    Exec(
        "INSERT INTO banner (time_from, time_to, object_name, picture, object_url, companyname, "
        "position, show_order, browserstr, ipstring, object_text, rwx_all) VALUES "
        "('2026-03-01', '2026-04-30', 'Vårkampanje varmepumper', 'banner/var.png', "
        "'http://www.example.no/kampanje', 'Fjordkraft Elektro AS', 1, 1, 'Mozilla', "
        "'10.0.', 'Vises øverst på forsiden.', 5),"
        "('2026-01-01', '2026-12-31', 'Serviceavtale', 'banner/service.png', "
        "'http://www.example.no/service', 'Bygg & Betong AS', 2, 2, '', '', '', 0)");

    NewsListForm news;
    news.show();
    QApplication::processEvents();
    EXPECT_TRUE(news.grab().save(folder + "/tools-news-list.png"));
    NewsDataForm newsWindow;
    // Locate sets the current record before the window opens, so the window shows the coffee
    // machine item.
    ASSERT_TRUE(dm_.NewsTable().Locate("header", "Ny kaffemaskin i 2. etasje"));
    newsWindow.show();
    // The detail slider's level decides which fields are shown, and adjustSize fits the window to
    // them before the picture.
    newsWindow.detailSlider()->SetLevel(1);
    newsWindow.adjustSize();
    QApplication::processEvents();
    EXPECT_TRUE(newsWindow.grab().save(folder + "/tools-news-window.png"));

    BannerListForm banners;
    banners.show();
    QApplication::processEvents();
    EXPECT_TRUE(banners.grab().save(folder + "/tools-banner-list.png"));
    BannerDataForm bannerWindow;
    bannerWindow.show();
    bannerWindow.detailSlider()->SetLevel(2);
    bannerWindow.adjustSize();
    QApplication::processEvents();
    EXPECT_TRUE(bannerWindow.grab().save(folder + "/tools-banner-window.png"));

    KalkulatorForm calc;
    calc.show();
    // The settings come from a text. The list is then filled with five entries, including
    // expressions and a comma decimal, and the second entry is unchecked before a second settings
    // text is applied.
    calc.ApplySettings(
        CalculatorSettings::FromText("1110000000"
                                     "25"));
    for (const char* n : {"1234567.89", "-250", "12*3", "100/8", "499,90"}) {
        calc.input()->setText(QString::fromLatin1(n));
        calc.EnterInput();
    }
    calc.listView()->item(1)->setCheckState(Qt::Unchecked);
    calc.ApplySettings(
        CalculatorSettings::FromText("1111000000"
                                     "25"));
    // The height is set to the size hint plus 40 pixels.
    calc.resize(calc.width(), calc.sizeHint().height() + 40);
    QApplication::processEvents();
    EXPECT_TRUE(calc.grab().save(folder + "/tools-calculator.png"));
    // The second picture is of the form after ToggleMini.
    calc.ToggleMini();
    QApplication::processEvents();
    EXPECT_TRUE(calc.grab().save(folder + "/tools-calculator-mini.png"));
}

}  // namespace
