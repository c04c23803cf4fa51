#pragma once

#include <QString>

namespace print {

// The company line of the letterhead: name, postcode, place, phone, telefax, organisation
// number, e-mail, and the page number when "Skriver_BrevSidenummer" is 1.
QString CompanyLine();
// The page header at the top of every page: the company's name and the title, the company
// line (below the printable area when `companyLineAtBottom`), and the body font.
void PrintHeader(const QString& title, bool companyLineAtBottom);

}  // namespace print
