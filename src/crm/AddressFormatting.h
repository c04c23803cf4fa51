#pragma once

#include <QString>

#include "crm/RunSummary.h"
#include "frame/Result.h"

namespace crm {

// The tidying of names, places and telephone numbers over every contact the contact list
// shows (ContactQuery's condition) or every company the company list shows (CompanyTable's
// filter).

// The check boxes of the formatting windows; the steps run in this order for each row.
struct FormatOptions {
    bool formatRealName = false;      // "Formater navn"
    bool updatePostalcode = false;    // "Oppdater poststed"
    bool formatCity = false;          // "Store bokstaver på poststed"
    bool removeHyphens = false;       // "Fjern bindestrek i telefonnummer"
    bool removeBlanks = false;        // "Fjern blanke i telefonnummer"
    bool formatPhone = false;         // "Formatér telefonnummer"
    bool add47 = false;               // "Legg til +47 på norske nummer"
    bool remove47 = false;            // "Fjern +47 på norske nummer"
    bool removeDoubleBlanks = false;  // "Fjern doble blanke" (companies only)

    bool Any() const {
        return formatRealName || updatePostalcode || formatCity || removeHyphens || removeBlanks ||
               formatPhone || add47 || remove47 || removeDoubleBlanks;
    }
};

// Which telephone check boxes are enabled: "Formatér telefonnummer" only while neither
// removal of hyphens nor of blanks is checked, those two only while it is unchecked; adding
// and removing +47 exclude each other.
struct FormatEnabling {
    bool removeHyphens = true;
    bool removeBlanks = true;
    bool formatPhone = true;
    bool add47 = true;
    bool remove47 = true;
};
FormatEnabling EnablingOf(const FormatOptions& options);

// The values of one row after the checked steps. A contact's row holds realname and the
// phones internalphone, homephone (landline) and mobilephone; a company's companyname and
// phone, telefax (landline). A place is looked up only for a postal code of four characters.
struct FormatRow {
    QString name;
    QString postalCode;
    QString city;
    QString phones[3];
    bool mobile[3] = {false, false, false};
    int phoneCount = 0;
};
void FormatContactRow(const FormatOptions& options, FormatRow& row);
void FormatCompanyRow(const FormatOptions& options, FormatRow& row);

// Runs the checked steps over every listed contact or company and writes the rows that
// changed (each UPDATE requires the columns it changes to hold what was read, so a row
// changed meanwhile on another workstation is left alone and counted as rejected). With
// "Oppdater poststed" and no postal register nothing runs and the failure says why. The
// list is read again afterwards. Cancelling keeps the rows written.
frame::Result<RunSummary> FormatContacts(const FormatOptions& options,
                                         const RunProgress& progress = {});
frame::Result<RunSummary> FormatCompanies(const FormatOptions& options,
                                          const RunProgress& progress = {});

}  // namespace crm
