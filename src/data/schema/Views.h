#pragma once

#include <QString>

namespace schema {

// The view through which each account reads and changes the secrets of its own staff row: the
// row of `users` whose username is the session's account name (compared byte for byte), with
// `passwd` and `inifile`. It runs with its creator's rights, so an account needs no right on
// those columns of `users`; WITH CHECK OPTION keeps a change from moving the row to another name.
inline const QString kOwnUserView = QStringLiteral("own_user");
QString OwnUserViewSql();

}  // namespace schema
