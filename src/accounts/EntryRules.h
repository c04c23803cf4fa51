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
// new entry's defaults, the VAT of a typed entry computed when it is saved, and LastEntryDate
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

    // The defaults of a new entry: the record header's, entrydate LastEntryDate (today when
    // none), vatcode 0, entryno the number drawn before the row was set up.
    void EntriesTableNewRecord(db::Dataset& entry);
    // Before a save: vatsum = sum × the rate of vatcode / 100 (two places) for a new entry,
    // whatever VAT was typed, and for an entry whose sum or VAT code was changed. An entry
    // saved with neither changed keeps its VAT: the entries the program books (an invoice's
    // payment by rate) carry VAT that no one code gives.
    void EntriesTableBeforePost(db::Dataset& entry);

  private:
    bool Acts() const;

    AccountsModule& module_;
    frame::Subscriptions subscriptions_;
    bool numbering_ = true;
    int drawnNumber_ = 0;    // drawn before the insert, taken by the new row
    int pendingNumber_ = 0;  // the number of the new row until it is saved or given up
    int deletedNumber_ = 0;  // the number of the entry being deleted
};

// The names of the look-up and calculated fields.
inline const QString kEntryCompanyName = QStringLiteral("companyname");
inline const QString kEntryInclVat = QStringLiteral("inclvat");

}  // namespace accounts
