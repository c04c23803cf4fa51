/*
 * Imports a vendor's fixed-position price list into the product table in use. ImportPriceList
 * reads the file and hands each non-blank line to a PriceListRun. It flushes every batchLines
 * lines and at the end, and asks the progress callback after each flush whether to go on.
 * PriceListRun cuts and checks each line and keeps the accepted ones as quoted SQL pieces. On a
 * flush it builds one multi-row statement for the batch according to the mode and hands it to
 * ImportBatches, which runs the lines one at a time when the batch is refused. In a test nothing
 * is written: statements are logged, lines counted as storable.
 */
#include "products/PriceListImport.h"

#include <QSet>
#include <vector>

#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "frame/TextHelpers.h"
#include "products/ImportBatches.h"
#include "products/PriceNumbers.h"
#include "products/ProductFilters.h"

using namespace frame;
using namespace db;
using namespace data;

namespace products {

namespace {

// A line ready for its statement: the quoted texts and the price as SQL.
struct PriceRow {
    QString code;
    QString text;
    QString price;
    QString unit;
    QString group;
    // Case-folded so codes read back from the table compare without regard to case: "ab12" and
    // "AB12" match.
    QString key;  // the product number for comparing, case-folded
};

const QString kWhat = QStringLiteral("Prisliste");

class PriceListRun {
  public:
    // table_ is fixed from the product table in use at construction; options_ is held by
    // reference, so the options must outlive the run.
    PriceListRun(const PriceImportOptions& options, ImportSummary& summary)
        : options_(options),
          summary_(summary),
          connection_(DM().connection()),
          table_(ProductTableSqlName(DM().ProductTable().TableName())),
          batches_(connection_, summary, kWhat) {}

    // A test begins no transaction, and Finish commits none; batches_ is then used only for
    // Reject.
    Status Start() { return options_.test ? Status() : batches_.Start(); }

    // Reads one line into the batch.
    Status Add(long long number, const QString& line) {
        ++summary_.read;
        const PendingLine pending{number, line};
        // A line enters the batch only after both checks, and rows_ and lines_ grow together, so
        // index i names the same line in both; the per-line fallbacks rely on that.
        const PriceListFields f = CutPriceListLine(line, options_.layout, options_.convert);
        if (f.code.isEmpty()) {
            batches_.Reject(pending, QStringLiteral("uten varenummer"));
            return {};
        }
        const QString price = SqlNumberText(f.price);
        if (price.isEmpty()) {
            batches_.Reject(pending,
                            QStringLiteral("prisen \"%1\" er ikke et tall").arg(f.price.trimmed()));
            return {};
        }
        rows_.push_back(PriceRow{connection_.Quote(f.code), connection_.Quote(f.text), price,
                                 connection_.Quote(f.unit), connection_.Quote(f.group),
                                 f.code.toCaseFolded()});
        lines_.push_back(pending);
        return {};
    }

    Status Flush() {
        if (rows_.empty()) return {};
        // Every mode but UpdateExisting inserts; UpdateAndAdd adds a duplicate clause, the plain
        // re-import does not.
        Status done =
            options_.mode == PriceImportMode::UpdateExisting ? FlushUpdates() : FlushInserts();
        // Cleared whatever the outcome, so the next batch starts empty.
        rows_.clear();
        lines_.clear();
        return done;
    }

    Status Finish() { return options_.test ? Status() : batches_.Finish(); }

