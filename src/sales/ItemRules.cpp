/*
 * Installs the line-item rules on the data module's ItemsQuery. The constructor gives the query a
 * select when it is inactive and adds look-up and calculated fields that are not there yet. It
 * then subscribes NewLine, BeforePost, CalcFields and a delete question to the query's events; the
 * destructor drops those subscriptions. LineInputs finds the five input fields once and computes a
 * line's sums with ComputeLineSums, which both BeforePost and walks over many lines use.
 */
#include "sales/ItemRules.h"

#include <QDateTime>

#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "frame/Prompter.h"
#include "sales/LineAmounts.h"
#include "sales/LineState.h"

using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {

// Names of the two calculated fields CalcFields fills.
const QString kPriceVat = QStringLiteral("priceVAT");
const QString kSumVat = QStringLiteral("sumVAT");

// A look-up field: its name, the items column holding the key, the look-up query it reads, and the
// column it shows from the row whose id matches.
struct LookupDef {
    const char* name;
    const char* key;
    Lookup lookup;
    const char* result;
};
const LookupDef kLookups[] = {
    {"ordernumber", "orderid", Lookup::Orders, "ordernumber"},
    {"ponumber", "poid", Lookup::Purchases, "ordernumber"},
    {"offernumber", "offerid", Lookup::Offers, "ordernumber"},
    {"invoicenumber", "invoiceid", Lookup::Invoices, "ordernumber"},
    {"projectnumber", "projectid", Lookup::Projects, "projectnumber"},
    {"systemnumber", "subprojectid", Lookup::Subprojects, "systemnumber"},
};

// A line's input read with kLineInputPlaces decimals, the same precision SetIfDifferent compares
// at.
Decimal Input(const Dataset& d, const char* column) {
    return d.AsDecimal(QLatin1String(column), kLineInputPlaces);
}

void SetIfDifferent(Dataset& d, const QString& column, const Decimal& value) {
    // A NULL is always written, so a NULL sum becomes the computed value even when that is 0.
    if (d.IsNull(column) || d.AsDecimal(column, kLineInputPlaces) != value)
        d.SetDecimal(column, value);
}

}  // namespace

// Builds a fresh LineInputs each call, so it finds the fields by name for every line.
LineSums SumsOfLine(const Dataset& d) { return LineInputs(d).Sums(); }

// A field pointer is null when the dataset has no column of that name.
LineInputs::LineInputs(const Dataset& lines)
    : price_(lines.FieldByName(QStringLiteral("price"))),
      discount_(lines.FieldByName(QStringLiteral("discount"))),
      itemcount_(lines.FieldByName(QStringLiteral("itemcount"))),
      cost_(lines.FieldByName(QStringLiteral("cost"))),
      delivered_(lines.FieldByName(QStringLiteral("itemdelivered"))) {}

LineSums LineInputs::Sums() const {
    // A missing column reads as 0, as a NULL does.
    auto input = [](const Field* f) { return f ? f->AsDecimal(kLineInputPlaces) : Decimal(); };
    return ComputeLineSums(input(price_), input(discount_), input(itemcount_), input(cost_),
                           input(delivered_));
}

ItemRules::ItemRules(DataModule& module, LineState& state) : module_(module), state_(state) {
    Query& items = module_.ItemsQuery();
    // Until a document shows its lines the query lists none.
    if (!items.IsActive())
        items.SetSql(module_.BuildSelect(QStringLiteral("*"), QStringLiteral("items"), QString(),
                                         QString(), state_.itemsCondition, QString(),
                                         state_.itemsOrder));
    // Each field is added only when absent, so building the rules again on the same query adds no
    // duplicates.
    for (const LookupDef& l : kLookups)
        if (!items.FieldByName(QLatin1String(l.name)))
            items.AddLookupField(QLatin1String(l.name), QLatin1String(l.key),
                                 module_.LookupQuery(l.lookup), QStringLiteral("id"),
                                 QLatin1String(l.result));
    for (const QString& name : {kPriceVat, kSumVat})
        if (!items.FieldByName(name)) items.AddCalculatedField(name, FieldType::Float);
    // The handlers capture this; the destructor's Clear removes them before the object goes.
    subscriptions_.Keep(items.OnNewRecord().Add([this](Dataset& d) { NewLine(d); }),
                        items.BeforePost().Add([this](Dataset& d, Veto&) { BeforePost(d); }),
                        items.OnCalcFields().Add([this](Dataset& d) { CalcFields(d); }),
                        items.BeforeDelete().Add([this](Dataset& d, Veto& veto) {
                            // A "no" cancels without a message.
                            if (module_.ConfirmDelete() && !d.DeleteQuestionAnswered() &&
                                !AskYesNo(QStringLiteral("Slette denne varelinjen?"), false))
                                veto.Refuse();
                        }));
}

ItemRules::~ItemRules() { subscriptions_.Clear(); }

void ItemRules::NewLine(Dataset& d) {
    const OpenDocumentIds& open = module_.OpenDocuments();
    // The time as well as the day, so that the lines of one day keep the order they came in.
    const QDateTime now = QDateTime::currentDateTime();
    // Milliseconds are dropped: a line made at 10:15:30.742 is dated 10:15:30.000.
    d.SetDateTime(QStringLiteral("date"), now.addMSecs(-now.time().msec()));
    d.SetInteger(QStringLiteral("VATcode"), state_.defaultVatCode);
    d.SetInteger(QStringLiteral("orderid"), open.orderId);
    d.SetInteger(QStringLiteral("poid"), open.poId);
    d.SetInteger(QStringLiteral("offerid"), open.offerId);
    d.SetInteger(QStringLiteral("invoiceid"), open.invoiceId);
    d.SetInteger(QStringLiteral("projectid"), state_.takeOutProjectId);
    d.SetInteger(QStringLiteral("subprojectid"), state_.takeOutSubprojectId);
    d.SetInteger(QStringLiteral("assetid"), 0);
    d.SetInteger(QStringLiteral("itemremain"), 0);
    d.SetInteger(QStringLiteral("itemdelivered"), 0);
    // usertag takes the current transaction number from LineState.
    d.SetInteger(QStringLiteral("usertag"), state_.currentTransactionNo);
}

void ItemRules::BeforePost(Dataset& d) {
    // The stored sums are computed from the line's values as they stand at the moment of posting.
    const LineSums sums = SumsOfLine(d);
    SetIfDifferent(d, QStringLiteral("sum"), sums.sum);
    SetIfDifferent(d, QStringLiteral("sumcost"), sums.sumcost);
    SetIfDifferent(d, QStringLiteral("itemremain"), sums.remain);
    // The posted line's mark is kept in LineState as lastMark.
    state_.lastMark = d.AsString(QStringLiteral("mark"));
}

void ItemRules::CalcFields(Dataset& d) {
    // The VAT code decides the rate that PriceWithVat and SumWithVat add.
    const int code = static_cast<int>(d.AsInteger(QStringLiteral("VATcode")));
    if (Field* f = d.FieldByName(kPriceVat)) f->SetDecimal(PriceWithVat(Input(d, "price"), code));
    // sumVAT is built from the stored "sum", which BeforePost sets, not from a freshly computed
    // sum.
    if (Field* f = d.FieldByName(kSumVat)) f->SetDecimal(SumWithVat(Input(d, "sum"), code));
}

}  // namespace sales
