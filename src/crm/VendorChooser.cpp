// The vendor chooser's list.
#include "crm/VendorChooser.h"

#include "crm/CrmModule.h"
#include "crm/ListQuery.h"
#include "data/DataModule.h"

using namespace frame;
using namespace db;
using namespace data;

namespace crm {

// Builds and reads the vendor chooser's query. The SQL groups the product table by vendor id and
// company name, with a left join to company, so a vendor id that matches no company still gets its
// own row. ChosenVendorId then reads the vendor column of the row the user picked in
// CompanyMiniQuery.
QString CompanyMiniQuerySql(const QString& productTable) {
    // The table name is quoted once and used in every column reference, so an unusual table name
    // still gives valid SQL.
    const QString p = Connection::QuoteIdentifier(productTable);
    return QStringLiteral("select ") + p + QStringLiteral(".vendor,companyname, COUNT(*) from ") +
           p + QStringLiteral("\nLEFT JOIN company ON ") + p +
           QStringLiteral(".vendor=company.id") + QStringLiteral("\ngroup by ") + p +
           QStringLiteral(".vendor, companyname order by companyname, ") + p +
           QStringLiteral(".vendor");
}

bool OpenVendorChooser() {
    return RunListQuery(Crm().CompanyMiniQuery(),
                        CompanyMiniQuerySql(DM().ProductTable().TableName()),
                        QStringLiteral("Kan ikke hente leverandørene:"));
}

int ChosenVendorId(int row) {
    Query& q = Crm().CompanyMiniQuery();
    // A negative row, a query that is not open, or a row past the end (for example row 5 of 5
    // records) all give kNoVendorChosen.
    if (row < 0 || !q.IsActive() || row >= q.RecordCount()) return kNoVendorChosen;
    return q.TextAt(row, QStringLiteral("vendor")).toInt();
}

}  // namespace crm