  private:
    QString Columns() const {
        return QStringLiteral("INSERT INTO ") + table_ +
               QStringLiteral(" (productcode,producttext,cost,piece,productgroup,vendor) VALUES ");
    }
    QString Values(const PriceRow& r) const {
        return QLatin1Char('(') + r.code + QLatin1Char(',') + r.text + QLatin1Char(',') + r.price +
               QLatin1Char(',') + r.unit + QLatin1Char(',') + r.group + QLatin1Char(',') +
               QString::number(options_.vendorId) + QLatin1Char(')');
    }
    // `which` holds indexes into rows_, letting FlushUpdates insert only the rows it found; 120
    // characters a row is the reserve estimate.
    QString InsertSql(const std::vector<std::size_t>& which) const {
        QString sql = Columns();
        sql.reserve(sql.size() + static_cast<qsizetype>(which.size()) * 120);
        for (std::size_t n = 0; n < which.size(); ++n) {
            if (n) sql += QLatin1Char(',');
            sql += Values(rows_[which[n]]);
        }
        return sql;
    }
    // The one-line form of a refused batch; in UpdateAndAdd an existing product gets cost and text
    // from this row's own values, and in the plain re-import an existing product number is refused
    // and the line rejected.
    QString OneInsert(const PriceRow& r) const {
        QString sql = Columns() + Values(r);
        if (options_.mode == PriceImportMode::UpdateAndAdd)
            sql += QStringLiteral(" ON DUPLICATE KEY UPDATE cost=") + r.price +
                   QStringLiteral(", producttext=") + r.text;
        return sql;
    }
    QString OneUpdate(const PriceRow& r) const {
        QString sql = QStringLiteral("UPDATE ") + table_ + QStringLiteral(" set cost=") + r.price;
        if (options_.updateText) sql += QStringLiteral(", producttext=") + r.text;
        return sql + QStringLiteral(" WHERE productcode=") + r.code;
    }

    // "Test": the statement the import would run for these lines, logged when verbose
    // logging is on, and the lines counted as storable.
    void Pretend(const QString& sql, std::size_t lines) {
        if (AppContext::HasCurrent())
            Ctx().log().WriteDetail(QStringLiteral("SQL (Test, ikke kjørt): ") + sql);
        summary_.stored += static_cast<long long>(lines);
    }

    Status FlushInserts() {
        // Indexes 0 to n-1, so every row of the batch goes into one INSERT.
        std::vector<std::size_t> all(rows_.size());
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
        QString sql = InsertSql(all);
        if (options_.mode == PriceImportMode::UpdateAndAdd)
            sql += QStringLiteral(
                " ON DUPLICATE KEY UPDATE cost=VALUES(cost), producttext=VALUES(producttext)");
        if (options_.test) {
            Pretend(sql, rows_.size());
            return {};
        }
        return batches_.Run(sql, lines_, [this](std::size_t i) { return OneInsert(rows_[i]); });
    }

    // The products of the batch that exist are locked and updated through their unique
    // product number; a line whose product is missing changes nothing.
    Status FlushUpdates() {
        // The quoted codes joined by commas, for example 'A1','B2', for the IN list.
        QString in;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (i) in += QLatin1Char(',');
            in += rows_[i].code;
        }
        // A test only reads: it locks nothing.
        const QueryResult existing =
            connection_.Query(QStringLiteral("SELECT productcode FROM ") + table_ +
                              QStringLiteral(" WHERE productcode IN (") + in + QLatin1Char(')') +
                              (options_.test ? QString() : QStringLiteral(" FOR UPDATE")));
        if (!existing) {
            // A lost connection stops the import; any other refusal of the look-up falls back to
            // one UPDATE per line.
            if (IsConnectionLoss(existing.error().number)) return existing.error();
            // Without the look-up the lines go one at a time.
            if (options_.test) {
                for (const PriceRow& row : rows_) Pretend(OneUpdate(row), 1);
                return {};
            }
            return batches_.Run(
                QString(), lines_, [this](std::size_t i) { return OneUpdate(rows_[i]); },
                [this] { return connection_.LastMatchedRows() != 0; });
        }
        QSet<QString> found;
        for (int r = 0; r < existing.RowCount(); ++r)
            found.insert(existing.Text(r, 0).toCaseFolded());
        std::vector<std::size_t> which;
        std::vector<PendingLine> lines;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (found.contains(rows_[i].key)) {
                which.push_back(i);
                lines.push_back(lines_[i]);
            } else {
                ++summary_.notFound;
            }
        }
        // Every row of the batch was missing and already counted as notFound, so no statement is
        // needed.
        if (which.empty()) return {};
        QString sql =
            InsertSql(which) + QStringLiteral(" ON DUPLICATE KEY UPDATE cost=VALUES(cost)");
        if (options_.updateText) sql += QStringLiteral(", producttext=VALUES(producttext)");
        if (options_.test) {
            Pretend(sql, which.size());
            return {};
        }
        return batches_.Run(
            sql, lines, [this, which](std::size_t i) { return OneUpdate(rows_[which[i]]); },
            [this] { return connection_.LastMatchedRows() != 0; });
    }

