#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "db/Decimal.h"
#include "tools/CalculatorSettings.h"

namespace tools {

// One line of the calculator's paper roll: the entry text and its check mark.
struct CalculatorEntry {
    QString text;
    bool checked = true;

    friend bool operator==(const CalculatorEntry&, const CalculatorEntry&) = default;
};

// What the calculator shows for its list: the sum, count and average of the checked entries,
// the square and root of the sum, the further calculation, and the 25 % VAT of the result.
// An empty list shows every figure as 0.
struct CalculatorFigures {
    db::Decimal sum;      // ListeSum
    int count = 0;        // ListeAntall
    db::Decimal average;  // ListeSnitt: 0 when nothing is checked
    // Nothing when they cannot be taken: a negative sum has no root, and then neither is
    // shown; a square out of range.
    std::optional<db::Decimal> square;
    std::optional<db::Decimal> root;
    db::Decimal calculation;   // the further calculation's own result
    db::Decimal result;        // BeregningSum: the calculation when shown, else the sum
    db::Decimal vat;           // mva
    db::Decimal counterpart;   // inklmva: with VAT, or without it when the sum includes it
    QString counterpartLabel;  // "inkl. mva" or "eks. mva"
};

// The calculator's list, newest entry first, with its commands; no widgets.
class CalculatorList {
  public:
    const std::vector<CalculatorEntry>& entries() const { return entries_; }
    int size() const { return static_cast<int>(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }

    // A value goes to the top, checked; in the Microsoft mode it is the only checked entry.
    void Add(const db::Decimal& value, bool onlyChecked);
    void SetChecked(int index, bool checked);
    void CheckAll();
    void CheckNone();
    void InvertChecks();
    // Unchecks the entry of the smallest and the one of the largest value (the first of equal
    // values; the top entry when no value lies above 0). An empty list stays as it is.
    void UncheckMinAndMax();
    // Removes every unchecked entry; how many went.
    int DeleteUnchecked();
    // Removes every entry; how many went.
    int Clear();
    // Replaces the list (a fetched file).
    void SetEntries(std::vector<CalculatorEntry> entries) { entries_ = std::move(entries); }

    // The figures for the settings' panels, kind and number.
    CalculatorFigures Figures(const CalculatorSettings& settings) const;
    db::Decimal Sum() const;

  private:
    std::vector<CalculatorEntry> entries_;
};

// The list file of a name suffix ("" or a digit): "liste.kalkulator" and the suffix in the
// program's "data" folder.
QString CalculatorListFile(const QString& suffix);

// Writes the list, top entry first, one line each: "1" or "0" for the check mark, then the
// entry text. The old file is replaced only when the new one is complete; a failure is shown
// (caption "FEIL") and false returned.
bool SaveCalculatorList(const CalculatorList& list, const QString& path);

// The list a file holds; nothing when the file does not exist (the list stays as it was). A
// line that holds no entry (no "0" or "1" first, or no number after it) is left out and
// logged; blank lines are skipped. Each entry's text is written again from its number.
std::optional<std::vector<CalculatorEntry>> ReadCalculatorList(const QString& path);

}  // namespace tools
