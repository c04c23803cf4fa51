// The demo's chart of accounts: the accounts a small Norwegian company books on, and the
// posting settings of the setup pointing at them.
#include "app/admin/DemoData.h"

namespace admin {

// Built on the first call and kept for the rest of the run; every caller gets a reference to the
// same table.
const std::vector<DemoAccount>& DemoAccounts() {
    static const std::vector<DemoAccount> accounts = {
        {1500, "Kundefordringer", 0, 0, false, "PosteringKontoFordring", "0"},
        {1900, "Kontanter", 0, 0, false, "PosteringKontoKasse", "0"},
        {1920, "Bankinnskudd", 0, 0, true, "PosteringKontoBank", "0"},
        {2400, "Leverandørgjeld", 0, 0, false, "PosteringKontoInnkjøp", "0"},
        {2700, "Utgående merverdiavgift", 0, 4, false, nullptr, "0"},
        {2710, "Inngående merverdiavgift", 0, 1, false, nullptr, "0"},
        {2740, "Oppgjørskonto merverdiavgift", 0, 0, false, "PosteringKontoMVA", "0"},
        {3000, "Salgsinntekt, avgiftspliktig", 0, 4, false, "PosteringKontoFaktura", "2400000"},
        {3100, "Salgsinntekt, avgiftsfri", 4, 0, false, nullptr, "150000"},
        {4000, "Innkjøp av varer", 0, 1, false, nullptr, "1300000"},
        {6300, "Leie lokale", 0, 1, false, nullptr, "240000"},
        {7140, "Reisekostnad", 0, 1, false, nullptr, "60000"},
    };
    return accounts;
}

int DemoPostingAccount(const QString& setting) {
    // Rows with a null setting are skipped. A name without a row gives 0, while
    // "PosteringKontoBank" gives 1920.
    for (const DemoAccount& a : DemoAccounts())
        if (a.setting && setting == QString::fromUtf8(a.setting)) return a.number;
    return 0;
}

}  // namespace admin
