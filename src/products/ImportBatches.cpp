/*
 * Groups an import's statements into transactions on one connection and counts the stored,
 * rejected and not-found lines in the caller's summary. The caller calls Start, then Run for each
 * batch, optionally CommitNow, then Finish; the destructor commits when a transaction is still
 * open. open_ tells whether a transaction is open; a lost connection or a failed commit clears it,
 * so neither Finish nor the destructor commits again. sinceCommit_ counts the lines run since the
 * last commit, and CommitIfDue commits and begins anew once it reaches kCommitLines.
 */
#include "products/ImportBatches.h"

#include "db/Connection.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace db;

namespace products {

namespace {

const long long kCommitLines = 10000;

void Log(const QString& message) {
    if (AppContext::HasCurrent()) Ctx().log().WriteLog(message);
}

void LogDetail(const QString& message) {
    if (AppContext::HasCurrent()) Ctx().log().WriteDetail(message);
}

}  // namespace

bool IsConnectionLoss(unsigned errnum) {
    return errnum == 2006 || errnum == 2013 || errnum == 2055;
}

ImportBatches::ImportBatches(Connection& connection, ImportSummary& summary, const QString& what)
    : connection_(connection), summary_(summary), what_(what) {}

ImportBatches::~ImportBatches() {
    // The Status is dropped: a destructor cannot report it.
    if (open_) (void)connection_.Commit();
}

Status ImportBatches::Start() {
    if (Status begun = connection_.Begin(); !begun) return begun;
    open_ = true;
    return {};
}

void ImportBatches::Reject(const PendingLine& line, const QString& reason) {
    ++summary_.rejected;
    Log(QStringLiteral("ADVARSEL: %1, linje %2 avvist (%3): %4")
            .arg(what_)
            .arg(line.number)
            .arg(reason, line.text));
}

Status ImportBatches::Run(const QString& batchSql, const std::vector<PendingLine>& lines,
                          const std::function<QString(std::size_t)>& lineSql,
                          const std::function<bool()>& found) {
    if (lines.empty()) return {};
    if (!batchSql.isEmpty()) {
        LogDetail(QStringLiteral("SQL: ") + batchSql);
        // The savepoint is set in the same call as the batch, so a refused batch is undone back to
        // it without losing earlier batches of the open transaction.
        if (connection_.Exec(QStringLiteral("SAVEPOINT import_batch;") + batchSql)) {
            summary_.stored += static_cast<long long>(lines.size());
            sinceCommit_ += static_cast<long long>(lines.size());
            return CommitIfDue();
        }
        // With the connection gone, neither the rollback nor the per-line runs can work; open_ is
        // cleared so nothing commits later.
        if (IsConnectionLoss(connection_.LastErrno())) {
            open_ = false;
            return connection_.LastFailure();
        }
        if (Status back = connection_.Exec(QStringLiteral("ROLLBACK TO SAVEPOINT import_batch"));
            !back) {
            open_ = false;
            return back;
        }
    }
    // Reached when batchSql is empty or the batch was rolled back; each line runs alone, so a
    // refusal rejects just that line and the rest are still stored.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString sql = lineSql(i);
        LogDetail(QStringLiteral("SQL: ") + sql);
        if (connection_.Exec(sql)) {
            // found is asked right after the line's own statement, before any other; a line that
            // met no product counts as notFound, not stored, but still counts toward the next
            // commit.
            if (found && !found()) {
                ++summary_.notFound;
            } else {
                ++summary_.stored;
            }
            ++sinceCommit_;
            continue;
        }
        if (IsConnectionLoss(connection_.LastErrno())) {
            open_ = false;
            return connection_.LastFailure();
        }
        Log(QStringLiteral("SQL ERROR: ") + sql);
        Reject(lines[i], connection_.LastError());
    }
    return CommitIfDue();
}

Status ImportBatches::CommitIfDue() {
    // Example: ten batches of 1000 lines bring sinceCommit_ to 10000 and commit; the count
    // restarts at 0 before the commit.
    if (sinceCommit_ < kCommitLines) return {};
    sinceCommit_ = 0;
    if (Status done = connection_.Commit(); !done) {
        open_ = false;
        return done;
    }
    return connection_.Begin();
}

Status ImportBatches::CommitNow() {
    if (!open_) return {};
    sinceCommit_ = 0;
    if (Status done = connection_.Commit(); !done) {
        open_ = false;
        return done;
    }
    return connection_.Begin();
}

Status ImportBatches::Finish() {
    if (!open_) return {};
    // Cleared before committing, so the destructor does not commit again even when this commit
    // fails.
    open_ = false;
    return connection_.Commit();
}

}  // namespace products
