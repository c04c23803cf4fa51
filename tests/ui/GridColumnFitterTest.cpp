// The widths that fit a grid's columns into its window.
#include <gtest/gtest.h>

#include "ui/GridColumnFitter.h"

using namespace ui;

namespace {

TEST(FitColumnWidths, WideColumnsGiveWayNeverBelowTheirTitles) {
    const struct {
        std::vector<int> wanted, minimum;
        int available;
        std::vector<int> widths;
    } cases[] = {
        // Room for all: as wanted, the title's width at least.
        {{50, 100, 30}, {40, 40, 40}, 300, {50, 100, 40}},
        // Too wide: the two wide ones share what the narrow one leaves.
        {{50, 400, 300}, {40, 40, 40}, 400, {50, 175, 175}},
        // A wide one with a wide title keeps the title.
        {{100, 400, 300}, {40, 250, 40}, 450, {100, 250, 100}},
        // The titles alone are wider than the grid: the titles.
        {{50, 400}, {200, 300}, 400, {200, 300}},
        {{}, {}, 100, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitColumnWidths(c.wanted, c.minimum, c.available), c.widths) << c.available;
}

}  // namespace
