/*
 * Imports a discount list file into the product table, where each line sets a discount for one
 * product number or for a whole product group. ImportDiscountList reads the file and feeds its
 * non-empty lines to DiscountListRun. DiscountListRun cuts the fields, rejects lines without a key
 * or a number, and collects rows of one kind until a flush turns them into SQL through
 * ImportBatches. A flush comes every batchLines lines (every line with an interval), at a change
 * of kind and at the end. The summary is filled throughout and logged at the end.
 */
#include "products/DiscountListImport.h"

#include <QSet>
#include <vector>

#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "products/ImportBatches.h"
#include "products/PriceNumbers.h"
#include "products/ProductFilters.h"

using namespace frame;
using namespace db;
using namespace data;

namespace products {

namespace {

const QString kWhat = QStringLiteral("Rabattliste");

struct DiscountRow {
    bool group = false;
    QString key;       // quoted product number or group
    QString folded;    // product number, case-folded
    QString discount;  // as SQL
};

// Holds the rows of the current batch; rows_ and lines_ stay in step, index for index.
class DiscountListRun {
  public:
    DiscountListRun(const DiscountImportOptions& options, ImportSummary& summary)
        : options_(options),
          summary_(summary),
          connection_(DM().connection()),
          table_(ProductTableSqlName(DM().ProductTable().TableName())),
          batches_(connection_, summary, kWhat) {}

    Status Start() { return batches_.Start(); }

    Status Add(long long number, const QString& line) {
        // Counts every line handed in, whether it is rejected or not.
        ++summary_.read;
        const PendingLine pending{number, line};
        const DiscountListLayout& l = options_.layout;
        // Only an exact "G" in the type field marks a group line; anything else, empty included,
        // makes a product line.
        const bool group = CutField(line, l.type).compare(QLatin1String("G")) == 0;
        const QString key = CutField(line, group ? l.group : l.code);
        if (key.isEmpty()) {
            batches_.Reject(pending, group ? QStringLiteral("uten varegruppe")
                                           : QStringLiteral("uten varenummer"));
            return {};
        }
        const QString field = CutField(line, l.discount);
        const QString discount = SqlNumberText(field);
        if (discount.isEmpty()) {
            batches_.Reject(pending,
                            QStringLiteral("rabatten \"%1\" er ikke et tall").arg(field.trimmed()));
            return {};
        }
        // A batch holds lines of one kind, so that the lines keep their order's effect.
        if (!rows_.empty() && rows_.front().group != group)
            if (Status flushed = Flush(); !flushed) return flushed;
        // The key is quoted once here for every statement; the case-folded copy is matched against
        // the product numbers the database returns.
        rows_.push_back(DiscountRow{group, connection_.Quote(key), key.toCaseFolded(), discount});
        lines_.push_back(pending);
        return {};
    }

    Status Flush() {
        if (rows_.empty()) return {};
        Status done = rows_.front().group ? FlushGroups() : FlushProducts();
        // The batch is cleared even when it failed, so the error goes up with an empty batch.
        rows_.clear();
        lines_.clear();
        return done;
    }

    Status CommitNow() { return batches_.CommitNow(); }
    Status Finish() { return batches_.Finish(); }

  private:
    QString OneUpdate(const DiscountRow& r) const {
        return QStringLiteral("UPDATE ") + table_ + QStringLiteral(" SET discount=") + r.discount +
               (r.group ? QStringLiteral(" WHERE productgroup=")
                        : QStringLiteral(" WHERE productcode=")) +
               r.key;
    }

    // A group's line is one statement of its own: it may change many products.
    Status FlushGroups() {
        QString sql;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (i) sql += QLatin1Char(';');
            sql += OneUpdate(rows_[i]);
        }
        // The lambda gives Run the statement of one line by its index in lines_.
        return batches_.Run(sql, lines_, [this](std::size_t i) { return OneUpdate(rows_[i]); });
    }

