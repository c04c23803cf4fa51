// The calculator's list: its commands, its figures and its file.
#include "tools/CalculatorList.h"

#include <QFileInfo>
#include <algorithm>

#include "frame/AppContext.h"
#include "frame/Folders.h"
#include "frame/TextFile.h"
#include "tools/CalculatorNumbers.h"

using namespace frame;
using namespace db;

namespace tools {

// With onlyChecked, every existing entry is unchecked first, so the new entry is the only checked
// one. Its text is rebuilt from the value, and inserting it at the front keeps the newest entry on
// top.
void CalculatorList::Add(const Decimal& value, bool onlyChecked) {
    if (onlyChecked)
        for (CalculatorEntry& e : entries_) e.checked = false;
    entries_.insert(entries_.begin(), CalculatorEntry{EntryText(value), true});
}

void CalculatorList::SetChecked(int index, bool checked) {
    // Indexes out of range, negative ones included, are ignored.
    if (index >= 0 && index < size()) entries_[static_cast<size_t>(index)].checked = checked;
}

void CalculatorList::CheckAll() {
    for (CalculatorEntry& e : entries_) e.checked = true;
}

void CalculatorList::CheckNone() {
    for (CalculatorEntry& e : entries_) e.checked = false;
}

void CalculatorList::InvertChecks() {
    for (CalculatorEntry& e : entries_) e.checked = !e.checked;
}

void CalculatorList::UncheckMinAndMax() {
    if (entries_.empty()) return;
    // The smallest starts high, so the first entry below it takes its place; strict comparisons
    // keep the first of equal values. For example, entries 5, 9, 5, 9 uncheck index 0 and index 1.
    // A single entry is both minimum and maximum, so only it is unchecked.
    Decimal smallest = Decimal::FromInteger(100'000'000'000'000'000);
    Decimal largest;
    size_t minIndex = 0, maxIndex = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Decimal value = ReadNumber(entries_[i].text);
        if (value < smallest) {
            smallest = value;
            minIndex = i;
        }
        if (value > largest) {
            largest = value;
            maxIndex = i;
        }
    }
    entries_[minIndex].checked = false;
    entries_[maxIndex].checked = false;
}

int CalculatorList::DeleteUnchecked() {
    const int before = size();
    // Returns the count removed: five entries with two unchecked gives 2.
    std::erase_if(entries_, [](const CalculatorEntry& e) { return !e.checked; });
    return before - size();
}

int CalculatorList::Clear() {
    const int before = size();
    entries_.clear();
    return before;
}

Decimal CalculatorList::Sum() const {
    Decimal sum;
    for (const CalculatorEntry& e : entries_)
        if (e.checked) sum += ReadNumber(e.text);
    return sum;
}

CalculatorFigures CalculatorList::Figures(const CalculatorSettings& settings) const {
    CalculatorFigures f;
    f.counterpartLabel =
        settings.vatIncluded ? QStringLiteral("eks. mva") : QStringLiteral("inkl. mva");
    // An empty list shows 0 everywhere, not what the last list showed.
    if (entries_.empty()) {
        f.square = Decimal();
        f.root = Decimal();
        return f;
    }
    f.sum = Sum();
    for (const CalculatorEntry& e : entries_)
        if (e.checked) ++f.count;
    // Only checked entries are counted, so a sum of 10 over four checked entries gives an average
    // of 2.50. With none checked, the average keeps its default.
    if (f.count > 0) f.average = Decimal::Divide(f.sum, Decimal::FromInteger(f.count), 2);
    // A negative sum leaves both square and root empty; otherwise the square is kept only when the
    // multiplication gives a valid value.
    if (!f.sum.IsNegative()) {
        if (const Decimal square = Decimal::Multiply(f.sum, f.sum, 2); square.IsValid())
            f.square = square;
        f.root = SquareRoot(f.sum, 2);
    }
    const Decimal x = ReadNumber(settings.number);
    // A number that does not parse or is zero leaves the calculation at its default, which also
    // keeps Divide from getting a zero divisor.
    if (x.IsValid() && !x.IsZero()) {
        switch (settings.kind) {
            case CalculationKind::Percent:
                f.calculation = Decimal::Percent(f.sum, x, 2);
                break;
            case CalculationKind::Divide:
                f.calculation = Decimal::Divide(f.sum, x, 2);
                break;
            case CalculationKind::Multiply:
                f.calculation = Decimal::Multiply(f.sum, x, 2);
                break;
        }
    }
    f.result = settings.calculationShown ? f.calculation : f.sum;
    static const Decimal hundred = Decimal::FromInteger(100);
    static const Decimal withVat = Decimal::FromInteger(125);
    // With VAT included, the result is split: 125 gives 125 × 100 / 125 = 100 without VAT and 25
    // of VAT. Otherwise the result is treated as the amount without VAT: 100 gives 125 with VAT
    // and 25 of VAT.
    if (settings.vatIncluded) {
        f.counterpart = Decimal::Divide(Decimal::Multiply(f.result, hundred, 4), withVat, 2);
        f.vat = f.result - f.counterpart;
    } else {
        f.counterpart = Decimal::Percent(f.result, withVat, 2);
        f.vat = f.counterpart - f.result;
    }
    return f;
}

QString CalculatorListFile(const QString& suffix) {
    return sevrantepath(QStringLiteral("data")) + QStringLiteral("liste.kalkulator") + suffix;
}

bool SaveCalculatorList(const CalculatorList& list, const QString& path) {
    TextFile file;
    // Returns false when the file cannot be created. A failed line stops the writing, and Close's
    // result is returned.
    if (!file.Create(path)) return false;
    for (const CalculatorEntry& e : list.entries())
        if (!file.WriteLine((e.checked ? QStringLiteral("1") : QStringLiteral("0")) + e.text))
            break;
    return file.Close();
}

std::optional<std::vector<CalculatorEntry>> ReadCalculatorList(const QString& path) {
    // A path that is not a regular file, or that cannot be opened, gives nothing rather than an
    // empty list, so the caller can tell it apart from a file with no valid entries.
    if (!QFileInfo(path).isFile()) return std::nullopt;
    TextFile file;
    if (!file.OpenForReading(path)) return std::nullopt;
    std::vector<CalculatorEntry> entries;
    int lineNumber = 0;
    while (!file.AtEnd()) {
        const QString line = file.ReadLine();
        ++lineNumber;
        // Blank lines still count toward the line numbers in the log, but they are skipped without
        // a message.
        if (line.isEmpty()) continue;
        const QChar mark = line.front();
        const QString text = line.mid(1);
        const Decimal value = ReadNumber(text);
        const bool number = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        // A line is kept only when it starts with '0' or '1' and the rest holds a digit and
        // parses: "112" gives a checked entry of 12, while "x12" or "1abc" is logged with its line
        // number and skipped.
        if ((mark != QLatin1Char('0') && mark != QLatin1Char('1')) || !number || !value.IsValid()) {
            Ctx().log().WriteLog(QStringLiteral("ADVARSEL: ") + path + QStringLiteral(" linje ") +
                                 QString::number(lineNumber) +
                                 QStringLiteral(" er ikke et tall og er utelatt: ") + line);
            continue;
        }
        // The entry's text is written again from the parsed value instead of being kept as it was
        // in the file.
        entries.push_back(CalculatorEntry{EntryText(value), mark == QLatin1Char('1')});
    }
    file.Close();
    return entries;
}

}  // namespace tools
