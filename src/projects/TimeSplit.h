#pragma once

namespace db {
class Dataset;
}

namespace projects {

// Splits the hours of the current calendar row (being saved) into the ordinary, 50 % and
// 100 % bands by the work-time settings; part of every save of a calendar row.
void SplitHours(db::Dataset& calendar);

}  // namespace projects
