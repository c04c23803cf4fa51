#pragma once

#include <QDate>

#include "app/admin/DemoOrderLoader.h"
#include "frame/Result.h"

namespace db {
class Connection;
}

namespace admin {

// The demo's news items and advertising banners, on a connection whose transaction the caller
// holds, after the demo's employees (the authors, by initials): current and published items,
// one not yet published and one moved to the history, and two banners of demo companies
// around `today`. A news item is known by its header and a banner by its picture caption: one
// already there is left alone.
frame::Status LoadDemoNews(db::Connection& db, const EnsureRow& ensure, const QDate& today);

}  // namespace admin
