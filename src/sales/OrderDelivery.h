#pragma once

#include "frame/Result.h"

namespace sales {

// Delivering the current order of DM().OrderTable(): its lines are booked out of stock
// (BookDeliveries over the order's own lines, in one transaction), then, for a user who may
// write orders, its delivery date becomes today through the logged SQL and the order is read
// again. An order being edited is saved first.
//
// "Lever ordre" books what the lines say is delivered (all = false), "Lever hele ordren" every
// line whole (all = true). On closing the order window (closing = true) the delivery date is set
// only when the run booked a quantity, so that a typed date stays on an order nobody delivered.
frame::Status DeliverOrder(bool all, bool closing);

// "Lever hele ordren": asks "Levere alt i ordren?", on yes DeliverOrder(true, false).
frame::Status DeliverWholeOrderCommand();

}  // namespace sales
