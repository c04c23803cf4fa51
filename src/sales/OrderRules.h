#pragma once

#include <QString>

#include "frame/Result.h"
#include "sales/DocumentRules.h"

namespace sales {

// The status of a new order.
inline const QString kOrderNotStarted = QStringLiteral("Ikke startet");

// "Ny" / "Ny ordre": NewDocument for an order.
frame::Status NewOrder();

}  // namespace sales
