/*
 * Adds to the news table a lookup field that shows the author's initials, taken from the users
 * lookup by id; when the field already exists nothing is added, so it is never added twice.
 */
#include "tools/NewsRules.h"

#include "data/DataModule.h"
#include "db/Table.h"

using namespace db;
using namespace data;

namespace tools {

NewsRules::NewsRules(DataModule& dataModule) {
    Table& news = dataModule.NewsTable();
    const QString initials = QString::fromLatin1(kAuthorInitials);
    if (!news.FieldByName(initials))
        news.AddLookupField(initials, QStringLiteral("author"),
                            dataModule.LookupQuery(Lookup::Users), QStringLiteral("id"),
                            QStringLiteral("initials"));
}

}  // namespace tools
