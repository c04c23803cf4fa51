#pragma once

#include <QString>
#include <QStringList>

#include "frame/Result.h"

namespace admin {

// A vendor's price list and discount list for the demo (Sandnes Byggevarer AS, pipes and
// fittings of group "VVS"), in the layout the import windows start with, written as a
// vendor's program writes them (Windows-1252, CR LF) into `folder` (made when missing). A
// list already there stays. The files written, in `written`.
frame::Status WriteDemoPriceLists(const QString& folder, QStringList* written);

// Their file names.
QString DemoPriceListName();
QString DemoDiscountListName();

}  // namespace admin
