// The packing list and the pick list of the current order.
#include "data/DataModule.h"
#include "db/Query.h"
#include "frame/BusyCursor.h"
#include "print/PageHeader.h"
#include "print/PrintEngine.h"
#include "print/layouts/InfoRows.h"
#include "print/layouts/LayoutSettings.h"
#include "print/layouts/LineTable.h"
#include "print/layouts/PrintLines.h"
#include "print/layouts/SalesLayouts.h"

using print::Engine;

namespace layouts {

namespace {

// Whether the line at the current row of `items` is one the print takes.
bool Chosen(const db::Query& items, DeliveryLineChoice choice, const LineListKeeper& current) {
    // The Section choice compares the line's mark case-sensitively with the keeper's mark. The
    // Current choice takes nothing when the keeper has no id, so an empty id matches no line.
    switch (choice) {
        case DeliveryLineChoice::All:
            return true;
        case DeliveryLineChoice::Section:
            return items.AsString(QStringLiteral("mark")) == current.CurrentMark();
        case DeliveryLineChoice::Current:
            return !current.CurrentId().isEmpty() &&
                   items.AsString(QStringLiteral("id")) == current.CurrentId();
    }
    return true;
}

DeliveryLineChoice ChoiceFromSettings() {
    const int type = SettingInteger(QStringLiteral("OrderDeliveryPrintType"));
    // Setting values 0 to 2 are cast straight to the choice. Any other value, such as -1 or 3,
    // prints all lines.
    return type >= 0 && type <= 2 ? static_cast<DeliveryLineChoice>(type) : DeliveryLineChoice::All;
}

}  // namespace

void DeliveryLayout() {
    frame::BusyCursor busy;
    // The keeper is read by Chosen for the Section and Current choices.
    const LineListKeeper current;
    const SalesLayoutOptions& o = LayoutOptions();
    const QString title = o.deliveryTitle;
    const db::Table& order = data::DM().OrderTable();
    // The information block is printed only under this first page header. Later pages get the
    // header and column titles alone.
    print::PrintHeader(title, true);
    if (order.IsActive() && !order.IsEmpty())
        PrintInformationBlock(InformationOf(InfoOf::Delivery, order, InfoChoices{}));
    else
        PrintInformationBlock(InformationBlock{});
    LineTableOptions columns;
    columns.columns = LineColumns::Delivery;
    columns.skipNoPrice = o.skipNoPrice;
    // The table prints as a pick list only when the title is exactly "PLUKKLISTE".
    columns.pickList = title == QLatin1String("PLUKKLISTE");
    const LineTable table(columns);
    table.PrintTitles();
    const DeliveryLineChoice choice = ChoiceFromSettings();
    db::Query& items = data::DM().ItemsQuery();
    // Without an active items query, the print ends after the column titles.
    if (!items.IsActive()) return;
    for (items.First(); !items.Eof(); items.Next()) {
        // A line left out takes no room and breaks no page.
        if (!Chosen(items, choice, current) || table.LeftOut(items)) continue;
        // When PrintItem returns false, a new page starts with the same header and column titles.
        if (!table.PrintItem(items)) {
            Engine().NewPage();
            print::PrintHeader(title, true);
            table.PrintTitles();
        }
    }
}

}  // namespace layouts
