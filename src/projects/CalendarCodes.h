#pragma once

#include <QString>
#include <vector>

namespace projects {

// A code of a calendar column with its caption in the chooser that offers it.
struct CalendarCode {
    const char* caption;
    int value;
};

// The entry types ("Oppføringstype:", column event_type) in the chooser's order. The code 4
// (hours on a project) is set by the save rule only and has no caption.
const std::vector<CalendarCode>& EventTypeCodes();
// The time groups ("Timegruppe:", column timetype) in the order the time window offers them.
const std::vector<CalendarCode>& TimeGroupCodes();

// The chooser position of a code, -1 when the chooser has none.
int CodePosition(const std::vector<CalendarCode>& codes, int value);

inline constexpr int kEventCalendar = 0;
inline constexpr int kEventMeeting = 2;
inline constexpr int kEventProjectHours = 4;
inline constexpr int kEventAsset = 5;
inline constexpr int kEventTimeOff = 16;
inline constexpr int kEventHoliday = 20;
inline constexpr int kEventTodo = 1024;
inline constexpr int kEventProject = 1028;
inline constexpr int kStatusDone = 20;  // below it a row is open

}  // namespace projects
