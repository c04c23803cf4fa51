#include "data/tools/RestoreStage.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QThread>

#include "data/tools/DumpWriter.h"
#include "db/Connection.h"

namespace sqltools {

namespace {

const QString kMarker = QStringLiteral("varlokken_restore_stage");

// "<prefix>_<target>", kept within the server's 64 characters.
QString ScratchName(const QString& prefix, const QString& target) {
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

bool RestoreStage::Exists(const QString& schema, bool* marked, QString* error) {
    const auto count = [&](const QString& sql) {
        const QueryResult r = admin_.Query(sql);
        if (!r.ok()) *error = r.error().text;
        return r.ok() && r.Scalar() != QLatin1String("0");
    };
    const bool exists = count(
        QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ") +
        admin_.Quote(schema));
    *marked = exists && count(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES "
                                             "WHERE TABLE_SCHEMA = ") +
                              admin_.Quote(schema) + QStringLiteral(" AND TABLE_NAME = ") +
                              admin_.Quote(kMarker));
    return exists;
}

bool RestoreStage::RemoveLeftovers(QString* error) {
    for (const QString& schema : {load_, replaced_}) {
        bool marked = false;
        const bool exists = Exists(schema, &marked, error);
        if (!error->isEmpty()) return false;
        if (!exists) continue;
        if (!marked) {
            *error = QStringLiteral(
                         "databasen %1 finnes fra før og er ikke laget av en "
                         "gjenoppretting; den blir ikke rørt")
                         .arg(schema);
            return false;
        }
        // The session of a killed restore goes away as soon as the server notices; a
        // restore at work keeps its session in the scratch database.
        const QString others =
            QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = ") +
            admin_.Quote(schema) + QStringLiteral(" AND ID <> CONNECTION_ID()");
        QElapsedTimer waited;
        waited.start();
        while (admin_.Query(others).Scalar() != QLatin1String("0")) {
            if (waited.elapsed() > 10000) {
                *error = QStringLiteral("en annen gjenoppretting til databasen %1 er i gang")
                             .arg(target_);
                return false;
            }
            QThread::msleep(200);
        }
        if (!admin_.Exec(QStringLiteral("DROP DATABASE ") + Q(schema))) {
            *error = admin_.LastError();
            return false;
        }
    }
    return true;
}

bool RestoreStage::Make(const QString& schema, QString* error) {
    if (admin_.Exec(QStringLiteral("CREATE DATABASE ") + Q(schema) +
                    QStringLiteral(" CHARACTER SET utf8mb4; CREATE TABLE ") + Q(schema) +
                    QLatin1Char('.') + Q(kMarker) +
                    QStringLiteral(" (id INT PRIMARY KEY) ENGINE=InnoDB")))
        return true;
    *error = admin_.LastError();
    return false;
}

bool RestoreStage::Create(QString* error) { return Make(load_, error); }

QStringList RestoreStage::LoadedTables(QString* error) {
    const QueryResult r = admin_.Query(
        QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ") +
        admin_.Quote(load_) + QStringLiteral(" AND TABLE_TYPE = 'BASE TABLE' AND TABLE_NAME <> ") +
        admin_.Quote(kMarker) + QStringLiteral(" ORDER BY TABLE_NAME"));
    QStringList tables;
    if (!r.ok()) {
        *error = r.error().text;
        return tables;
    }
    for (int i = 0; i < r.RowCount(); ++i) tables << r.Text(i, 0);
    return tables;
}

bool RestoreStage::Swap(const QStringList& tables, const QString& createTarget, QString* error) {
    // A workstation in the middle of a transaction on a table holds the swap back; after
    // this long the restore gives up and leaves everything as it was.
    if (!admin_.Exec(QStringLiteral("SET SESSION lock_wait_timeout = 60; ") + createTarget) ||
        !Make(replaced_, error)) {
        if (error->isEmpty()) *error = admin_.LastError();
        return false;
    }
    const QueryResult present = admin_.Query(
        QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ") +
        admin_.Quote(target_));
    if (!present.ok()) {
        *error = present.error().text;
        return false;
    }
    QStringList existing;
    for (int i = 0; i < present.RowCount(); ++i) existing << present.Text(i, 0);
    QStringList moves;
    for (const QString& t : tables)
        if (existing.contains(t))
            moves << Q(target_) + QLatin1Char('.') + Q(t) + QStringLiteral(" TO ") + Q(replaced_) +
                         QLatin1Char('.') + Q(t);
    for (const QString& t : tables)
        moves << Q(load_) + QLatin1Char('.') + Q(t) + QStringLiteral(" TO ") + Q(target_) +
                     QLatin1Char('.') + Q(t);
    if (moves.isEmpty() ||
        admin_.Exec(QStringLiteral("RENAME TABLE ") + moves.join(QStringLiteral(", "))))
        return true;
    *error = admin_.LastError();
    return false;
}

void RestoreStage::Drop() {
    // Best effort: what cannot be dropped now is dropped by the next restore.
    static_cast<void>(admin_.Exec(QStringLiteral("DROP DATABASE IF EXISTS ") + Q(replaced_) +
                                  QStringLiteral("; DROP DATABASE IF EXISTS ") + Q(load_)));
}

}  // namespace sqltools
