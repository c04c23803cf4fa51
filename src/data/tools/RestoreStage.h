#pragma once

#include <QString>
#include <QStringList>

class Connection;

namespace sqltools {

// The two scratch databases of a restore into `target` on the same server: the one the
// backup is loaded into, and the one the replaced tables are moved to by the swap. Both
// carry a marker table, so that only databases made here are ever removed as leftovers.
class RestoreStage {
  public:
    // `prefix` tells a restore ("vlrestore") from a restore test ("vltest").
    RestoreStage(Connection& admin, const QString& target,
                 const QString& prefix = QStringLiteral("vlrestore"));

    const QString& Target() const { return target_; }
    const QString& LoadSchema() const { return load_; }
    const QString& ReplacedSchema() const { return replaced_; }

    // Removes what a killed restore into the same database left behind. Refuses a scratch
    // database that another session still works in, or one without the marker.
    bool RemoveLeftovers(QString* error);
    // Makes the load database.
    bool Create(QString* error);
    // The base tables loaded, by name.
    QStringList LoadedTables(QString* error);
    // Swaps the loaded tables in with one RENAME TABLE: a table of the target with the same
    // name goes to the replaced database; other tables of the target stay. `createTarget`
    // makes the target when it is missing. All or nothing.
    bool Swap(const QStringList& tables, const QString& createTarget, QString* error);
    // Drops both scratch databases (as far as the connection still can).
    void Drop();

  private:
    bool Exists(const QString& schema, bool* marked, QString* error);
    bool Make(const QString& schema, QString* error);

    Connection& admin_;
    QString target_;
    QString load_;
    QString replaced_;
};

}  // namespace sqltools
