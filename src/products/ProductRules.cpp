/*
 * Installs the product table's rules on the data module's product table. Construction adds a
 * vendor-name lookup field and a calculated VAT-inclusive price field when they are absent, and
 * subscribes handlers for new record, begin-edit, before-post and calc-fields for the object's
 * lifetime. Instances stack through g_current and previous_, so Current() gives the newest one,
 * and the destructor restores the previous one while this one is still current. The begin-edit
 * capture of price and real cost lets the before-post handler decide whether to stamp
 * lastpriceupdate. SaveProduct posts the table and turns a failed save into a logged and shown
 * message.
 */
#include "products/ProductRules.h"

#include <QDate>

#include <cmath>

#include "data/DataModule.h"
#include "data/RecordHeader.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/TextHelpers.h"
#include "products/PriceRules.h"

using namespace frame;
using namespace db;
using namespace data;

namespace products {

namespace {

// The newest ProductRules, or nullptr when none exists; each constructor pushes itself here and
// keeps the value it replaces in previous_.
ProductRules* g_current = nullptr;

const QString kPriceInclVat = QStringLiteral("PriceInclVAT");
const QString kVendorName = QStringLiteral("product_companyname");

// Sets a number only when it differs, so that an unchanged column is not written.
void SetDecimalIfDifferent(Dataset& d, const QString& name, const Decimal& value) {
    // A NULL column is always written, so after this call it never stays NULL.
    if (d.IsNull(name) || d.AsDecimal(name) != value) d.SetDecimal(name, value);
}

// A price input as the rules read it: six decimals, NULL as 0.
Decimal PriceInput(const Dataset& d, const char* column) {
    return d.AsDecimal(QLatin1String(column), kPricePlaces);
}

// Integer counterpart of SetDecimalIfDifferent; a NULL column is likewise always written.
void SetIntegerIfDifferent(Dataset& d, const QString& name, qint64 value) {
    if (d.IsNull(name) || d.AsInteger(name) != value) d.SetInteger(name, value);
}

// True when the text reads as a number the server takes.
bool IsNumberText(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// Number fields typed with text that is not a number get the number the text holds.
void RepairNumberTexts(Dataset& d) {
    for (int i = 0; i < d.FieldCount(); ++i) {
        Field* f = d.FieldAt(i);
        // Lookup and calculated fields, read-only fields, NULLs and non-numeric fields are
        // skipped, and so are fields the user did not change.
        if (f->Kind() != FieldKind::Data || !f->IsNumeric() || !f->IsWritable() || f->IsNull())
            continue;
        if (!d.IsFieldChanged(*f)) continue;
        const QString text = f->AsString();
        if (IsNumberText(text)) continue;
        const double value = ParseNumber(text);
        // Integer fields take the value rounded to the nearest whole with halves away from zero:
        // 2.5 becomes 3 and -2.5 becomes -3.
        if (f->Type() == FieldType::Integer)
            f->SetInteger(std::llround(value));
        else
            f->SetFloat(value);
    }
}

}  // namespace

ProductRules::ProductRules(DataModule& module) : module_(module), previous_(g_current) {
    g_current = this;
    Table& t = module_.ProductTable();
    // Both fields are added only when missing, so a second instance on the same table does not add
    // them twice; the lookup shows companyname of the companies row whose id equals the product's
    // vendor.
    if (!t.FieldByName(kVendorName))
        t.AddLookupField(kVendorName, QStringLiteral("vendor"),
                         module_.LookupQuery(Lookup::Companies), QStringLiteral("id"),
                         QStringLiteral("companyname"));
    if (!t.FieldByName(kPriceInclVat)) t.AddCalculatedField(kPriceInclVat, FieldType::Float);
    // Every handler is held in subscriptions_, so it stays installed exactly as long as this
    // object.
    subscriptions_.Keep(
        t.OnNewRecord().Add([this](Dataset& d) { ProductTableNewRecord(d); }),
        t.BeforeEdit().Add([this](Dataset& d, Veto&) { ProductTableBeforeEdit(d); }),
        t.BeforePost().Add([this](Dataset& d, Veto&) { ProductTableBeforePost(d); }),
        t.OnCalcFields().Add([this](Dataset& d) { ProductTableCalcFields(d); }));
}

ProductRules::~ProductRules() {
    // Unsubscribing first means no handler can reach this object while it is being destroyed.
    subscriptions_.Clear();
    if (g_current == this) g_current = previous_;
}

ProductRules* ProductRules::Current() { return g_current; }

void ProductRules::RememberDefaults(const QString& piece, const QString& group, double addPercent) {
    lastPiece_ = piece;
    lastGroup_ = group;
    lastAddPercent_ = addPercent;
}

void ProductRules::ProductTableNewRecord(Dataset& d) {
    ApplyNewRecordDefaults(d, Ctx().logon());
    d.SetFloat(QStringLiteral("value"), 100);
    d.SetInteger(QStringLiteral("web"), 0);
    d.SetInteger(QStringLiteral("sale"), 0);
    d.SetInteger(QStringLiteral("user_favorite"), 0);
    d.SetDate(QStringLiteral("lastpriceupdate"), QDate::currentDate());
    d.SetInteger(QStringLiteral("ownproduction"), 0);
    // These three are the last saved product's unit, group and mark-up, or empty and 0 before any
    // save in this run.
    d.SetString(QStringLiteral("piece"), lastPiece_);
    d.SetString(QStringLiteral("productgroup"), lastGroup_);
    d.SetFloat(QStringLiteral("addpercent"), lastAddPercent_);
    d.SetFloat(QStringLiteral("addsum"), 0);
    d.SetInteger(QStringLiteral("vatcode"), 0);
    for (const char* column :
         {"instock", "insale", "inorder", "direct_cost", "freight", "discount"})
        d.SetFloat(QLatin1String(column), 0);
    d.SetInteger(QStringLiteral("recalc_id"), 0);
    // NaN never compares equal, so the first save of a new row always stamps lastpriceupdate.
    editPrice_ = editRealCost_ = std::numeric_limits<double>::quiet_NaN();
}

// The values from before editing, which step 9 of the save compares with.
void ProductRules::ProductTableBeforeEdit(Dataset& d) {
    editPrice_ = d.AsFloat(QStringLiteral("price"));
    editRealCost_ = d.AsFloat(QStringLiteral("real_cost"));
}

void ProductRules::ProductTableBeforePost(Dataset& d) {
    // Repair comes first, so every later numeric read in the save sees a number and not unparsable
    // text.
    RepairNumberTexts(d);
    const LogonValues& logon = Ctx().logon();
    const FrameSettings& settings = Ctx().settings();

    // 1. The price as entered (a locked price keeps it).
    const qint64 usertag = d.AsInteger(QStringLiteral("usertag"));
    // 2. Saleability 0 means fully saleable.
    if (d.AsFloat(QStringLiteral("value")) == 0) d.SetFloat(QStringLiteral("value"), 100);
    // 3. Real cost.
    const Decimal cost = PriceInput(d, "cost");
    // Real cost is derived from cost, discount, freight and direct cost by RealCost, each read to
    // the price precision.
    const Decimal realCost = RealCost(cost, PriceInput(d, "discount"), PriceInput(d, "freight"),
                                      PriceInput(d, "direct_cost"));
    SetDecimalIfDifferent(d, QStringLiteral("real_cost"), realCost);
    // 4. The new price; 5. rounded when the company rounds to whole kroner.
    const Decimal price = RoundPrice(
        CalculatedPrice(cost, realCost, PriceInput(d, "addsum"), PriceInput(d, "addpercent")),
        settings.KroneAvrunding, settings.Krone4Avrunding);
    // 6. A locked price stays as typed.
    if (usertag == 0)
        SetDecimalIfDifferent(d, QStringLiteral("price"), price);
    else if (d.IsNull(QStringLiteral("price")))
        d.SetDecimal(QStringLiteral("price"), Decimal());
    // 7. The saving user owns the row; the maximum stock is never below the minimum.
    SetIntegerIfDifferent(d, QStringLiteral("usergroup"), logon.CurrentGroupId);
    SetIntegerIfDifferent(d, QStringLiteral("user"), logon.CurrentUserId);
    // For example, minstock 10 with maxstock 4 raises maxstock to 10.
    const double minStock = d.AsFloat(QStringLiteral("minstock"));
    if (d.AsFloat(QStringLiteral("maxstock")) < minStock)
        d.SetFloat(QStringLiteral("maxstock"), minStock);
    // 8. Defaults for the next new product.
    RememberDefaults(d.AsString(QStringLiteral("piece")),
                     d.AsString(QStringLiteral("productgroup")),
                     d.AsFloat(QStringLiteral("addpercent")));
    // 9. Date of the last price change; package and lock flags are 1 or 0.
    if (d.AsFloat(QStringLiteral("real_cost")) != editRealCost_ ||
        d.AsFloat(QStringLiteral("price")) != editPrice_)
        d.SetDate(QStringLiteral("lastpriceupdate"), QDate::currentDate());
    // Any recalc_id other than 1, such as 2 or -1, is stored as 0.
    if (d.AsInteger(QStringLiteral("recalc_id")) != 1)
        SetIntegerIfDifferent(d, QStringLiteral("recalc_id"), 0);
    // usertag was read before any writes, so the locked-price decision above used the value as
    // typed.
    if (usertag != 1) SetIntegerIfDifferent(d, QStringLiteral("usertag"), 0);
    // The next save of this row compares with what it stores now.
    editPrice_ = d.AsFloat(QStringLiteral("price"));
    // Captured after rounding, so a second save without edits in between does not stamp the date
    // again.
    editRealCost_ = d.AsFloat(QStringLiteral("real_cost"));
}

// The field is skipped when absent; otherwise it holds the price plus VAT for the row's vatcode.
void ProductRules::ProductTableCalcFields(Dataset& d) {
    if (Field* f = d.FieldByName(kPriceInclVat))
        f->SetDecimal(PriceInclVat(PriceInput(d, "price"), d.AsInteger(QStringLiteral("vatcode"))));
}

QString ProductSaveErrorMessage(const QString& code, unsigned errnum, const QString& serverError) {
    if (errnum == 1062)
        return QStringLiteral("Varenummeret ") + code + QStringLiteral(" finnes allerede.");
    // Any other error number gives the server's own text after the product code.
    return QStringLiteral("Kunne ikke lagre varen ") + code + QStringLiteral(": ") + serverError;
}

bool SaveProduct(Table& product, const ColumnCaption& caption) {
    // With nothing to post, success only means the table is open.
    if (!product.IsEditing()) return product.IsActive();
    const Status saved = PostOrAsk(product, caption);
    if (saved) return true;
    // The user chose to go on editing.
    if (saved.error().text.isEmpty()) return false;
    // The code is read from the row still in editing, so the message names the code as typed.
    const QString code = product.AsString(QStringLiteral("productcode"));
    const QString message = ProductSaveErrorMessage(code, saved.error().number, saved.error().text);
    Ctx().log().WriteLog(QStringLiteral("FEIL: ") + message);
    ShowError(message);
    return false;
}

}  // namespace products