    const PriceImportOptions& options_;
    ImportSummary& summary_;
    Connection& connection_;
    QString table_;
    ImportBatches batches_;
    std::vector<PriceRow> rows_;
    std::vector<PendingLine> lines_;
};

}  // namespace

QStringList PriceImportModeNames() {
    return {QStringLiteral("Oppdater priser på eksisterende"),
            QStringLiteral("Oppdater priser på eksisterende, og legg til nye"),
            QStringLiteral("Importer alle på nytt")};
}

PriceListFields CutPriceListLine(const QString& line, const PriceListLayout& layout, bool convert) {
    QString l = convert ? OemToNorwegian(line) : line;
    // Every apostrophe becomes U+00B4 before cutting; a replacement of one character by one leaves
    // the field positions unchanged.
    l.replace(QLatin1Char('\''), QChar(0x00B4));
    return PriceListFields{CutField(l, layout.code), CutField(l, layout.text),
                           CutField(l, layout.price), CutField(l, layout.unit),
                           CutField(l, layout.group)};
}

Result<ImportSummary> ImportPriceList(const QString& path, const PriceImportOptions& options) {
    const Result<QStringList> file = ReadListFile(path);
    if (!file) return file.error();
    const QStringList& lines = *file;
    ImportSummary summary;
    summary.test = options.test;
    // Counts blank lines too, unlike summary.read, so progress and the stop message use the file's
    // own line numbers.
    summary.lines = lines.size();
    PriceListRun run(options, summary);
    if (Status started = run.Start(); !started) return started.error();
    // The message carries the summary so far, so the user sees how many lines were already stored
    // when it stopped.
    auto stopped = [&](const Error& error) {
        return Error{QStringLiteral("Importen av prislisten stoppet: ") + error.text +
                         QStringLiteral(" (") + ImportSummaryText(kWhat, summary) +
                         QLatin1Char(')'),
                     error.number, QString()};
    };
    // A batchLines of 0 or below becomes 1, which also keeps the modulo below from dividing by
    // zero.
    const int every = std::max(1, options.batchLines);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Blank lines are skipped but keep their place in the numbering and in the flush cadence.
        if (!lines[i].isEmpty()) {
            if (Status added = run.Add(i + 1, lines[i]); !added) return stopped(added.error());
        }
        const bool last = i + 1 == lines.size();
        if ((i + 1) % every == 0 || last) {
            if (Status flushed = run.Flush(); !flushed) return stopped(flushed.error());
            // A false answer after the last line is not a stop, since nothing is left; otherwise
            // reached records the line, and the loop ends with what was flushed kept.
            if (options.progress && !options.progress(i + 1, lines.size()) && !last) {
                summary.stopped = true;
                summary.reached = i + 1;
                break;
            }
        }
    }
    // Runs after a stop as well, committing what the flushed batches stored.
    if (Status finished = run.Finish(); !finished) return stopped(finished.error());
    if (AppContext::HasCurrent()) Ctx().log().WriteLog(ImportSummaryText(kWhat, summary));
    return summary;
}

}  // namespace products
