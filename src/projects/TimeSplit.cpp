#include "projects/TimeSplit.h"

#include "db/Dataset.h"

namespace projects {

void SplitHours(db::Dataset& calendar) { static_cast<void>(calendar); }

}  // namespace projects
