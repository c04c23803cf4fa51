#pragma once

#include <QString>
#include <QStringList>

#include "frame/Result.h"

namespace admin {

// The company ini the program on this workstation reads: sevrante.ini in the working folder
// when it is there, else <base folder>/etc/sevrante.ini.
QString DemoCompanyIniPath();

// Points the posting settings of section "STANDARD" that are missing, empty or 0 at the demo's
// accounts, in the ini at `path` (made when missing, replaced only when complete). A setting
// that already names an account stays. The keys written, in `written`.
frame::Status WriteDemoPostingSettings(const QString& path, QStringList* written);

}  // namespace admin
