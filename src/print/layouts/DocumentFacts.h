#pragma once

#include <QString>
#include <optional>

namespace layouts {

// What the layouts read besides the document and its lines, each by a small query of its own,
// so that no list the user has open moves.

// The customer's or vendor's address and numbers.
struct CompanyFacts {
    QString custno;
    QString companyname;
    QString streetaddress;
    QString postaladdress;
    QString postalcode;
    QString city;
    QString phone;
    QString telefax;
};
// The company of `id`; nothing when there is none.
std::optional<CompanyFacts> CompanyOf(long long id);

// The full name (`realname`) of a user or a contact; empty when missing.
QString UserName(long long userId);
QString ContactName(long long contactId);
// The project's `projectnumber` and the subproject's `systemnumber`, as the project table
// stands; nothing when the id is 0 or the row is missing.
std::optional<QString> ProjectNumber(long long projectId);
std::optional<QString> SystemNumber(long long subprojectId);
// The product's `internaltext` by its code in the product table in use; empty when none.
QString ProductInternalText(const QString& productCode);

}  // namespace layouts
