/*
 * Builds the letterhead from the company settings read through Ctx().config() and draws it with
 * the current PrintEngine. PrintHeader sets the title, fonts and position, then either prints just
 * the title over a pre-printed header or prints the company name, title, logo and company line. It
 * leaves the engine in the body font, on the line below the header.
 */
#include "print/PageHeader.h"

#include <QImageReader>

#include "frame/AppContext.h"
#include "print/PrintEngine.h"
#include "print/Translation.h"

using namespace frame;

namespace print {

namespace {
QString Key(const char* key) { return Ctx().config().ReadIniString(QString::fromLatin1(key)); }
int KeyInt(const char* key) { return Ctx().config().ReadIniInteger(QString::fromLatin1(key)); }

// The company's logo ("Skriver_Logo", a picture file) in the middle of the header line, as
// high as the line. A file that is missing or not a picture is logged and left out.
void PrintLogo(PrintEngine& engine) {
    const QString file = Key("Skriver_Logo");
    if (file.isEmpty()) return;
    QImageReader reader(file);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        Ctx().log().WriteLog(
            QStringLiteral("FEIL: Kan ikke lese logoen %1: %2").arg(file, reader.errorString()));
        return;
    }
    const int height = engine.LineHeight();
    // The width keeps the picture's proportions. For example, a 300 by 100 picture on a 40-pixel
    // line becomes 120 wide; std::max keeps a zero height from dividing by zero.
    const int width = picture.width() * height / std::max(1, picture.height());
    engine.DrawPicture(engine.HalfWidth() - width / 2, 0, engine.HalfWidth() + width / 2, height,
                       picture);
}
}  // namespace

QString CompanyLine() {
    QString line = Key("Firma_Navn") + QLatin1Char(' ') + Key("Firma_PostNr") + QLatin1Char(' ') +
                   Key("Firma_PostSted") + QStringLiteral(" Telefon: ") + Key("Firma_Telefon");
    // The telefax part is added only when a number is set.
    if (!Key("Firma_Telefax").isEmpty())
        line += QStringLiteral(" Telefax: ") + Key("Firma_Telefax");
    line += QStringLiteral(" Org.nr: ") + Key("Firma_OrgNr") + QStringLiteral("  Epost:") +
            Key("Firma_Epost");
    if (KeyInt("Skriver_BrevSidenummer") == 1) {
        const PrintEngine& engine = Engine();
        line += QStringLiteral("  -  side ") + QString::number(engine.PageNo());
        // "av N" appears only once the page count is known; ResetView starts it at 0.
        if (engine.PageCount() > 0)
            line += QStringLiteral(" av ") + QString::number(engine.PageCount());
    }
    return line;
}

void PrintHeader(const QString& title, bool companyLineAtBottom) {
    PrintEngine& engine = Engine();
    engine.SetPrintTitle(title);
    engine.SetBold(false);
    const QString companyLine = CompanyLine();
    engine.SetColumn(0);
    engine.SetRow(0);
    engine.SetPenWidth(1);
    engine.SetPrintFont(Key("Skriver_HeaderFont"), 20);
    const bool prePrinted = KeyInt("Skriver_FortryktHeader") == 1;
    // With a pre-printed header only the title is printed, right-aligned when "PrnLHJH" is 1; the
    // company name, logo and company line are left out.
    if (prePrinted) {
        if (KeyInt("PrnLHJH") == 1)
            engine.PrintTextRightMargin(0, title);
        else
            engine.PrintText(0, title);
        engine.NextLine(1);
        engine.SetPrintFont(Key("Skriver_Font"), 8);
    } else {
        engine.PrintText(0, Key("Firma_Navn"));
        engine.PrintTextRightMargin(0, title);
        PrintLogo(engine);
        engine.NextLine(1);
        engine.SetPrintFont(Key("Skriver_Font"), 8);
        if (companyLineAtBottom) {
            // Below the printable area: 10 pixels and one text height under its bottom.
            engine.PrintTextPx(engine.XPx(),
                               engine.BottomPx() + 10 + engine.TextHeightPx(companyLine),
                               companyLine);
        } else {
            engine.PrintText(0, companyLine);
        }
    }
    // Both branches end in the body font before the next line, so the body always starts in the
    // same font.
    engine.SetPrintFont(Key("Skriver_Font"), 8);
    engine.NextLine(1);
    // On pre-printed paper "Skriver_Logojustering" adds further empty lines, moving the body below
    // the printed header.
    if (prePrinted) engine.NextLine(KeyInt("Skriver_Logojustering"));
}

}  // namespace print
