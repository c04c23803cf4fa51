// Finding rows by their business keys.
#include "data/DataModule.h"

using namespace frame;
using namespace db;

namespace data {

// Shared by the Find*Id methods: a located row stays current in the dataset, so callers that read
// other columns afterwards see that row; an empty text or a closed dataset gives 0 without moving
// it.
int DataModule::FindIn(Dataset& dataset, const QString& column, const QString& text) {
    if (auto* table = dynamic_cast<Table*>(&dataset); table && table->Filtered()) {
        // A table that cannot be read again finds nothing below.
        static_cast<void>(table->SetFilterSql(QString()));
        // Clearing the flag as well means later calls skip this reset and search the loaded rows
        // directly.
        table->SetFiltered(false);
    }
    if (!dataset.IsActive() || text.isEmpty()) return 0;
    if (!dataset.Locate(column, text, true)) return 0;
    return static_cast<int>(dataset.AsInteger(QStringLiteral("id")));
}

int DataModule::FindProjectId(const QString& projectNumber) {
    return FindIn(ProjectTable(), QStringLiteral("projectnumber"), projectNumber);
}

int DataModule::FindProductId(const QString& productCode) {
    return FindIn(ProductTable(), QStringLiteral("productcode"), productCode);
}

int DataModule::FindUserId(const QString& initialsOrName) {
    // The length picks the column: "ABC" (3 characters) is matched against initials, "Anna" (4)
    // against realname.
    const QString column =
        initialsOrName.size() < 4 ? QStringLiteral("initials") : QStringLiteral("realname");
    return FindIn(UsersTable(), column, initialsOrName);
}

int DataModule::FindContactId(const QString& realName) {
    // A contact condition narrows the query; look among all contacts.
    if (contactQuery_.Sql() != ContactBaseSql()) {
        // Only a query that was open is reopened; a closed one stays closed, and FindIn then
        // returns 0.
        const bool wasOpen = contactQuery_.IsActive();
        contactQuery_.SetSql(ContactBaseSql());
        if (wasOpen && !contactQuery_.Open()) return 0;
    }
    return FindIn(contactQuery_, QStringLiteral("realname"), realName);
}

int DataModule::FindSubprojectId(const QString& systemNumber) {
    return FindIn(SubProjectTable(), QStringLiteral("systemnumber"), systemNumber);
}

int DataModule::FindAssetId(const QString& assetNumber) {
    return FindIn(AssetTable(), QStringLiteral("assetnumber"), assetNumber);
}

}  // namespace data
