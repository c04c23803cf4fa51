#pragma once

#include <QString>
#include <QStringList>

#include "frame/Result.h"

namespace db {
class Connection;
}

namespace sqltools {

// The two scratch databases of a restore into `target` on the same server: the one the
// backup is loaded into, and the one the replaced tables are moved to by the swap. Both
// carry a marker table, so that only databases made here are ever removed as leftovers.
class RestoreStage {
  public:
    // `prefix` tells a restore ("vlrestore") from a restore test ("vltest").
    RestoreStage(db::Connection& admin, const QString& target,
                 const QString& prefix = QStringLiteral("vlrestore"));

    const QString& Target() const { return target_; }
    const QString& LoadSchema() const { return load_; }
    const QString& ReplacedSchema() const { return replaced_; }

    // Removes what a killed restore into the same database left behind. Refuses a scratch
    // database that another session still works in, or one without the marker.
    frame::Status RemoveLeftovers();
    // Makes the load database.
    frame::Status Create();
    // The base tables loaded, by name.
    frame::Result<QStringList> LoadedTables();
    // Swaps the loaded tables in with one RENAME TABLE: a table of the target with the same
    // name goes to the replaced database; other tables of the target stay. `createTarget`
    // makes the target when it is missing. All or nothing.
    frame::Status Swap(const QStringList& tables, const QString& createTarget);
    // Drops both scratch databases (as far as the connection still can).
    void Drop();

  private:
    // Whether the schema exists, and whether it carries the marker.
    struct Presence {
        bool exists = false;
        bool marked = false;
    };
    frame::Result<Presence> Exists(const QString& schema);
    frame::Status Make(const QString& schema);

    db::Connection& admin_;
    QString target_;
    QString load_;
    QString replaced_;
};

}  // namespace sqltools
