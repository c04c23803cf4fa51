// The calculator's settings text.
#include "tools/CalculatorSettings.h"

namespace tools {

CalculatorSettings CalculatorSettings::FromText(const QString& text) {
    // The text is cut or padded to ten flag characters, so at() stays in range: "1" reads as
    // "1000000000".
    const QString flags = text.left(10).leftJustified(10, QLatin1Char('0'));
    auto on = [&flags](int position) { return flags.at(position - 1) == QLatin1Char('1'); };
    CalculatorSettings s;
    s.averageShown = on(1);
    s.vatShown = on(2);
    s.calculationShown = on(3);
    s.vatIncluded = on(4);
    // The fifth character is the kind; any character other than "1" or "2" leaves Percent.
    const QChar kind = flags.at(4);
    if (kind == QLatin1Char('1')) s.kind = CalculationKind::Divide;
    if (kind == QLatin1Char('2')) s.kind = CalculationKind::Multiply;
    s.microsoftMode = on(9);
    s.onTop = on(10);
    // Empty when the text has no more than ten characters.
    s.number = text.mid(10);
    return s;
}

QString CalculatorSettings::ToText() const {
    auto flag = [](bool on) { return on ? QLatin1Char('1') : QLatin1Char('0'); };
    QString text;
    text += flag(averageShown);
    text += flag(vatShown);
    text += flag(calculationShown);
    text += flag(vatIncluded);
    text += QString::number(static_cast<int>(kind));
    // Positions 6 to 8 are always written as "0"; FromText does not read them.
    text += QStringLiteral("000");
    text += flag(microsoftMode);
    text += flag(onTop);
    return text + number;
}

}  // namespace tools
