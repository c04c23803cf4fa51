// The units of EHF lines: what Norwegian users type, read as the official rules want it.
#include <gtest/gtest.h>

#include <QSet>

#include <iostream>

#include "PeppolRules.h"
#include "QStringPrint.h"
#include "sales/EhfUnits.h"

using namespace sales;

namespace {

TEST(EhfUnits, UnitsAsTypedGetTheirCodes) {
    const struct {
        const char* typed;
        const char* code;
    } cases[] = {
        {"time", "HUR"},  {"Timer", "HUR"}, {" t ", "HUR"},   {"TIM", "HUR"},  {"stk", "H87"},
        {"Stk.", "H87"},  {"m", "MTR"},     {"km", "KMT"},    {"KG", "KGM"},   {"l", "LTR"},
        {"m2", "MTK"},    {"m²", "MTK"},    {"M3", "MTQ"},    {"m³", "MTQ"},   {"pk", "XPK"},
        {"Pakke", "XPK"}, {"eske", "XBX"},  {"sett", "SET"},  {"dag", "DAY"},  {"mnd", "MON"},
        {"uke", "WEE"},   {"tonn", "TNE"},  {"rull", "XRO"},  {"sekk", "XSA"}, {"spann", "XBJ"},
        {"par", "PR"},    {"fl", "XBO"},    {"kanne", "XJC"}, {"\tÅr", "ANN"}, {"", "C62"},
        {"   ", "C62"},   {".", "C62"},     {"kasse", "C62"}, {"PK", "XPK"},   {"NMP", "C62"},
        {"stk..", "C62"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EhfUnitCode(QString::fromUtf8(c.typed)), QString::fromLatin1(c.code))
            << '"' << c.typed << '"';
}

// Each unit is reachable (lower case, trimmed, named once), and every code, the one of an
// unknown unit too, is one the EN 16931 rules accept.
TEST(EhfUnits, EveryCodeIsOneTheOfficialRulesAccept) {
    QSet<QString> typed;
    for (const EhfUnit& u : EhfUnits()) {
        const QString unit = QString::fromUtf8(u.typed);
        EXPECT_EQ(unit, unit.trimmed().toLower()) << u.typed;
        EXPECT_FALSE(unit.endsWith(QLatin1Char('.'))) << u.typed;
        EXPECT_FALSE(typed.contains(unit)) << "twice: " << u.typed;
        typed.insert(unit);
        EXPECT_EQ(EhfUnitCode(unit), QString::fromLatin1(u.code)) << u.typed;
    }
    const QSet<QString> accepted = testsupport::PeppolUnitCodes();
    if (accepted.isEmpty()) {
        std::cerr << "Peppol rules not checked: " << VARLOKKEN_PEPPOL_DIR
                  << "/CEN-EN16931-UBL.xsl is absent\n";
        GTEST_SKIP() << "the official rules are absent";
    }
    EXPECT_GT(accepted.size(), 1000);  // the whole list was read
    EXPECT_FALSE(accepted.contains("PK")) << "not a code: the package is XPK";
    for (const EhfUnit& u : EhfUnits())
        EXPECT_TRUE(accepted.contains(QString::fromLatin1(u.code))) << u.typed << " " << u.code;
    EXPECT_TRUE(accepted.contains(EhfOtherUnitCode()));
}

}  // namespace
