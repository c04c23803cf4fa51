#include "data/schema/Views.h"

namespace schema {

QString OwnUserViewSql() {
    // USER() is the session's "name@host" even inside the view; the name is what stands before
    // the last "@" (a host never holds one).
    return QStringLiteral(
        "CREATE OR REPLACE SQL SECURITY DEFINER VIEW `own_user` AS "
        "SELECT `id`, `username`, `passwd`, `inifile` FROM `users` "
        "WHERE BINARY `username` = BINARY CONVERT(SUBSTRING(USER(), 1, CHAR_LENGTH(USER()) - "
        "CHAR_LENGTH(SUBSTRING_INDEX(USER(), '@', -1)) - 1) USING latin1) "
        "WITH CHECK OPTION");
}

}  // namespace schema
