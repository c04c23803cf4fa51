/*
 * Strips NO_ZERO_DATE and NO_ZERO_IN_DATE from the session's sql_mode while a ZeroDateMode object
 * lives, then writes the saved mode back when it is destroyed. ok() is true only when the mode was
 * read and, if it needed changing, set.
 */
#include "data/schema/SqlMode.h"

#include <QStringList>

#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace schema {

QString WithoutZeroDateFlags(const QString& sqlMode) {
    QStringList kept;
    // Example: "STRICT_TRANS_TABLES, NO_ZERO_DATE" gives "STRICT_TRANS_TABLES"; blanks are trimmed
    // and the case of the kept flags is unchanged.
    for (const QString& flag : sqlMode.split(',', Qt::SkipEmptyParts)) {
        const QString f = flag.trimmed();
        if (f.compare("NO_ZERO_DATE", Qt::CaseInsensitive) == 0 ||
            f.compare("NO_ZERO_IN_DATE", Qt::CaseInsensitive) == 0) {
            continue;
        }
        kept << f;
    }
    return kept.join(',');
}

ZeroDateMode::ZeroDateMode(Connection& db) : db_(db) {
    const QueryResult r = db_.Query("SELECT @@SESSION.sql_mode");
    if (!r.ok()) return;
    saved_ = r.Scalar();
    const QString relaxed = WithoutZeroDateFlags(saved_);
    // A mode without those flags is not rewritten, and changed_ stays false so the destructor
    // writes nothing.
    if (relaxed != saved_) {
        if (!db_.Exec("SET SESSION sql_mode = " + db_.Quote(relaxed))) return;
        changed_ = true;
    }
    ok_ = true;
}

// The restore's result is ignored.
ZeroDateMode::~ZeroDateMode() {
    // A session that is gone takes its mode with it: nothing to put back then.
    if (changed_) static_cast<void>(db_.Exec("SET SESSION sql_mode = " + db_.Quote(saved_)));
}

}  // namespace schema
