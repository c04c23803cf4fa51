#pragma once

#include <QString>

#include "frame/Result.h"

namespace db {
class Dataset;
}

namespace sales {

// Work lines from registered hours.

// Turns the current calendar entry into a work line: not when it was taken into an order
// already (read_order 1), is not done (status below 20) or is not billable work
// (timetype other than 1 "Timearbeid" and 3 "Prosjekt tillegg"). The line: productcode the entry's
// date, producttext "Arbeid (<initials>) <subject>" (the subject alone when the user is unknown),
// price and cost the settings "Arbeid_Timepris" and "Arbeid_Kostpris", itemcount the hours with
// overtime, piece "TIM", mark `mark`. The entry then gets read_order 1 and the open order's
// id. False when the entry does not qualify or a post failed.
bool AddWorkLine(db::Dataset& calendar, const QString& mark);

// "Hent timer fra kalender": the open order's done hours not yet taken, as work lines, with
// the order's totals, in one transaction. Nothing without an open order or the write right
// on the lines; "Ingen timer å overføre" when none was taken.
frame::Status FetchHoursFromCalendar();

// The calendar list's "Hent til ordre": the calendar table filtered to the open order's hours
// ("orderid=O"), and when the order has a project those of the project as well
// ("orderid=O OR projectid=P"), each row a work line as AddWorkLine makes it, with the order's
// totals, in one transaction. With a project the mark is "<project>/<subproject>" of the row
// the calendar stood on (the order's project when that row has none), else the last mark. Rows of
// the project that belonged to another order or to none move to this one. The number of lines made;
// 0 without an open order or the write right on the lines.
frame::Result<int> TransferHoursToOrder();
// "Hent til ordre <ordernumber>" while an order is open, else "".
QString TransferHoursCaption();

// "Legg inn timer": a new calendar entry for the open order (timetype 1, status 20, the
// order's project, subproject, asset and company) in the time-registration window
// "CalendarRegDataForm"; the entry is dropped again when that window does not exist yet.
frame::Status StartHoursEntry();

}  // namespace sales
