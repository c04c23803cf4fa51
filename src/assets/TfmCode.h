#pragma once

#include <QString>
#include <QStringList>

#include "frame/Result.h"

namespace assets {

// What the TFM code is made of, as the window's fields hold it.
struct TfmCodeParts {
    QString location;         // "B1 BYGG 1": the text up to its first blank counts
    QString system;           // "360 Luftbehandling": its first three characters count
    QString runningNumber;    // "01"
    QString product;          // "JV Vifte": its first two characters, one when the second is blank
    QString typeNumber;       // the component's running number, "01"
    QString uniqueId;         // "Unikt ID-nr."
    bool typeUnique = false;  // "TYPE-unikt": "T" instead of the ID number
};

// "+" location "=" system "." running number "-" product type number, then "T" or the ID
// number: +B1=360.01-JV01T.
QString ComposeTfmCode(const TfmCodeParts& parts);

// A code taken apart again ("Hent fra liste"): the first character dropped, the location up
// to "=", the system up to ".", the running number up to "-", then the product code (two
// letters, or one when a digit follows it) and the rest as the component's running number.
// A separator that is missing leaves its part empty and the rest to the parts after it.
TfmCodeParts TakeApartTfmCode(const QString& code);

// "+" beside a running-number field: the whole number plus one, padded with "0" on the left to
// the text's length ("09" gives "10", "099" "100", "99" "100"). An empty text stays empty; a
// text that is not a whole number is refused with a message naming it.
frame::Result<QString> NextRunningNumber(const QString& text);

// The first entry whose first `length` characters equal those of `key`; -1 when none does or
// the key is shorter.
int FirstEntryStartingAs(const QStringList& entries, const QString& key, int length);

// The first entry at or after `from` whose upper-cased text contains `text` upper-cased; -1
// when none does (the search does not wrap round; `from` beyond the list starts at the top).
int FindTfmEntry(const QStringList& entries, const QString& text, int from = 0);

// The choices FixSystem makes: the main group, subgroup and component class matching the
// system and product texts; -1 where nothing matches (the chooser keeps its selection).
struct TfmGroupChoice {
    int mainGroup = -1;
    int subGroup = -1;
    int componentClass = -1;
};
TfmGroupChoice MatchTfmGroups(const QStringList& mainGroups, const QStringList& subGroups,
                              const QStringList& classes, const QString& system,
                              const QString& product);

}  // namespace assets
