#include "sales/LineBulk.h"

#include <functional>

#include "data/DataModule.h"
#include "frame/Prompter.h"
#include "sales/DocumentWork.h"
#include "sales/ItemsView.h"
#include "sales/LineAmounts.h"
#include "sales/LineProducts.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;

namespace sales {

namespace {

// Runs `change` on each line of the open document, each in edit and posted.
Status EditEveryLine(const std::function<void(Query&)>& change) {
    return RunOnOpenDocumentLines([&](DocumentKind) -> Status {
        Query& items = DM().ItemsQuery();
        for (items.First(); !items.Eof(); items.Next()) {
            if (Status s = items.Edit(); !s) return s;
            change(items);
            if (Status s = items.Post(); !s) return s;
        }
        return {};
    });
}

// Runs `each` with the cursor on every line of the open document.
Status ForEveryLine(const std::function<Status()>& each) {
    return RunOnOpenDocumentLines([&](DocumentKind) -> Status {
        Query& items = DM().ItemsQuery();
        for (items.First(); !items.Eof(); items.Next())
            if (Status s = each(); !s) return s;
        return {};
    });
}

bool Ask(const QString& question) { return AskYesNo(question, false); }

}  // namespace

Status SetSameDiscount() {
    if (!FirstOpenDocument()) return {};
    Query& items = DM().ItemsQuery();
    if (!items.IsActive() || items.IsEmpty()) return {};
    const Decimal discount = items.AsDecimal(QStringLiteral("discount"), kLineInputPlaces);
    if (!Ask(QStringLiteral("Sett ") + discount.Round(2).NorwegianText() +
             QStringLiteral("% rabatt på alle varelinjer?")))
        return {};
    return EditEveryLine(
        [&](Query& line) { line.SetDecimal(QStringLiteral("discount"), discount); });
}

Status RoundPricesUp() {
    if (!FirstOpenDocument() || !Ask(QStringLiteral("Rund opp utpriser på alle varelinjer?")))
        return {};
    return EditEveryLine([](Query& line) {
        const Decimal price = line.AsDecimal(QStringLiteral("price"), kLineInputPlaces);
        const Decimal up = RoundPriceUp(price);
        if (up != price) line.SetDecimal(QStringLiteral("price"), up);
    });
}

Status ZeroPrices() {
    if (!FirstOpenDocument() ||
        !Ask(QStringLiteral("Vil du sette utprisen til 0,- på alle varelinjer?")))
        return {};
    return EditEveryLine([](Query& line) {
        if (!line.AsDecimal(QStringLiteral("price")).IsZero())
            line.SetDecimal(QStringLiteral("price"), Decimal());
    });
}

Status DeleteAllLines() {
    const ConfirmDeleteSuspended noQuestion;
    return RunOnOpenDocumentLines([](DocumentKind) -> Status {
        Query& items = DM().ItemsQuery();
        while (!items.IsEmpty()) {
            items.First();
            if (Status s = items.Delete(); !s) return s;
        }
        return {};
    });
}

Status UpdateAllLinesFromProducts() { return ForEveryLine(RefreshLineFromProduct); }

Status AddWorkToAllLines() { return ForEveryLine(AddWorkToLine); }

QString TillText() {
    Query& items = DM().ItemsQuery();
    QStringList lines;
    if (!items.IsActive()) return QString();
    const int at = items.RecNo();
    for (items.First(); !items.Eof(); items.Next())
        lines << items.AsString(QStringLiteral("productcode")) + QLatin1Char(' ') +
                     WholeHalfEven(items.AsDecimal(QStringLiteral("itemcount"), kLineInputPlaces))
                         .ToString();
    items.SetRecNo(at);
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace sales
