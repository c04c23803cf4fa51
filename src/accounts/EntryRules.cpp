/*
 * Ties the entries table's dataset events to one AccountsModule. BeforeInsert draws a number into
 * drawnNumber_, and OnNewRecord moves it into the row and into pendingNumber_. AfterPost clears
 * pendingNumber_, while AfterCancel releases it. BeforeDelete records the row's number, and
 * AfterDelete releases it. All handlers but BeforeDelete and OnCalcFields first check Acts(), so
 * only the instance of the current module changes anything.
 */
#include "accounts/EntryRules.h"

#include <QDate>

#include "accounts/AccountsModule.h"
#include "accounts/Entries.h"
#include "accounts/EntryNumbering.h"
#include "data/DataModule.h"
#include "data/RecordHeader.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace db;
using namespace data;

namespace accounts {

namespace {
const QString kEntryNo = QStringLiteral("entryno");
const QString kSum = QStringLiteral("sum");
const QString kVatSum = QStringLiteral("vatsum");
}  // namespace

EntryRules::EntryRules(AccountsModule& module) : module_(module) {
    DataModule& dm = module_.dataModule();
    Table& t = dm.EntriesTable();
    // Guarded so that a second EntryRules on the same table does not add the same field twice.
    if (!t.FieldByName(kEntryCompanyName))
        t.AddLookupField(kEntryCompanyName, QStringLiteral("companyid"),
                         dm.LookupQuery(Lookup::Companies), QStringLiteral("id"),
                         QStringLiteral("companyname"));
    if (!t.FieldByName(kEntryInclVat)) t.AddCalculatedField(kEntryInclVat, FieldType::Decimal);
    subscriptions_.Keep(t.BeforeInsert().Add([this, &dm](Dataset&, Veto& veto) {
        // Cleared first, so a skipped or failed draw never leaves an older number for the row
        // being set up.
        drawnNumber_ = 0;
        // With numbering off no number is drawn, and the new row keeps whatever entryno it is
        // given.
        if (!Acts() || !numbering_) return;
        const Result<int> drawn = NextEntryNo(dm.connection());
        if (!drawn) {
            Ctx().log().WriteLog(QStringLiteral("FEIL: ") + drawn.error().Message());
            // The insert is refused, so no row appears without a number. The same message goes to
            // the log and to the veto.
            veto.Refuse(drawn.error().Message());
            return;
        }
        drawnNumber_ = *drawn;
    }),
                        t.OnNewRecord().Add([this](Dataset& d) {
                            if (Acts()) EntriesTableNewRecord(d);
                        }),
                        t.BeforePost().Add([this](Dataset& d, Veto&) {
                            if (Acts()) EntriesTableBeforePost(d);
                        }),
                        t.AfterPost().Add([this](Dataset& d) {
                            if (!Acts()) return;
                            pendingNumber_ = 0;
                            // The next new entry takes this date as its default.
                            module_.SetLastEntryDate(d.AsDate(QStringLiteral("entrydate")));
                        }),
                        t.AfterCancel().Add([this, &dm](Dataset&) {
                            if (!Acts() || pendingNumber_ == 0) return;
                            // The result is discarded, so a failed release just leaves a gap.
                            static_cast<void>(ReleaseEntryNo(dm.connection(), pendingNumber_));
                            pendingNumber_ = 0;
                        }),
                        t.BeforeDelete().Add([this](Dataset& d, Veto&) {
                            // Recorded whether or not this instance acts. AfterDelete resets it in
                            // every case.
                            deletedNumber_ = static_cast<int>(d.AsInteger(kEntryNo));
                        }),
                        t.AfterDelete().Add([this, &dm](Dataset&) {
                            if (Acts())
                                static_cast<void>(ReleaseEntryNo(dm.connection(), deletedNumber_));
                            deletedNumber_ = 0;
                        }),
                        t.OnCalcFields().Add([](Dataset& d) {
                            if (Field* f = d.FieldByName(kEntryInclVat))
                                f->SetDecimal(d.AsDecimal(kSum, 2) + d.AsDecimal(kVatSum, 2));
                        }));
}

EntryRules::~EntryRules() { subscriptions_.Clear(); }

bool EntryRules::Acts() const {
    // HasCurrent is checked first, so Current() is only called when a module exists.
    return AccountsModule::HasCurrent() && &AccountsModule::Current() == &module_;
}

void EntryRules::EntriesTableNewRecord(Dataset& d) {
    ApplyNewRecordDefaults(d, Ctx().logon());
    const QDate last = module_.LastEntryDate();
    d.SetDate(QStringLiteral("entrydate"), last.isValid() ? last : QDate::currentDate());
    d.SetInteger(QStringLiteral("vatcode"), 0);
    // With no number drawn, entryno keeps its default. pendingNumber_ then becomes 0, so a cancel
    // releases nothing.
    if (drawnNumber_ > 0) d.SetInteger(kEntryNo, drawnNumber_);
    pendingNumber_ = drawnNumber_;
    drawnNumber_ = 0;
}

void EntryRules::EntriesTableBeforePost(Dataset& d) {
    const QString vatCode = QStringLiteral("vatcode");
    if (d.State() == DatasetState::Edit) {
        const Field* sum = d.FieldByName(kSum);
        const Field* code = d.FieldByName(vatCode);
        // In Edit state the stored VAT is kept unless sum or vatcode changed. Any other state,
        // such as a new row, always recomputes.
        if (!(sum && d.IsFieldChanged(*sum)) && !(code && d.IsFieldChanged(*code))) return;
    }
    d.SetDecimal(kVatSum, EntryVat(d.AsDecimal(kSum), static_cast<int>(d.AsInteger(vatCode))));
}

}  // namespace accounts
