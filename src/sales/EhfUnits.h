#pragma once

#include <QString>
#include <span>

namespace sales {

// The unit of an EHF line: a code of UN/ECE Recommendation 20, or of Recommendation 21 with
// "X" before it (the packages), as the official rules accept them.

// A unit as Norwegian users type it ("time", "stk", "pk", "m²") and its code.
struct EhfUnit {
    const char* typed;  // lower case, UTF-8
    const char* code;
};

// Every unit the lines are read with.
std::span<const EhfUnit> EhfUnits();

// The code of an unknown or empty unit: "C62" (one).
QString EhfOtherUnitCode();

// The code of a line's unit, read without regard to case and the blanks around it, and with
// one abbreviation point at its end dropped ("Stk." is "stk"): "time" gives "HUR", "PK"
// gives "XPK", "kasse" gives "C62".
QString EhfUnitCode(const QString& unit);

}  // namespace sales
