#pragma once

#include "print/PageItem.h"

class QPainter;

namespace print {

// Paints a recorded page with `painter`, whose coordinates are the page's device pixels
// (scale the painter first to paint it larger or smaller).
void PaintPage(QPainter& painter, const RecordedPage& page);

}  // namespace print
