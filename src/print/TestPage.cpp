// The engine's test page: a framed letterhead and a sample of every primitive.
#include "print/TestPage.h"

#include "frame/AppContext.h"
#include "print/PrintEngine.h"

using namespace frame;

namespace print {

namespace {
// Reads one configuration string by its key.
QString Key(const char* key) { return Ctx().config().ReadIniString(QString::fromLatin1(key)); }

// The framed letterhead titled "Test utskrift".
void FramedLetterhead(PrintEngine& e) {
    // Puts the cursor at the top-left corner of the printable area.
    e.SetColumn(0);
    e.SetRow(0);
    e.PageFrame();
    e.DrawGrid(4, QColor(176, 255, 255));
    e.SetPenWidth(1);
    // A rule 20 units below the top, from the cursor across to MaxX.
    e.DrawLine(0, 20, e.MaxX() - e.X(), 0);

    // The title in white on a green rounded box.
    e.SetPrintFont(QStringLiteral("Arial"), 20);
    const QString title = QStringLiteral("Test utskrift");
    const int pad = 2;
    // The box's right edge sits pad units inside MaxX. Its left edge leaves room for the title
    // plus a pad on each side. For example, with MaxX - X = 180 and a title 40 units wide, right
    // is 178 and left is 134.
    const int right = e.MaxX() - e.X() - pad;
    const int left = right - e.TextWidth(title) - 2 * pad;
    e.SetBrushColor(QColor(0, 128, 0));
    e.SetPenColor(QColor(0, 128, 0));
    // The box height uses LineHeight, which SetPrintFont has just set for Arial 20.
    e.DrawRoundRectPx(e.XPx() + static_cast<int>(left * e.Scale()), e.YPx() + 3 * e.Scale(),
                      e.XPx() + static_cast<int>((right + pad) * e.Scale()),
                      e.YPx() + static_cast<int>((3 + e.LineHeight() + pad) * e.Scale()),
                      static_cast<int>(2 * e.Scale()));
    e.SetFontColor(Qt::white);
    // The row is 3 + pad / 2 = 4 units down, inside the box that starts 3 units down.
    e.PrintTextAt(left + pad, 3 + pad / 2, title);
    e.SetFontColor(Qt::black);
    // Colours go back to black on white, so the company details that follow are not drawn in the
    // title's colours.
    e.SetBrushColor(Qt::white);
    e.SetPenColor(Qt::black);

    // The company: its name in the header font, the place in Arial 12.
    e.SetPrintFont(Key("Skriver_HeaderFont"), 20);
    e.PrintTextAt(2, 2, Key("Firma_Navn"));
    // This advances by the header font's line height, before the smaller font is set.
    e.NextLine(1);
    e.SetPrintFont(QStringLiteral("Arial"), 12);
    e.PrintTextAt(2, 2, Key("Firma_PostNr") + QLatin1Char(' ') + Key("Firma_PostSted"));

    // The contact details: labels in one column, values after the widest label.
    e.SetRow(22);
    e.SetPrintFont(QStringLiteral("Arial"), 6);
    const QStringList labels = {QStringLiteral("epost:"), QStringLiteral("telefon:"),
                                QStringLiteral("telefax:"), QStringLiteral("mobiltlf.:"),
                                QStringLiteral("org.nr.:")};
    const char* const keys[] = {"Firma_Epost", "Firma_Telefon", "Firma_Telefax", "Firma_Mobil",
                                "Firma_OrgNr"};
    // Cleared so that WidestText measures only the labels printed next.
    e.SetWidestText(0);
    const int top = e.Y();
    for (const QString& label : labels) {
        e.PrintText(2, label);
        e.NextLine(1);
    }
    // The values start two units past the widest label, which is itself two columns in.
    const int valueColumn = 2 + e.WidestText() + 2;
    // Back to the first label's row, so each value lands on the row of its label.
    e.SetY(top);
    for (const char* key : keys) {
        e.PrintText(valueColumn, Key(key));
        e.NextLine(1);
    }
}

void Samples(PrintEngine& e) {
    e.SetRow(50);
    e.SetColumn(0);
    e.SetPrintFont(QStringLiteral("Arial"), 10);
    // PrintLine moves the cursor down, so the shapes below sit under the three sample lines.
    for (int i = 1; i <= 3; ++i) e.PrintLine(QStringLiteral("Eksempellinje %1").arg(i));
    e.DrawRect(5, 2, 40, 22);
    e.DrawLine(5, 2, 35, 20);
    e.DrawArc(45, 2, 80, 22, 80, 12, 45, 12);
    e.DrawArrow(86, 12, 16, 3);
    e.DrawArrow(112, 4, 16, 5);
    e.DrawHatched(125, 2, 140, 22, Qt::BDiagPattern);
    e.DrawHatched(145, 2, 160, 22, Qt::CrossPattern);
    e.SetRow(78);
    // Each text ends the same distance from the right margin, so the texts form a right-aligned
    // column.
    for (const char* text :
         {"Test 123", "Ny linje under", "Skal være på", "Samme vertikale linje"}) {
        e.PrintTextRightMargin(2, QString::fromUtf8(text));
        e.NextLine(1);
    }
    e.NextLine(1);
    for (const char* font : {"Arial Black", "Courier New", "Times New Roman"}) {
        e.SetPrintFont(QString::fromLatin1(font), 12);
        e.PrintText(2, QStringLiteral("Eksempeltekst i ") + QString::fromLatin1(font));
        e.NextLine(1);
    }
    e.SetPrintFont(QStringLiteral("Arial"), 8);
    e.SetRow(200);
    // Angles run from 10 to 360 degrees, given in tenths. Every text shares the half-width column
    // and row 200, so they fan out around one point.
    for (int n = 10; n <= 360; n += 10)
        e.PrintRotatedText(n * 10, e.HalfWidth(), 0,
                           QStringLiteral("Rotert tekst, %1 grader").arg(n));
}
}  // namespace

void TestPageLayout() {
    PrintEngine& e = Engine();
    // Set first, so a print of this layout uses "Test utskrift" as its job title and PDF file
    // name.
    e.SetPrintTitle(QStringLiteral("Test utskrift"));
    FramedLetterhead(e);
    Samples(e);
}

}  // namespace print
