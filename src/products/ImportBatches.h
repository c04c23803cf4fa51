#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "frame/Result.h"
#include "products/FixedFields.h"

namespace db {
class Connection;
}

namespace products {

// A line of a list waiting in a batch: its number in the file and its text, for the log.
struct PendingLine {
    long long number = 0;
    QString text;
};

// Runs an import's statements on the connection in a transaction, committed every few
// thousand lines and at the end, so a stopped import keeps what it stored. A batch is one
// statement text for many lines; when the server refuses it, the batch is undone (a
// savepoint) and its lines run one at a time, to store every good line and reject only the
// refused ones. Counts go into the summary; rejected lines go to the log with their text.
class ImportBatches {
  public:
    ImportBatches(db::Connection& connection, ImportSummary& summary, const QString& what);
    ~ImportBatches();  // an unfinished transaction is committed: what was stored stays
    ImportBatches(const ImportBatches&) = delete;
    ImportBatches& operator=(const ImportBatches&) = delete;

    frame::Status Start();
    // A line that does not read: rejected and logged with the reason.
    void Reject(const PendingLine& line, const QString& reason);
    // Runs `batchSql` for `lines` (an empty one runs the lines one at a time); on a refusal,
    // `lineSql(i)` for each line i alone. `found` tells after a line's own statement whether it met
    // a product (for the lines whose product is missing); null when every line counts as found.
    frame::Status Run(const QString& batchSql, const std::vector<PendingLine>& lines,
                      const std::function<QString(std::size_t)>& lineSql,
                      const std::function<bool()>& found = {});
    // Commits what is done and goes on in a new transaction (before a pause).
    frame::Status CommitNow();
    // Commits what is done.
    frame::Status Finish();

  private:
    frame::Status CommitIfDue();

    db::Connection& connection_;
    ImportSummary& summary_;
    QString what_;
    bool open_ = false;
    long long sinceCommit_ = 0;
};

// The server's numbers for a lost connection: the import stops instead of trying each line.
bool IsConnectionLoss(unsigned errnum);

}  // namespace products
