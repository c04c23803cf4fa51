#pragma once

#include <QDate>

#include "frame/Result.h"

namespace sales {

// Books the delivered quantities of the lines ItemsQuery shows out of stock. For each line:
// with `deliverAll` or no remainder, itemdelivered := itemcount and itemremain := 0,
// otherwise itemdelivered := itemcount - itemremain; the part not yet booked,
// d = itemdelivered - volume, is taken from instock and insale of the product of the line's
// code by a relative UPDATE (lastsale := `deliveryDate`, today when not given), and only when
// that succeeded the line posts volume := itemdelivered. Everything runs in one transaction:
// a failure (a lost connection too) books nothing, the lines are read again and the reason
// is shown. A user who may not write the lines books nothing. `bookedAny`, when given, tells
// whether the run booked a quantity on any line (a line without a product code counts,
// though it moves no stock).
frame::Status BookDeliveries(bool deliverAll, const QDate& deliveryDate = {},
                             bool* bookedAny = nullptr);

}  // namespace sales
