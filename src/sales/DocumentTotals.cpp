/*
 * Recomputes a document's totals from its lines and writes them to the header. LineWalk resolves
 * the line fields and reads the header values once. PostLines moves ItemsQuery over every line,
 * posts lines whose copied header values or stored sums differ (never a locked one) and adds each
 * line to a DocumentTotals through AddLine. Finish then derives VAT per rate and profit, and
 * WriteTotals stores the rounded amounts only when they changed. ComputeTotals is a read-only walk
 * for display that restores the cursor. UpdateDocumentTotals runs the writing path inside
 * InTransaction and then returns to the line that was current.
 */
#include "sales/DocumentTotals.h"

#include <optional>

#include "data/DataModule.h"
#include "data/Rights.h"
#include "db/SaveConflict.h"
#include "sales/DocumentLock.h"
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

// The line and document columns a walk over a document's lines reads, found once, and the
// document's values every line copies, read once.
class LineWalk {
  public:
    // FieldByName may give no field for a column, and every later use checks for that.
    LineWalk(DocumentKind kind, const Dataset& lines, const Dataset& document)
        : inputs_(lines),
          sum_(lines.FieldByName(QStringLiteral("sum"))),
          sumcost_(lines.FieldByName(QStringLiteral("sumcost"))),
          remain_(lines.FieldByName(QStringLiteral("itemremain"))),
          itemcount_(lines.FieldByName(QStringLiteral("itemcount"))),
          weight_(lines.FieldByName(QStringLiteral("weight"))),
          vatCode_(lines.FieldByName(QStringLiteral("VATcode"))) {
        // The id columns of the other three kinds; a positive value in any of them marks a shared
        // line.
        for (DocumentKind other : {DocumentKind::Order, DocumentKind::PurchaseOrder,
                                   DocumentKind::Offer, DocumentKind::Invoice})
            if (other != kind) otherIds_.push_back(lines.FieldByName(DocumentIdColumn(other)));
        // The header values are read here once, so the whole walk compares and copies the same
        // values.
        for (const auto& [to, from] : kCopied) {
            const QString fromColumn = QLatin1String(from);
            copied_.push_back({lines.FieldByName(QLatin1String(to)), document.IsNull(fromColumn),
                               document.AsInteger(fromColumn)});
        }
    }

    LineSums Sums() const { return inputs_.Sums(); }

    // Whether the line also belongs to another document: it then takes none of this
    // document's values (a purchase order's vendor is not the customer of the offer's line).
    bool Shared() const {
        // A missing id column counts as not shared.
        for (const Field* f : otherIds_)
            if (f && f->AsInteger() > 0) return true;
        return false;
    }

    // Whether the line stores other copied document values (unless it is shared) or other
    // sums than it should.
    bool NeedsPost(const LineSums& sums, bool shared) const {
        if (!shared)
            for (const Copied& c : copied_)
                if (!c.field || c.field->IsNull() != c.null ||
                    (!c.null && c.field->AsInteger() != c.value))
                    return true;
        // Same treats a NULL stored sum as different, so a line whose sums were never stored gets
        // posted.
        return !Same(sum_, sums.sum) || !Same(sumcost_, sums.sumcost) ||
               !Same(remain_, sums.remain);
    }

    // The document's values into the line being edited.
    void CopyDocumentValues() const {
        for (const Copied& c : copied_) {
            if (!c.field) continue;
            // A NULL header value clears the line's column rather than writing 0.
            if (c.null)
                c.field->SetNull();
            else
                c.field->SetInteger(c.value);
        }
    }

    void AddTo(DocumentTotals& totals, DocumentKind kind, const LineSums& sums) const {
        // Without a VATcode column every line counts under code 0.
        totals.AddLine(kind, sums, Input(itemcount_), Input(weight_),
                       vatCode_ ? static_cast<int>(vatCode_->AsInteger()) : 0);
    }

  private:
    struct Copied {
        Field* field;
        bool null;
        qint64 value;
    };
    // A missing column adds zero to the weight.
    static Decimal Input(const Field* f) { return f ? f->AsDecimal(kLineInputPlaces) : Decimal(); }
    static bool Same(const Field* f, const Decimal& value) {
        return f && !f->IsNull() && f->AsDecimal(kLineInputPlaces) == value;
    }

    LineInputs inputs_;
    Field* sum_;
    Field* sumcost_;
    Field* remain_;
    Field* itemcount_;
    Field* weight_;
    Field* vatCode_;
    std::vector<Field*> otherIds_;
    std::vector<Copied> copied_;
};

void FinishFor(DocumentTotals& totals, const Dataset& document) {
    // Only a pricelock of exactly 1 counts as a fixed price.
    totals.Finish(document.AsInteger(QStringLiteral("pricelock")) == 1,
                  document.AsDecimal(QStringLiteral("lockedprice"), kAmountPlaces),
                  static_cast<int>(document.AsInteger(QStringLiteral("vatcode"))));
}

