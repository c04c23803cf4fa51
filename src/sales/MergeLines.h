#pragma once

#include "frame/Result.h"

namespace sales {

// "Samle alle like varelinjer" on the open document's lines: ItemsOrder becomes
// "mark,productcode" (within sections) or "productcode" and stays so. Lines with the same
// product code that follow each other in that order, and with `withinSection` also the same
// mark, become one (lines without a code, headings and texts, and locked lines,
// LockedLineCondition, take no part and stay as they are): the last of them stays with its
// own price, text, cost, VAT code and mark, and gets the sums of their itemcount, volume,
// itemdelivered and what a purchase order booked for them (po_inorder, po_instock); the others are
// deleted. One transaction with the totals; nothing without an open document.
frame::Status MergeLines(bool withinSection);

}  // namespace sales
