/*
 * A function-local static gives one shared options set, created on first use.
 */
#include "print/layouts/SalesLayouts.h"

namespace layouts {

SalesLayoutOptions& LayoutOptions() {
    static SalesLayoutOptions options;
    return options;
}

}  // namespace layouts
