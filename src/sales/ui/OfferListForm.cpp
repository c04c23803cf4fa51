// The offer list and its filters.
#include "sales/ui/OfferListForm.h"

#include "data/DataModule.h"
#include "sales/DocumentFilters.h"
#include "sales/OfferStatus.h"

using namespace db;
using namespace ui;
using namespace data;
using namespace sales;

namespace sales_ui {

namespace {
// Each column gives a field name and a caption, plus an optional display format such as
// "dd.MM.yyyy" for the date or "### ##0.00" for the sum.
std::vector<DatasetColumn> Columns() {
    return {
        {"ordernumber", "Tilbudnr."}, {"orderdate", "Dato", "dd.MM.yyyy"},
        {"companyname", "Navn"},      {"status", "Status"},
        {"subject", "Tekst"},         {"ordertotal", "Tilbudsum", "### ##0.00"},
    };
}
}  // namespace

// The filter menu is begun before the filter commands are added, and UpdateCommands runs last,
// once every command exists.
OfferListForm::OfferListForm(QWidget* parent)
    : DocumentListBase(QStringLiteral("OfferListForm"), crm::DocumentKind::Offer, Columns(),
                       QStringLiteral("TIlbud"), QStringLiteral("OfferDataForm"), parent) {
    resize(900, 480);
    AddDocumentCommands(QStringLiteral("Nytt tilbud"));
    BeginFilterMenu();
    // Each status of the drop-down; "Utsendt" and "Tilsagn" also as buttons.
    for (const QString& status : OfferStatuses())
        AddFilterCommand(
            status, status, [status] { return StatusCondition(DM().connection(), {status}); },
            status == kOfferSent || status == kOfferAccepted);
    AddCompanyFilter(QStringLiteral("Denne kunden"), QStringLiteral("Kunde"));
    AddShowAllCommand();
    AddStatusButton();
    UpdateCommands();
}

// A row outside [0, FetchedCount()), or an inactive dataset, gets an invalid colour, so the grid
// uses its own; for example, row 5 with 5 rows fetched falls back.
QColor OfferListForm::RowTextColour(int row) const {
    const Dataset& d = dataset();
    if (!d.IsActive() || row < 0 || row >= d.FetchedCount()) return {};
    return d.TextAt(row, QStringLiteral("status")) == kOfferDeclined ? QColor(128, 0, 128)
                                                                     : QColor();
}

}  // namespace sales_ui
