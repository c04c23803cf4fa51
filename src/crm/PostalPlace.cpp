// Postal places from the register for the windows.
#include "crm/PostalPlace.h"

#include "crm/CrmModule.h"
#include "db/Dataset.h"
#include "frame/Prompter.h"

using namespace frame;
using namespace db;
using namespace data;

namespace crm {

// Unlike ApplyPostalPlace this never tells the user of a missing register; it only clears
// PostalMissingSaid when the file could be read, so the next miss is reported again.
QString LookupPostalPlace(const QString& code) {
    PostalEntry entry;
    const PostalStatus status = Crm().postalRegister().Find(code, &entry);
    if (status == PostalStatus::RegisterMissing) return QString();
    Crm().SetPostalMissingSaid(false);
    return status == PostalStatus::Found ? entry.place : QString();
}

PostalLookupResult LookupPostalCode(const QString& code) {
    PostalLookupResult r;
    // A code that is not four characters long returns with lookedUp false and every text empty,
    // without touching the register.
    if (code.size() != 4) return r;
    r.lookedUp = true;
    PostalEntry e;
    r.status = Crm().postalRegister().Find(code, &e);
    switch (r.status) {
        case PostalStatus::Found:
            r.place = e.place;
            r.municipalityNumber = e.municipalityNumber;
            r.municipality = e.municipality;
            // County and category are derived: municipality number "0301" gives county "OSLO" from
            // its first two digits, and category "P" gives "Postboksadresse".
            r.county = CountyName(e.municipalityNumber);
            r.category = PostalCategoryText(e.category);
            break;
        case PostalStatus::NotFound: {
            const QString q = QStringLiteral("?");
            // The chained assignment puts "?" in all five fields.
            r.place = r.municipalityNumber = r.municipality = r.county = r.category = q;
            break;
        }
        case PostalStatus::RegisterMissing:
            break;
    }
    return r;
}

QString PostalRegisterMissingText(const QString& path) {
    return QStringLiteral("Finner ikke postnummerregisteret (") + path +
           QStringLiteral(
               ").\nPoststedet blir ikke fylt ut. Postnummerfilen kan lastes ned fra "
               "postnummervinduet (\"?\" ved postnummeret).");
}

PostalPlaceResult ApplyPostalPlace(Dataset& record) {
    // Only a row in edit or insert is written; a record merely being browsed is never changed.
    if (!record.IsEditing()) return PostalPlaceResult::Unchanged;
    const QString code = record.AsString(QStringLiteral("postalcode"));
    if (code.size() != 4) return PostalPlaceResult::Unchanged;
    CrmModule& crm = Crm();
    PostalRegister& reg = crm.postalRegister();
    PostalEntry entry;
    switch (reg.Find(code, &entry)) {
        case PostalStatus::RegisterMissing:
            // PostalMissingSaid keeps the message to one showing; each successful read below
            // resets it, so a later miss is told again.
            if (!crm.PostalMissingSaid()) {
                crm.SetPostalMissingSaid(true);
                ShowMessage(QStringLiteral("Postnummer"), PostalRegisterMissingText(reg.Path()));
            }
            return PostalPlaceResult::RegisterMissing;
        case PostalStatus::NotFound:
            crm.SetPostalMissingSaid(false);
            record.SetString(QStringLiteral("city"),
                             QStringLiteral(""));  // an empty place, not NULL
            return PostalPlaceResult::Written;
        case PostalStatus::Found:
            crm.SetPostalMissingSaid(false);
            record.SetString(QStringLiteral("city"),
                             entry.place.isNull() ? QStringLiteral("") : entry.place);
            return PostalPlaceResult::Written;
    }
    // Reached only for a status outside the enum.
    return PostalPlaceResult::Unchanged;
}

}  // namespace crm