    // The products of the batch that exist are locked and updated through their unique
    // product number; a line whose product is missing changes nothing.
    Status FlushProducts() {
        QString in;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (i) in += QLatin1Char(',');
            in += rows_[i].key;
        }
        // FOR UPDATE locks the existing products until the batch's transaction ends.
        const QueryResult existing = connection_.Query(
            QStringLiteral("SELECT productcode FROM ") + table_ +
            QStringLiteral(" WHERE productcode IN (") + in + QStringLiteral(") FOR UPDATE"));
        // found tells whether the last statement matched any row, by the connection's count.
        auto found = [this] { return connection_.LastMatchedRows() != 0; };
        if (!existing) {
            // A lost connection ends the import; any other query error falls back to an empty
            // batch statement with one statement per line.
            if (IsConnectionLoss(existing.error().number)) return existing.error();
            return batches_.Run(
                QString(), lines_, [this](std::size_t i) { return OneUpdate(rows_[i]); }, found);
        }
        QSet<QString> present;
        for (int r = 0; r < existing.RowCount(); ++r)
            present.insert(existing.Text(r, 0).toCaseFolded());
        std::vector<std::size_t> which;
        std::vector<PendingLine> lines;
        QString sql = QStringLiteral("INSERT INTO ") + table_ +
                      QStringLiteral(" (productcode,discount) VALUES ");
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (!present.contains(rows_[i].folded)) {
                ++summary_.notFound;
                // Missing products are counted and left out of both the statement and the lines
                // passed to Run.
                continue;
            }
            if (!which.empty()) sql += QLatin1Char(',');
            sql += QLatin1Char('(') + rows_[i].key + QLatin1Char(',') + rows_[i].discount +
                   QLatin1Char(')');
            which.push_back(i);
            lines.push_back(lines_[i]);
        }
        if (which.empty()) return {};
        // Only existing product numbers are in the VALUES, so each row hits the unique key and
        // only its discount changes.
        sql += QStringLiteral(" ON DUPLICATE KEY UPDATE discount=VALUES(discount)");
        return batches_.Run(
            sql, lines, [this, which](std::size_t i) { return OneUpdate(rows_[which[i]]); }, found);
    }

    // A reference, so the options must outlive the run.
    const DiscountImportOptions& options_;
    ImportSummary& summary_;
    Connection& connection_;
    QString table_;
    ImportBatches batches_;
    std::vector<DiscountRow> rows_;
    std::vector<PendingLine> lines_;
};

}  // namespace

Result<ImportSummary> ImportDiscountList(const QString& path,
                                         const DiscountImportOptions& options) {
    const Result<QStringList> file = ReadListFile(path);
    if (!file) return file.error();
    const QStringList& lines = *file;
    ImportSummary summary;
    summary.lines = lines.size();
    DiscountListRun run(options, summary);
    if (Status started = run.Start(); !started) return started.error();
    // Each failure after the start is wrapped with the summary so far, keeping the error number.
    auto stopped = [&](const Error& error) {
        return Error{QStringLiteral("Importen av rabattlisten stoppet: ") + error.text +
                         QStringLiteral(" (") + ImportSummaryText(kWhat, summary) +
                         QLatin1Char(')'),
                     error.number, QString()};
    };
    const int every = options.interval ? 1 : std::max(1, options.batchLines);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Empty lines are skipped but still count in the line numbers and in the flush count.
        if (!lines[i].isEmpty()) {
            if (Status added = run.Add(i + 1, lines[i]); !added) return stopped(added.error());
        }
        const bool last = i + 1 == lines.size();
        if ((i + 1) % every == 0 || last) {
            if (Status flushed = run.Flush(); !flushed) return stopped(flushed.error());
            // A progress callback that returns false stops the import after the flushed lines,
            // except on the last line, and the summary records where; the break still reaches
            // Finish.
            if (options.progress && !options.progress(i + 1, lines.size()) && !last) {
                summary.stopped = true;
                summary.reached = i + 1;
                break;
            }
            // No row stays locked while the import waits.
            if (options.interval && options.pause && !last) {
                if (Status committed = run.CommitNow(); !committed)
                    return stopped(committed.error());
                options.pause();
            }
        }
    }
    // Finish also runs after a stop.
    if (Status finished = run.Finish(); !finished) return stopped(finished.error());
    // Logged only when there is an application context.
    if (AppContext::HasCurrent()) Ctx().log().WriteLog(ImportSummaryText(kWhat, summary));
    return summary;
}

}  // namespace products
