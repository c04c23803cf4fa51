// The view reset, the primitives' positions and the page recording.
#include "EngineFixture.h"
#include "print/PageHeader.h"

namespace {

class EngineGeometryTest : public EngineFixture {};

TEST_F(EngineGeometryTest, MarginsAndZoomGiveThePreviewPageAndItsPrintableArea) {
    PrintEngine& e = Engine();
    e.SetLayout({});
    e.Run(e.PreviewCanvas());
    ASSERT_EQ(e.Pages().size(), 1u);
    EXPECT_EQ(e.Pages()[0].size, QSize(1050, 1485));
    EXPECT_EQ(e.Scale(), 5.0);
    EXPECT_EQ(e.LeftPx(), 125);
    EXPECT_EQ(e.RightPx(), 924);
    EXPECT_EQ(e.TopPx(), 125);
    EXPECT_EQ(e.BottomPx(), 1359);
    EXPECT_EQ(e.HalfWidth(), 79);  // (924 - 125) / 2 = 399 pixels, 79.8 units
    EXPECT_EQ(e.MaxX(), 184);
    EXPECT_EQ(e.MaxY(), 271);
    EXPECT_EQ(e.PageNo(), 1);

    // Rotated, the page lies on its side; zoom never goes below 1.
    e.SetRotated(true);
    e.SetZoom(0);
    EXPECT_EQ(e.Zoom(), 1);
    EXPECT_EQ(e.PreviewCanvas().pagePx, QSize(297, 210));
}

TEST_F(EngineGeometryTest, PrimitivesPlaceTextByUnitsRoundedTowardsZero) {
    PrintEngine& e = Engine();
    // A printer's scale is not whole: positions are cut, never rounded up.
    const CanvasSpec paper{QSize(4961, 7016), 600, true};
    e.SetLayout([&] {
        e.SetColumn(0);
        e.SetRow(0);
        e.PrintText(10, QStringLiteral("venstre"));
        e.PrintTextAt(10, 3, QStringLiteral("ved"));
        e.PrintTextRight(50, QStringLiteral("høyre"));
        e.PrintTextRightMargin(2, QStringLiteral("marg"));
        e.PrintTextCentered(QStringLiteral("midt"));
    });
    const auto& page = e.Run(paper)[0];
    const double scale = 4961 / 210.0;
    EXPECT_FALSE(e.Printing());  // only during the run
    // The margin of 25 units is 590.6 pixels, cut to 590, which is 24.97 units, cut to 24.
    EXPECT_EQ(e.LeftPx(), 590);
    EXPECT_EQ(e.X(), 24);
    EXPECT_EQ(e.Y(), 24);
    auto left = [&](const char* text) {
        return page.FindText(QString::fromUtf8(text))->rect.left();
    };
    EXPECT_EQ(left("venstre"), static_cast<int>((24 + 11) * scale));
    EXPECT_EQ(page.FindText(QStringLiteral("ved"))->rect.top(), static_cast<int>(27 * scale));
    EXPECT_EQ(page.FindText(QStringLiteral("høyre"))->rect.right() + 1,
              static_cast<int>(74 * scale));
    // The right margin text ends about two units inside the margin.
    const QRect margin = page.FindText(QStringLiteral("marg"))->rect;
    EXPECT_NEAR(margin.right(), e.RightPx() - 2 * scale, 2 * scale);
    EXPECT_LE(margin.right(), e.RightPx());
    const QRect middle = page.FindText(QStringLiteral("midt"))->rect;
    EXPECT_NEAR(middle.center().x(), (e.LeftPx() + e.RightPx()) / 2, 2 * scale);
    // The line height is the text's height in units, cut, plus one.
    EXPECT_EQ(e.LineHeight(), static_cast<int>(middle.height() / scale) + 1);
}

TEST_F(EngineGeometryTest, LinesAndPagesFollowTheCursor) {
    PrintEngine& e = Engine();
    std::vector<bool> room;
    e.SetLayout([&] {
        e.SetPrintFont(QString(), 8);
        while (e.PrintLine(QStringLiteral("linje"))) {
        }
        room.push_back(e.PageFull(1));
        e.NewPage();
        room.push_back(e.PageFull(1));
        e.NextLine(0.75);
        e.PrintText(0, QStringLiteral("side to"));
        e.NewPage();
    });
    const auto& pages = e.Run(e.PreviewCanvas());
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(e.PageNo(), 3);
    EXPECT_EQ(room, (std::vector<bool>{true, false}));
    // The last line written still ends above the bottom margin.
    const PageItem& last = pages[0].items.back();
    EXPECT_LT(last.rect.top(), e.BottomPx());
    EXPECT_GE(last.rect.top() + e.LineHeight() * 5, e.BottomPx());
    // A new page starts at the top margin; a fraction of a line is rounded to whole units.
    const PageItem* second = pages[1].FindText(QStringLiteral("side to"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->rect.top(), (25 + static_cast<int>(std::lround(0.75 * e.LineHeight()))) * 5);
    EXPECT_TRUE(pages[2].items.empty());
}

TEST_F(EngineGeometryTest, HeaderLineCarriesPageNumbersOnlyWhenAsked) {
    Set("Firma_Navn", QStringLiteral("Varlokken Demo AS"));
    Set("Firma_Telefon", QStringLiteral("22 33 44 55"));
    PrintEngine& e = Engine();
    e.SetLayout([&] {
        e.SetPageCount(3);
        for (int page = 1; page <= 3; ++page) {
            if (page > 1) e.NewPage();
            PrintHeader(QStringLiteral("FAKTURA"), true);
        }
    });
    Set("Skriver_BrevSidenummer", QStringLiteral("1"));
    auto pages = e.Run(e.PreviewCanvas());
    ASSERT_EQ(pages.size(), 3u);
    const QStringList texts = pages[1].Texts();
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts[0], "Varlokken Demo AS");
    EXPECT_EQ(texts[1], "FAKTURA");
    EXPECT_TRUE(texts[2].endsWith(QStringLiteral("  -  side 2 av 3"))) << texts[2].toStdString();
    // The company line lies below the printable area.
    EXPECT_GT(pages[1].FindText(texts[2])->rect.top(), e.BottomPx());

    Set("Skriver_BrevSidenummer", QStringLiteral("0"));
    pages = e.Run(e.PreviewCanvas());
    EXPECT_FALSE(pages[1].Texts()[2].contains(QStringLiteral("side")));
}

TEST_F(EngineGeometryTest, LetterheadLogoIsDrawnOrLeftOutWithALogLine) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(Path("logo.png")));
    QFile text(Path("tekst.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("ikke et bilde");
    text.close();
    PrintEngine& e = Engine();
    e.SetLayout([] { PrintHeader(QStringLiteral("ORDRE"), false); });
    auto pictures = [&] {
        int n = 0;
        for (const PageItem& item : e.Run(e.PreviewCanvas())[0].items)
            n += item.kind == PageItem::Kind::Picture;
        return n;
    };
    struct Case {
        QString file;
        int pictures;
        bool logged;
    };
    for (const Case& c : {Case{Path("logo.png"), 1, false}, Case{Path("mangler.png"), 0, true},
                          Case{Path("tekst.png"), 0, true}}) {
        ctx_.log().ClearLog();
        Set("Skriver_Logo", c.file);
        EXPECT_EQ(pictures(), c.pictures) << c.file.toStdString();
        EXPECT_EQ(ctx_.log().LastLine().contains(QStringLiteral("Kan ikke lese logoen")), c.logged)
            << c.file.toStdString();
    }
    EXPECT_TRUE(prompter_->messages().empty());
}

TEST_F(EngineGeometryTest, TestPageDrawsItsLetterheadAndSamples) {
    Set("Firma_Navn", QStringLiteral("Varlokken Demo AS"));
    Set("Firma_Epost", QStringLiteral("post@demo.no"));
    PrintEngine& e = Engine();  // the test page is the layout at start
    const auto& pages = e.Run(e.PreviewCanvas());
    ASSERT_EQ(pages.size(), 1u);
    const QStringList texts = pages[0].Texts();
    EXPECT_TRUE(texts.contains("Test utskrift"));
    EXPECT_TRUE(texts.contains("post@demo.no"));
    EXPECT_TRUE(texts.contains("Samme vertikale linje"));
    int rotated = 0;
    for (const PageItem& item : pages[0].items)
        rotated += item.angle != 0 && item.kind == PageItem::Kind::Text;
    EXPECT_EQ(rotated, 36);
    // The e-mail value stands after the widest label.
    EXPECT_GT(pages[0].FindText(QStringLiteral("post@demo.no"))->rect.left(),
              pages[0].FindText(QStringLiteral("mobiltlf.:"))->rect.right());
}

}  // namespace
