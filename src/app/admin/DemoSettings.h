#pragma once

#include <QString>
#include <QStringList>

#include "frame/Result.h"

namespace admin {

// The company ini the program on this workstation reads: sevrante.ini in the working folder
// when it is there, else <base folder>/etc/sevrante.ini.
QString DemoCompanyIniPath();

// The settings of section "STANDARD" that are missing, empty or 0, in the ini at `path` (made
// when missing, replaced only when complete): the posting settings pointing at the demo's
// accounts, and the demo company's letterhead, invoice and reminder texts, page margins, working
// day and hour prices, and a PDF folder (<base folder>/PDF/, made) so that its documents print. A
// setting already made stays. The keys written, in `written`.
frame::Status WriteDemoSettings(const QString& path, QStringList* written);

}  // namespace admin
