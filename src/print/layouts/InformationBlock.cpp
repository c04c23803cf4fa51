#include "print/layouts/InformationBlock.h"

#include <QPolygon>

#include "print/PrintEngine.h"
#include "print/layouts/LayoutSettings.h"
#include "print/layouts/TextFit.h"

using print::Engine;

namespace layouts {

namespace {

constexpr int kAddressColumn = 2;
constexpr int kAddressLines = 5;

// The open box around the address: from a sixth of a line above the cursor to the middle of
// the printable width, down past five lines of text, back and up.
void DrawAddressBox() {
    print::PrintEngine& e = Engine();
    const int top = e.YPx() - e.TextHeightPx(QStringLiteral("@My")) / 6;
    const int right = (e.RightPx() - e.LeftPx()) / 2;
    const int h = e.TextHeightPx(QStringLiteral("Vj"));
    const int bottom = e.YPx() + kAddressLines * h + (h / 5) * 5;
    e.DrawPolylinePx(QPolygon({QPoint(e.LeftPx(), top), QPoint(right, top), QPoint(right, bottom),
                               QPoint(e.LeftPx(), bottom), QPoint(e.LeftPx(), top)}));
}

// A line of the address at column 2, cut at the box's right side.
void AddressLine(const QString& text, int rightPx) {
    Engine().PrintText(kAddressColumn, CutToWidth(text, RoomPx(kAddressColumn, rightPx)));
    Engine().NextLine(1);
}

// The address box and the texts below it; the cursor back level with the box's top. The
// cursor's row below the texts.
int PrintAddressBlock(const InformationBlock& block) {
    print::PrintEngine& e = Engine();
    e.NextLine(1);
    e.SetPrintFont(BodyFontName(), BlockFontSize());
    DrawAddressBox();
    const int kept = e.Y();
    const int boxRight = (e.RightPx() - e.LeftPx()) / 2;
    const CompanyFacts& c = *block.company;
    for (const QString& line : {c.custno, c.companyname, c.streetaddress, c.postaladdress,
                                c.postalcode + QLatin1Char(' ') + c.city})
        AddressLine(line, boxRight);
    e.NextLine(2);
    // Below the box the texts may run to the labels of the information rows.
    const int textRight = e.RightPx() - (e.RightPx() - e.LeftPx()) / 4 -
                          e.TextWidthPx(QStringLiteral("Leveringsbetingelse:  "));
    if (const QStringList address = StoredLines(block.deliveryAddress); !address.isEmpty()) {
        AddressLine(QStringLiteral("Vareadresse:"), textRight);
        for (const QString& line : address) AddressLine(line, textRight);
    }
    if (!block.subject.isEmpty()) AddressLine(QStringLiteral("Tekst: ") + block.subject, textRight);
    const int bodyTop = e.Y();
    e.SetY(kept);
    return bodyTop;
}

// The rows: labels at column L, values at column V, the first row bold.
void PrintRows(const std::vector<InfoRow>& rows) {
    print::PrintEngine& e = Engine();
    const int w = e.RightPx() - e.LeftPx();
    const int v = static_cast<int>((w - w / 4) / e.Scale());
    const int l = v - e.TextWidth(QStringLiteral("Leveringsbetingelse:  "));
    bool first = true;
    for (const InfoRow& row : rows) {
        if (first) e.SetBold(true);
        e.PrintText(l, row.label);
        e.PrintText(v, CutToWidth(row.value, RoomPx(v, e.RightPx())));
        if (first) e.SetBold(false);
        first = false;
        e.NextLine(1);
    }
}

}  // namespace

void PrintInformationBlock(const InformationBlock& block) {
    print::PrintEngine& e = Engine();
    int bodyTop = e.Y();
    if (block.company) {
        bodyTop = PrintAddressBlock(block);
        PrintRows(block.rows);
    }
    if (e.Y() < bodyTop) e.SetY(bodyTop);
    SetBodyFont();
}

}  // namespace layouts
