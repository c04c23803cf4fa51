#pragma once

#include <QString>

namespace tools {

// The further calculation with the list's sum.
enum class CalculationKind { Percent = 0, Divide = 1, Multiply = 2 };

// The calculator's settings, kept as the text stored with its window position: ten flag
// characters ("1" on) followed by the further calculation's number as typed.
//   1 average panel, 2 VAT panel, 3 calculation panel, 4 "mva er inkludert i sum",
//   5 the kind ("0" percent, "1" divide, "2" multiply), 6 to 8 "0",
//   9 "Microsoft Kalkulator modus", 10 "Alltid øverst".
struct CalculatorSettings {
    bool averageShown = false;
    bool vatShown = false;
    bool calculationShown = false;
    bool vatIncluded = false;
    CalculationKind kind = CalculationKind::Percent;
    bool microsoftMode = false;
    bool onTop = false;
    QString number;  // the further calculation's number field

    // A shorter text is padded with "0"; a kind that is no known digit is percent.
    static CalculatorSettings FromText(const QString& text);
    QString ToText() const;

    friend bool operator==(const CalculatorSettings&, const CalculatorSettings&) = default;
};

}  // namespace tools
