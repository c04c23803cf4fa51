// The calculator on a long roll: the figures worked out again after a change (the whole list
// read back from its entry texts, the further calculation and the VAT) for 100, 1 000 and
// 10 000 entries (target: within one frame, <= 16 ms, for 1 000), and the list file of 10 000
// entries written and read again (<= 0.1 s each). Each figure is the best of a few runs.
#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "BenchSupport.h"
#include "SilentPrompter.h"
#include "frame/AppContext.h"
#include "tools/CalculatorList.h"
#include "tools/CalculatorNumbers.h"

using namespace frame;
using namespace db;
using namespace tools;

namespace {

constexpr int kRuns = 5;

void Print(const char* what, double seconds, double target) {
    std::printf("%-50s %8.4f s (target <= %g s)%s\n", what, seconds, target,
                seconds <= target ? "" : "  ** OVER **");
}

CalculatorList Roll(int entries) {
    CalculatorList list;
    for (int i = 0; i < entries; ++i)
        list.Add(Decimal::FromUnits(123456 + i * 997 % 100000 - 50000, 2), false);
    for (int i = 0; i < entries; i += 7) list.SetChecked(i, false);
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("APPDATA", home.path().toUtf8());
    AppContext ctx(std::make_unique<SilentPrompter>());
    const CalculatorSettings settings = CalculatorSettings::FromText(
        "1111000000"
        "12,5");

    for (const int entries : {100, 1000, 10000}) {
        const CalculatorList list = Roll(entries);
        CalculatorFigures figures;
        const double seconds = bench::BestOf(kRuns, [&] { figures = list.Figures(settings); });
        char what[64];
        std::snprintf(what, sizeof what, "figures of %d entries", entries);
        Print(what, seconds, entries <= 1000 ? 0.016 : 0.16);
        if (!figures.sum.IsValid()) return 1;
    }

    const CalculatorList list = Roll(10000);
    const QString file = CalculatorListFile(QStringLiteral("9"));
    Print("list file of 10 000 entries written",
          bench::BestOf(kRuns,
                        [&] {
                            if (!SaveCalculatorList(list, file)) std::exit(1);
                        }),
          0.1);
    std::size_t read = 0;
    Print("list file of 10 000 entries read",
          bench::BestOf(kRuns, [&] { read = ReadCalculatorList(file)->size(); }), 0.1);
    return read == 10000 ? 0 : 1;
}
