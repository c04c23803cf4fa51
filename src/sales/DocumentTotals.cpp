#include "sales/DocumentTotals.h"

#include "data/DataModule.h"
#include "data/Rights.h"
#include "db/SaveConflict.h"
#include "sales/DocumentWork.h"
#include "sales/ItemRules.h"
#include "sales/ItemsView.h"
#include "sales/VatRates.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;

namespace sales {

namespace {

// Weights are kept to three places, as the document stores them.
constexpr int kWeightPlaces = 3;

// The document's values every line copies: line column, document column.
const std::pair<const char*, const char*> kCopied[] = {
    {"projectid", "projectid"}, {"subprojectid", "systemid"}, {"assetid", "assetid"},
    {"jobid", "jobid"},         {"customerid", "companyid"},
};

bool SameInteger(const Dataset& d, const QString& column, const Dataset& from,
                 const QString& fromColumn) {
    return d.IsNull(column) == from.IsNull(fromColumn) &&
           d.AsInteger(column) == from.AsInteger(fromColumn);
}

bool SameAmount(const Dataset& d, const char* column, const Decimal& value) {
    return !d.IsNull(QLatin1String(column)) &&
           d.AsDecimal(QLatin1String(column), kLineInputPlaces) == value;
}

bool LineNeedsPost(const Dataset& line, const Dataset& document, const LineSums& sums) {
    for (const auto& [to, from] : kCopied)
        if (!SameInteger(line, QLatin1String(to), document, QLatin1String(from))) return true;
    return !SameAmount(line, "sum", sums.sum) || !SameAmount(line, "sumcost", sums.sumcost) ||
           !SameAmount(line, "itemremain", sums.remain);
}

void CopyDocumentValues(Dataset& line, const Dataset& document) {
    for (const auto& [to, from] : kCopied) {
        const QString fromColumn = QLatin1String(from);
        if (document.IsNull(fromColumn))
            line.SetNull(QLatin1String(to));
        else
            line.SetInteger(QLatin1String(to), document.AsInteger(fromColumn));
    }
}

void AddCurrentLine(DocumentTotals& totals, DocumentKind kind, const Dataset& line,
                    const LineSums& sums) {
    totals.AddLine(kind, sums, line.AsDecimal(QStringLiteral("itemcount"), kLineInputPlaces),
                   line.AsDecimal(QStringLiteral("weight"), kLineInputPlaces),
                   static_cast<int>(line.AsInteger(QStringLiteral("VATcode"))));
}

void FinishFor(DocumentTotals& totals, const Dataset& document) {
    totals.Finish(document.AsInteger(QStringLiteral("pricelock")) == 1,
                  document.AsDecimal(QStringLiteral("lockedprice"), kAmountPlaces),
                  static_cast<int>(document.AsInteger(QStringLiteral("vatcode"))));
}

void SetAmount(Dataset& d, const char* column, const Decimal& value) {
    const QString name = QLatin1String(column);
    if (d.IsNull(name) || d.AsDecimal(name) != value) d.SetDecimal(name, value);
}

// Walks the lines, posting those that differ; the totals of what they now store.
Result<DocumentTotals> PostLines(DocumentKind kind, Query& items, const Dataset& document) {
    DocumentTotals totals;
    if (items.IsEmpty()) return totals;
    const bool canWrite = items.CanModify();
    for (items.First(); !items.Eof(); items.Next()) {
        const LineSums sums = SumsOfLine(items);
        if (canWrite && LineNeedsPost(items, document, sums)) {
            if (Status s = items.Edit(); !s) return s.error();
            CopyDocumentValues(items, document);
            if (Status s = items.Post(); !s) {
                items.Cancel();
                return s.error();
            }
        }
        AddCurrentLine(totals, kind, items, sums);
    }
    return totals;
}

Status WriteTotals(Table& document, const DocumentTotals& totals) {
    const bool wasEditing = document.IsEditing();
    if (!wasEditing) {
        // The row as it stands now, so that a total another workstation wrote is no conflict.
        static_cast<void>(document.RefreshRecord());
        if (Status s = document.Edit(); !s) return s;
    }
    SetAmount(document, "ordercost", totals.cost.Round(kAmountPlaces));
    SetAmount(document, "ordertotal", totals.total.Round(kAmountPlaces));
    SetAmount(document, "weight", totals.weight.Round(kWeightPlaces));
    SetAmount(document, "profit", totals.profit.Round(kAmountPlaces));
    SetAmount(document, "orderVAT", totals.vat.Round(kAmountPlaces));
    if (!wasEditing && !document.IsModified()) {
        document.Cancel();
        return {};
    }
    return PostOrAsk(document);
}

}  // namespace

void DocumentTotals::AddLine(DocumentKind kind, const LineSums& sums, const Decimal& itemcount,
                             const Decimal& unitWeight, int vatCode) {
    total += sums.sum;
    cost += sums.sumcost;
    weight += Decimal::Multiply(itemcount, unitWeight, kLineInputPlaces);
    const int rate = static_cast<int>(VatRate(vatCode).Round(0).Units());
    baseByRate[rate] += kind == DocumentKind::PurchaseOrder ? sums.sumcost : sums.sum;
}

void DocumentTotals::Finish(bool priceLock, const Decimal& lockedPrice, int documentVatCode) {
    vat = Decimal();
    vatByRate.clear();
    for (const auto& [rate, base] : baseByRate) {
        const Decimal v = Decimal::Percent(base, Decimal::FromInteger(rate), kAmountPlaces);
        vatByRate[rate] = v;
        vat += v;
    }
    if (priceLock) {
        profit = lockedPrice - cost;
        vat = Decimal::Percent(lockedPrice, VatRate(documentVatCode), kAmountPlaces);
    } else {
        profit = total - cost;
    }
}

DocumentTotals ComputeTotals(DocumentKind kind, Dataset& lines, const Dataset& document) {
    DocumentTotals totals;
    if (lines.IsActive() && !lines.IsEmpty()) {
        const int at = lines.RecNo();
        for (lines.First(); !lines.Eof(); lines.Next())
            AddCurrentLine(totals, kind, lines, SumsOfLine(lines));
        lines.SetRecNo(at);
    }
    FinishFor(totals, document);
    return totals;
}

Status UpdateDocumentTotals(DocumentKind kind) {
    Table& document = DocumentTableOf(kind);
    if (!document.IsActive() || document.IsEmpty()) return {};
    const int id = static_cast<int>(document.AsInteger(QStringLiteral("id")));
    if (id < 1 || !HasWriteRight(QStringLiteral("items"))) return {};
    Query& items = DM().ItemsQuery();
    const QString current =
        items.IsActive() && !items.IsEmpty() ? items.AsString(QStringLiteral("id")) : QString();
    const Status s = InTransaction([&]() -> Status {
        // A line being typed is saved, not dropped by reading the lines again.
        if (items.IsEditing())
            if (Status posted = PostOrAsk(items); !posted) return posted;
        if (!ShowDocumentLines(kind, id))
            return Error{items.LastError(), items.LastFailure().number,
                         QStringLiteral("Kan ikke lese varelinjene")};
        Result<DocumentTotals> totals = PostLines(kind, items, document);
        if (!totals) return totals.error();
        FinishFor(*totals, document);
        if (document.IsReadOnly()) return {};
        return WriteTotals(document, *totals);
    });
    if (s && !current.isEmpty()) items.Locate(QStringLiteral("id"), current);
    return s;
}

}  // namespace sales