void SetAmount(Dataset& d, const char* column, const Decimal& value) {
    const QString name = QLatin1String(column);
    // The value is set only when the column is NULL or different, so an unchanged header stays
    // unmodified and WriteTotals can drop its edit.
    if (d.IsNull(name) || d.AsDecimal(name) != value) d.SetDecimal(name, value);
}

// Walks the lines, posting those that differ (a locked line is left as it is); the totals of
// what they now store.
Result<DocumentTotals> PostLines(DocumentKind kind, Query& items, const Dataset& document) {
    DocumentTotals totals;
    // No lines: zero totals, and the lock table is never read.
    if (items.IsEmpty()) return totals;
    // On a read-only query the lines are still totalled but never posted.
    const bool canWrite = items.CanModify();
    const LineWalk walk(kind, items, document);
    // Read only when a line needs a post.
    std::optional<LineLocks> locks;
    // The sums are taken before any post, so the totals use what the line will store.
    for (items.First(); !items.Eof(); items.Next()) {
        const LineSums sums = walk.Sums();
        const bool shared = walk.Shared();
        if (canWrite && walk.NeedsPost(sums, shared)) {
            // The locks are read once, on the first line that needs a post.
            if (!locks) {
                Result<LineLocks> read = LineLocks::OfLinesShown(kind);
                if (!read) return read.error();
                locks = std::move(*read);
            }
            // A locked line is left unwritten but is still added to the totals below.
            if (!locks->Has(items)) {
                if (Status s = items.Edit(); !s) return s.error();
                if (!shared) walk.CopyDocumentValues();
                if (Status s = items.Post(); !s) {
                    // The failed post is cancelled so the query is not left in edit state.
                    items.Cancel();
                    return s.error();
                }
            }
        }
        walk.AddTo(totals, kind, sums);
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
    // Nothing changed in an edit begun here: it is cancelled and nothing is written. A caller's
    // own edit is always posted.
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
    // The weight is each line's count times its unit weight, e.g. 4 × 2.5 = 10.
    weight += Decimal::Multiply(itemcount, unitWeight, kLineInputPlaces);
    // The rate is rounded to whole percent as the map key, so lines with a 25.00 rate share one
    // base and are rounded once together.
    const int rate = static_cast<int>(VatRate(vatCode).Round(0).Units());
    baseByRate[rate] += kind == DocumentKind::PurchaseOrder ? sums.sumcost : sums.sum;
}

// vat and vatByRate are cleared so that Finish can run again, but baseByRate is not, so AddLine
// must not run after it.
void DocumentTotals::Finish(bool priceLock, const Decimal& lockedPrice, int documentVatCode) {
    vat = Decimal();
    vatByRate.clear();
    for (const auto& [rate, base] : baseByRate) {
        // A base of 100.00 at rate 25 gives 25.00.
        const Decimal v = Decimal::Percent(base, Decimal::FromInteger(rate), kAmountPlaces);
        vatByRate[rate] = v;
        vat += v;
    }
    // A fixed price replaces the summed VAT with one amount on the locked price: locked 1000 and
    // cost 600 give profit 400 and, at 25 %, VAT 250. vatByRate keeps the per-rate values.
    if (priceLock) {
        profit = lockedPrice - cost;
        vat = Decimal::Percent(lockedPrice, VatRate(documentVatCode), kAmountPlaces);
    } else {
        profit = total - cost;
    }
}

DocumentTotals ComputeTotals(DocumentKind kind, Dataset& lines, const Dataset& document) {
    DocumentTotals totals;
    // With no lines only Finish runs, so the totals stay 0 while a fixed price still sets profit
    // and VAT.
    if (lines.IsActive() && !lines.IsEmpty()) {
        // The current record is saved so that the display cursor returns after the walk.
        const int at = lines.RecNo();
        const LineWalk walk(kind, lines, document);
        for (lines.First(); !lines.Eof(); lines.Next()) walk.AddTo(totals, kind, walk.Sums());
        lines.SetRecNo(at);
    }
    FinishFor(totals, document);
    return totals;
}

Status UpdateDocumentTotals(DocumentKind kind) {
    Table& document = DocumentTableOf(kind);
    if (!document.IsActive() || document.IsEmpty()) return {};
    const int id = static_cast<int>(document.AsInteger(QStringLiteral("id")));
    // An id below 1 is a header not yet saved.
    if (id < 1 || !HasWriteRight(QStringLiteral("items"))) return {};
    Query& items = DM().ItemsQuery();
    // The current line's id is kept because ShowDocumentLines reruns the query and loses the
    // cursor.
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
        // A read-only header still gets its lines put right, but its totals are left unwritten.
        if (document.IsReadOnly()) return {};
        return WriteTotals(document, *totals);
    });
    // The old line is found again only after success.
    if (s && !current.isEmpty()) items.Locate(QStringLiteral("id"), current);
    return s;
}

}  // namespace sales
