#pragma once

#include <QDate>

#include "app/admin/DemoOrderLoader.h"
#include "frame/Result.h"

namespace db {
class Connection;
}

namespace admin {

// The demo's certificates, on a connection whose transaction the caller holds, after the demo
// companies and staff: the employees' cards and courses and the company's guarantee, dated
// from `today` so that one has expired and one expires within two weeks. A certificate already
// there (by its number) is left alone.
frame::Status LoadDemoCertificates(db::Connection& db, const EnsureRow& ensure, const QDate& today);

}  // namespace admin
