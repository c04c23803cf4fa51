#pragma once

#include "frame/Subscription.h"

namespace db {
class Dataset;
}

namespace accounts {

class AccountsModule;

// The entries table's own rules on DM().EntriesTable(): the look-up field `companyname`, the
// calculated `inclvat` (sum + vatsum), the number drawn before a new entry is set up
// (NextEntryNo) and given back when that entry is given up or the last entry is deleted, the
// new entry's defaults, the VAT of a typed entry computed on every save, and LastEntryDate
// after it. Made by AccountsModule; they go away with it.
class EntryRules {
  public:
    explicit EntryRules(AccountsModule& module);
    ~EntryRules();
    EntryRules(const EntryRules&) = delete;
    EntryRules& operator=(const EntryRules&) = delete;

    // A bulk import writes its own numbers: new entries then keep the number they are given.
    void SetNumbering(bool on) { numbering_ = on; }
    bool Numbering() const { return numbering_; }

    // While `keep` is set, a saved entry keeps the VAT it was given (the entry a payment
    // dialog prefills from a document carries the document's own VAT). Off again after
    // the next save or cancel.
    void KeepVatOnce() { keepVat_ = true; }

    // The defaults of a new entry: the record header's, entrydate LastEntryDate (today when
    // none), vatcode 0, entryno the number drawn before the row was set up.
    void EntriesTableNewRecord(db::Dataset& entry);
    // Before every save: vatsum = sum × the rate of vatcode / 100 (two places), whatever VAT
    // was typed.
    void EntriesTableBeforePost(db::Dataset& entry);

  private:
    bool Acts() const;

    AccountsModule& module_;
    frame::Subscriptions subscriptions_;
    bool numbering_ = true;
    bool keepVat_ = false;
    int drawnNumber_ = 0;    // drawn before the insert, taken by the new row
    int pendingNumber_ = 0;  // the number of the new row until it is saved or given up
    int deletedNumber_ = 0;  // the number of the entry being deleted
};

// The names of the look-up and calculated fields.
inline const QString kEntryCompanyName = QStringLiteral("companyname");
inline const QString kEntryInclVat = QStringLiteral("inclvat");

}  // namespace accounts
