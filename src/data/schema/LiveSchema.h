#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "frame/Result.h"

namespace db {
class Connection;
}

namespace schema {

// A table as the server has it.
struct LiveColumn {
    QString name;
    QString type;  // COLUMN_TYPE, e.g. "float(15,2)"
};

struct LiveTable {
    QString name;
    QString engine;
    QString collation;
    QList<LiveColumn> columns;  // in table order
    QStringList keys;           // index names, "PRIMARY" for the primary key

    const LiveColumn* Column(const QString& column) const;
};

// The tables of the connection's current database, by name; the Error when there is no
// current database or a query fails.
frame::Result<QMap<QString, LiveTable>> ReadLiveSchema(db::Connection& db);

}  // namespace schema
