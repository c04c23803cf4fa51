/*
 * Runs the scratch-database side of a restore through one admin connection. The order is
 * RemoveLeftovers, Create, loading into LoadSchema, LoadedTables, Swap, then Drop. Both scratch
 * names come from the prefix and the target, so two restores into the same target meet on the same
 * names, which is why leftovers are checked for other sessions first. Every scratch database is
 * made by Make with a marker table, and Exists checks for that marker before anything is dropped,
 * so a database without it is refused.
 */
#include "data/tools/RestoreStage.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QThread>

#include "data/tools/DumpWriter.h"
#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace sqltools {

namespace {

const QString kMarker = QStringLiteral("varlokken_restore_stage");

// "<prefix>_<target>", kept within the server's 64 characters.
QString ScratchName(const QString& prefix, const QString& target) {
    // With prefix "vlrestore" and a 60-character target the name is 70 characters long, so it
    // becomes its first 55 characters, "_" and 8 hex digits of the target's MD5, which is 64 in
    // all; the suffix depends on the whole target.
    const QString name = prefix + QLatin1Char('_') + target;
    if (name.size() <= 64) return name;
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(target.toUtf8(), QCryptographicHash::Md5).toHex().left(8));
    return name.left(64 - 9) + QLatin1Char('_') + hash;
}

QString Q(const QString& name) { return DumpWriter::QuoteName(name); }

}  // namespace

RestoreStage::RestoreStage(Connection& admin, const QString& target, const QString& prefix)
    : admin_(admin),
      target_(target),
      load_(ScratchName(prefix, target)),
      replaced_(ScratchName(prefix + QStringLiteral("_old"), target)) {}

Result<RestoreStage::Presence> RestoreStage::Exists(const QString& schema) {
    Presence presence;
    const QueryResult exists = admin_.Query(
        QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ") +
        admin_.Quote(schema));
    if (!exists) return exists.error();
    // COUNT(*) is compared as text, so any count other than "0" means the schema exists.
    presence.exists = exists.Scalar() != QLatin1String("0");
    if (!presence.exists) return presence;
    const QueryResult marked = admin_.Query(
        QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ") +
        admin_.Quote(schema) + QStringLiteral(" AND TABLE_NAME = ") + admin_.Quote(kMarker));
    if (!marked) return marked.error();
    presence.marked = marked.Scalar() != QLatin1String("0");
    return presence;
}

Status RestoreStage::RemoveLeftovers() {
    // Both scratch names are checked, the load database and the one the replaced tables went to.
    for (const QString& schema : {load_, replaced_}) {
        const Result<Presence> found = Exists(schema);
        if (!found) return found.error();
        if (!found->exists) continue;
        // A schema of the same name without the marker stops the restore without being dropped.
        if (!found->marked)
            return Error{QStringLiteral("databasen %1 finnes fra før og er ikke laget av en "
                                        "gjenoppretting; den blir ikke rørt")
                             .arg(schema),
                         0, QString()};
        // The session of a killed restore goes away as soon as the server notices; a
        // restore at work keeps its session in the scratch database.
        const QString others =
            QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = ") +
            admin_.Quote(schema) + QStringLiteral(" AND ID <> CONNECTION_ID()");
        // Polls every 200 ms for up to 10 seconds until no other session uses the schema, then
        // treats it as abandoned and drops it.
        QElapsedTimer waited;
        waited.start();
        while (admin_.Query(others).Scalar() != QLatin1String("0")) {
            if (waited.elapsed() > 10000)
                return Error{QStringLiteral("en annen gjenoppretting til databasen %1 er i gang")
                                 .arg(target_),
                             0, QString()};
            QThread::msleep(200);
        }
        if (auto dropped = admin_.Exec(QStringLiteral("DROP DATABASE ") + Q(schema)); !dropped)
            return dropped;
    }
    return {};
}

Status RestoreStage::Make(const QString& schema) {
    // The marker table is made right after the database in the same call, so a later
    // RemoveLeftovers will accept this database.
    return admin_.Exec(QStringLiteral("CREATE DATABASE ") + Q(schema) +
                       QStringLiteral(" CHARACTER SET utf8mb4; CREATE TABLE ") + Q(schema) +
                       QLatin1Char('.') + Q(kMarker) +
                       QStringLiteral(" (id INT PRIMARY KEY) ENGINE=InnoDB"));
}

Status RestoreStage::Create() { return Make(load_); }

Result<QStringList> RestoreStage::LoadedTables() {
    // Views and the marker table are left out, so only loaded base tables are swapped.
    const QueryResult r = admin_.Query(
        QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ") +
        admin_.Quote(load_) + QStringLiteral(" AND TABLE_TYPE = 'BASE TABLE' AND TABLE_NAME <> ") +
        admin_.Quote(kMarker) + QStringLiteral(" ORDER BY TABLE_NAME"));
    if (!r) return r.error();
    QStringList tables;
    for (int i = 0; i < r.RowCount(); ++i) tables << r.Text(i, 0);
    return tables;
}

// The timeout of 60 seconds is set on the session before createTarget runs in the same call.
Status RestoreStage::Swap(const QStringList& tables, const QString& createTarget) {
    // A workstation in the middle of a transaction on a table holds the swap back; after
    // this long the restore gives up and leaves everything as it was.
    if (auto set =
            admin_.Exec(QStringLiteral("SET SESSION lock_wait_timeout = 60; ") + createTarget);
        !set)
        return set;
    if (auto made = Make(replaced_); !made) return made;
    const QueryResult present = admin_.Query(
        QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ") +
        admin_.Quote(target_));
    if (!present) return present.error();
    QStringList existing;
    for (int i = 0; i < present.RowCount(); ++i) existing << present.Text(i, 0);
    // Moves of the target's tables out come before moves of the loaded tables in, all in one
    // RENAME TABLE. For loaded {a, b} and a target holding {a, c}: target.a TO old.a, load.a TO
    // target.a, load.b TO target.b; c stays.
    QStringList moves;
    for (const QString& t : tables)
        if (existing.contains(t))
            moves << Q(target_) + QLatin1Char('.') + Q(t) + QStringLiteral(" TO ") + Q(replaced_) +
                         QLatin1Char('.') + Q(t);
    for (const QString& t : tables)
        moves << Q(load_) + QLatin1Char('.') + Q(t) + QStringLiteral(" TO ") + Q(target_) +
                     QLatin1Char('.') + Q(t);
    // With no loaded tables no RENAME is sent.
    if (moves.isEmpty()) return {};
    return admin_.Exec(QStringLiteral("RENAME TABLE ") + moves.join(QStringLiteral(", ")));
}

void RestoreStage::Drop() {
    // Best effort: what cannot be dropped now is dropped by the next restore.
    static_cast<void>(admin_.Exec(QStringLiteral("DROP DATABASE IF EXISTS ") + Q(replaced_) +
                                  QStringLiteral("; DROP DATABASE IF EXISTS ") + Q(load_)));
}

}  // namespace sqltools
