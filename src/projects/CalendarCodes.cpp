/*
 * Two caption and value tables, built once on their first call as function-local statics, back the
 * calendar's choosers; CodePosition maps a stored value to its position in one of them.
 */
#include "projects/CalendarCodes.h"

namespace projects {

// Positions differ from values: "Oppgave" has value 1024 but sits at position 6.
const std::vector<CalendarCode>& EventTypeCodes() {
    static const std::vector<CalendarCode> codes{
        {"Kalender", 0},
        {"Avtale", 1},
        {"Møte", 2},
        {"Ekstern hendelse", 3},
        {"Prosjektoppføring", 1028},
        {"Utstyroppføring", 5},
        {"Oppgave", 1024},
        {"Avspasering", 16},
        {"Helligdag", 32},
        {"Ferie", 20},
        {"Fravær", 24},
        {"Arrangement", 2048},
    };
    return codes;
}

const std::vector<CalendarCode>& TimeGroupCodes() {
    static const std::vector<CalendarCode> codes{
        {"Kun kalender", 0},
        {"Timearbeid", 1},
        {"Prosjekt og anbud", 2},
        {"Prosjekt tillegg", 3},
        {"Garantiarbeid", 4},
        {"Avspasering", 7},
        {"Ferie", 9},
        {"Fråvær", 16},
    };
    return codes;
}

// Linear search for the first match: CodePosition(TimeGroupCodes(), 16) gives 7, and
// CodePosition(EventTypeCodes(), 4) gives -1.
int CodePosition(const std::vector<CalendarCode>& codes, int value) {
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i].value == value) return static_cast<int>(i);
    return -1;
}

}  // namespace projects
