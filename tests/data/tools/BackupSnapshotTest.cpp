// A backup taken while workstations write: rows written together in one transaction are in
// the backup together, or not at all.
#include <QFile>
#include <QThread>

#include <atomic>
#include <thread>

#include "BackupFiles.h"
#include "ToolsFixture.h"
#include "data/tools/Backup.h"
#include "data/tools/BackupRestore.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace sqltools;
using namespace data;

namespace {

using BackupSnapshotTest = ToolsFixture;

TEST_F(BackupSnapshotTest, RowsWrittenTogetherAreInTheBackupTogether) {
    // A long table read between the companies and the contacts gives the writer time.
    ASSERT_TRUE(
        Db().Exec("INSERT INTO groups (id, group_name) SELECT seq, CONCAT('gruppe ', seq) FROM "
                  "seq_1000000_to_1060000"))
        << Db().LastError().toStdString();

    // A workstation adding a company and its contact in one transaction, again and again.
    std::atomic<bool> stop{false};
    std::atomic<int> pairs{0};
    QString writerError;
    std::thread writer([&] {
        Connection w;
        if (!w.Connect(Params())) {
            writerError = w.LastError();
            return;
        }
        while (!stop) {
            if (!w.Begin() || !w.Exec("INSERT INTO company (companyname) VALUES ('par')") ||
                !w.Exec(
                    "INSERT INTO contact (companyid, realname) VALUES (LAST_INSERT_ID(), 'par')") ||
                !w.Commit()) {
                writerError = w.LastError();
                return;
            }
            ++pairs;
        }
    });
    // The writer under way before the first backup (its first commit can take a while on a
    // cluster, where it goes through another node).
    for (int waited = 0; pairs == 0 && waited < 5000; ++waited) QThread::msleep(1);
    std::vector<int> writtenDuring;
    for (int i = 0; i < 3; ++i) {
        const int before = pairs;
        const sqltools::BackupReport report =
            sqltools::WriteFullBackup(Db(), home_.Path(QString("backup%1.sql").arg(i)));
        EXPECT_TRUE(report.ok) << report.error.toStdString();
        writtenDuring.push_back(pairs - before);
    }
    stop = true;
    writer.join();
    ASSERT_TRUE(writerError.isEmpty()) << writerError.toStdString();

    backupfiles::OtherDatabase restored(Db(), Schema() + "_snap");
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(writtenDuring[i], 0) << "the writer wrote while backup " << i << " was taken";
        sqltools::RestoreOptions options;
        options.target = restored.Name();
        const sqltools::RestoreReport report =
            sqltools::RestoreBackup(Params(), home_.Path(QString("backup%1.sql").arg(i)), options);
        ASSERT_TRUE(report.ok) << report.error.toStdString();
        const QString in = Connection::QuoteIdentifier(restored.Name()) + '.';
        EXPECT_EQ("0", Scalar("SELECT COUNT(*) FROM " + in +
                              "contact c WHERE NOT EXISTS "
                              "(SELECT 1 FROM " +
                              in + "company co WHERE co.id = c.companyid)"))
            << "contacts without their company in backup " << i;
        EXPECT_EQ("0", Scalar("SELECT COUNT(*) FROM " + in +
                              "company co WHERE co.companyname = "
                              "'par' AND NOT EXISTS (SELECT 1 FROM " +
                              in + "contact c WHERE c.companyid = co.id)"))
            << "companies without their contact in backup " << i;
    }
}

}  // namespace
