/*
 * A drop-down whose entries are a lookup dataset's rows, each with display text and the key as
 * item data; its selection mirrors a key field. Fill rebuilds the entries whenever a subscribed
 * lookup event fires, then asks the link to Show. The link callback trims the extra trailing
 * entry, selects the key's entry or appends one showing the raw key. A user's choice writes the
 * entry's key through the link.
 */
#include "ui/DbLookupCombo.h"

#include "db/Dataset.h"
#include "ui/DbFieldLink.h"

using namespace frame;
using namespace db;

namespace ui {

DbLookupCombo::DbLookupCombo(QWidget* parent) : QComboBox(parent) {
    link_ = new DbFieldLink(this, [this](Field* field) {
        const QString key = field && !field->IsNull() ? field->AsString() : QString();
        // The entry added for an unknown key is the one after the lookup's rows.
        const int rows = lookup_ && lookup_->IsActive() ? lookup_->RecordCount() : 0;
        while (count() > rows) removeItem(count() - 1);
        int found = key.isEmpty() ? -1 : findData(key);
        // 0 is "none" in every column that points to another row.
        if (found < 0 && !key.isEmpty() && key != QStringLiteral("0")) {
            addItem(key, key);
            found = count() - 1;
        }
        // A found index of -1, from an empty key or "0", leaves no entry selected.
        setCurrentIndex(found);
        // The combo is enabled only while the link reports CanChange.
        setEnabled(link_->CanChange());
    });
    connect(this, &QComboBox::activated, this, [this](int index) {
        // activated fires only on user choice, not on setCurrentIndex, so showing a value never
        // writes it back.
        if (index >= 0) link_->Change(itemData(index).toString());
    });
}

// The subscriptions are dropped so lookup events cannot call Fill on a destroyed combo.
DbLookupCombo::~DbLookupCombo() { DetachLookup(); }

void DbLookupCombo::SetDataSource(Dataset* dataset, const QString& fieldName) {
    link_->SetDataSource(dataset, fieldName);
}

void DbLookupCombo::SetLookup(Dataset* lookup, const QString& keyField,
                              const QString& displayField) {
    // The old lookup's subscriptions go first; otherwise it would still refill this list.
    DetachLookup();
    lookup_ = lookup;
    keyField_ = keyField;
    displayField_ = displayField;
    if (lookup_) {
        // One refill serves open, refresh, close, post and delete, so the entries follow every
        // change to the lookup's rows.
        auto refill = [this](Dataset&) { Fill(); };
        lookupSubscriptions_.Keep(
            lookup_->AfterOpen().Add(refill), lookup_->AfterRefresh().Add(refill),
            lookup_->AfterClose().Add(refill), lookup_->AfterPost().Add(refill),
            lookup_->AfterDelete().Add(refill));
    }
    // Fills at once, which also empties the list when lookup is null.
    Fill();
}

void DbLookupCombo::DetachLookup() { lookupSubscriptions_.Clear(); }

void DbLookupCombo::Fill() {
    // Signals are blocked while the list is rebuilt, and the earlier blocked state is restored
    // rather than forced off.
    const bool blocked = blockSignals(true);
    clear();
    if (lookup_ && lookup_->IsActive()) {
        const int rows = lookup_->RecordCount();
        for (int row = 0; row < rows; ++row)
            addItem(lookup_->TextAt(row, displayField_), lookup_->TextAt(row, keyField_));
    }
    blockSignals(blocked);
    // Show lets the link re-apply the field's key against the new entries.
    link_->Show();
}

bool DbLookupCombo::ChooseKey(const QString& key) {
    const int index = findData(key);
    // Refused when no entry has this key or the combo is disabled, just as the user could not
    // choose it.
    if (index < 0 || !isEnabled()) return false;
    setCurrentIndex(index);
    return link_->Change(key);
}

}  // namespace ui
