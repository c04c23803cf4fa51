#pragma once

#include <QString>
#include <functional>

#include "frame/Result.h"
#include "products/FixedFields.h"

namespace products {

// The discount-list import ("Importer rabattliste"): a vendor's list of discounts, one a
// line, fields at fixed positions; the type letter "G" gives a product group's discount,
// any other letter (also a blank) one product's.

struct DiscountListLayout {
    FieldPlace code{7, 8};       // "Varenummer:"
    FieldPlace discount{15, 5};  // "Rabatt:"
    FieldPlace type{21, 1};      // "Type"
    FieldPlace group{7, 8};      // "Gruppe:"
};

struct DiscountImportOptions {
    DiscountListLayout layout;
    // "Oppdater med intervall": the lines one at a time, `pause` between them.
    bool interval = false;
    std::function<void()> pause;
    ImportProgress progress;  // may stop the import
    int batchLines = 1000;
};

// Sets `discount` of the products and groups the file names in the product table in use. A
// line whose discount does not read as a number, or without its product number or group, is
// rejected; a product number the register does not hold changes nothing and is counted. The
// recalculation of the prices is the caller's (RecalculateProductPrices). The summary is
// written to the log. Fails when the file cannot be read or the connection is lost.
frame::Result<ImportSummary> ImportDiscountList(const QString& path,
                                                const DiscountImportOptions& options);

}  // namespace products
