/*
 * Reads the vendor id and name from the company table's current row, giving id 0 and an empty name
 * when the table is closed or empty.
 */
#include "products/ui/CurrentVendor.h"

#include "data/DataModule.h"
#include "db/Table.h"

using namespace db;
using namespace data;

namespace products_ui {

CurrentVendor VendorOfCompanyTable() {
    Table& companies = DM().CompanyTable();
    if (!companies.IsActive() || companies.IsEmpty()) return {};
    return {companies.AsInteger(QStringLiteral("id")),
            companies.AsString(QStringLiteral("companyname"))};
}

}  // namespace products_ui
