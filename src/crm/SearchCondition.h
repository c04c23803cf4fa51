#pragma once

#include "data/SearchCondition.h"

namespace crm {

// The typed searches' condition is the data layer's: the accounts search with it too.
using data::ContainsAnyCondition;

}  // namespace crm
