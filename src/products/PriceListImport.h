#pragma once

#include <QString>
#include <QStringList>

#include "frame/Result.h"
#include "products/FixedFields.h"

namespace products {

// The price-list import ("Importer prisliste"): a vendor's list of products, one a line,
// each field at a fixed position, updates or adds products of the product table in use.

// "Importvalg:", in the window's order.
enum class PriceImportMode {
    UpdateExisting,  // "Oppdater priser på eksisterende"
    UpdateAndAdd,    // "Oppdater priser på eksisterende, og legg til nye"
    ImportAllNew,    // "Importer alle på nytt"
};
QStringList PriceImportModeNames();

// Where the fields stand; the defaults are those the window starts with.
struct PriceListLayout {
    FieldPlace code{5, 7};
    FieldPlace text{19, 52};
    FieldPlace price{74, 9};
    FieldPlace unit{71, 3};
    FieldPlace group{83, 5};
};

// The five fields of a line, as the preview shows them (the price as the file writes it).
struct PriceListFields {
    QString code;
    QString text;
    QString price;
    QString unit;
    QString group;
};

// Cuts a line as read (blanks at its right end removed), after the OEM letter repair when
// `convert`; every "'" becomes "´", as the stored texts already hold it.
PriceListFields CutPriceListLine(const QString& line, const PriceListLayout& layout, bool convert);

struct PriceImportOptions {
    PriceImportMode mode = PriceImportMode::UpdateExisting;
    bool updateText = false;  // "Oppdater tekst ved oppdatering av pris"
    bool convert = false;     // "Konverter tegn"
    long long vendorId = 0;   // new products' vendor
    bool test = false;        // "Test": everything but running the statements
    PriceListLayout layout;
    ImportProgress progress;  // may stop the import
    int batchLines = 1000;
};

// Imports the file into the product table in use: `cost` (and the text as the mode says) of
// existing products, new products in the modes that add them. A line without a product
// number or whose price does not read as a number is rejected; a line the database refuses
// is rejected and the others are stored. With verbose logging on, each statement is
// logged; a test logs the statements it would run (marked as not run) and writes nothing.
// The summary is written to the log. Fails when the file cannot be read or the connection is
// lost (what was committed before stays).
frame::Result<ImportSummary> ImportPriceList(const QString& path,
                                             const PriceImportOptions& options);

}  // namespace products
