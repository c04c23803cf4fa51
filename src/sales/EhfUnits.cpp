/*
 * Maps a unit as typed on an invoice line to its EHF unit code through one fixed table of typed
 * word and code pairs. The typed text is normalised, then compared with each entry in table order,
 * and the first equal entry gives the code. Text that matches no entry gets the "other" code.
 */
#include "sales/EhfUnits.h"

namespace sales {

namespace {

// clang-format off
const EhfUnit kUnits[] = {
    // time
    {"time", "HUR"}, {"timer", "HUR"}, {"t", "HUR"}, {"tim", "HUR"},
    {"min", "MIN"}, {"minutt", "MIN"}, {"minutter", "MIN"},
    {"dag", "DAY"}, {"dager", "DAY"}, {"døgn", "DAY"},
    {"uke", "WEE"}, {"uker", "WEE"},
    {"mnd", "MON"}, {"måned", "MON"}, {"måneder", "MON"},
    {"år", "ANN"},
    // pieces and sets
    {"stk", "H87"}, {"st", "H87"}, {"stykk", "H87"},
    {"sett", "SET"},
    {"par", "PR"},
    // length, area, volume, weight, energy
    {"m", "MTR"}, {"meter", "MTR"}, {"lm", "MTR"}, {"løpemeter", "MTR"},
    {"cm", "CMT"}, {"mm", "MMT"}, {"km", "KMT"},
    {"m2", "MTK"}, {"m²", "MTK"}, {"kvm", "MTK"},
    {"m3", "MTQ"}, {"m³", "MTQ"},
    {"l", "LTR"}, {"liter", "LTR"}, {"ltr", "LTR"},
    {"g", "GRM"}, {"kg", "KGM"}, {"tonn", "TNE"},
    {"kwh", "KWH"},
    // packages
    {"pk", "XPK"}, {"pakke", "XPK"}, {"pakker", "XPK"},
    {"eske", "XBX"}, {"esker", "XBX"},
    {"kartong", "XCT"},
    {"rull", "XRO"}, {"ruller", "XRO"},
    {"sekk", "XSA"}, {"sekker", "XSA"},
    {"pose", "XBG"}, {"poser", "XBG"},
    {"spann", "XBJ"},
    {"fl", "XBO"}, {"flaske", "XBO"}, {"flasker", "XBO"},
    {"kanne", "XJC"}, {"kanner", "XJC"},
    {"tube", "XTU"}, {"tuber", "XTU"},
    {"bunt", "XBE"},
    {"ark", "XST"},
    {"pall", "XPX"}, {"paller", "XPX"},
};
// clang-format on

}  // namespace

// The span covers the whole table, in the same order that EhfUnitCode searches it.
std::span<const EhfUnit> EhfUnits() { return kUnits; }

QString EhfOtherUnitCode() { return QStringLiteral("C62"); }

QString EhfUnitCode(const QString& unit) {
    QString key = unit.trimmed().toLower();
    // A single "." is kept as it is, so it matches nothing and gets C62. "Stk." loses its point
    // and gives "H87".
    if (key.size() > 1 && key.endsWith(QLatin1Char('.'))) key.chop(1);
    // This is a linear search that compares against each UTF-8 entry, so the first entry for a
    // typed word decides its code.
    for (const EhfUnit& u : kUnits)
        if (key == QString::fromUtf8(u.typed)) return QLatin1String(u.code);
    return EhfOtherUnitCode();
}

}  // namespace sales
