/*
 * Makes sure the benchmark schema holds the generated large company. It counts the item rows. When
 * there are too few, it drops every table and has the generator rebuild the company, printing its
 * progress.
 */
#include "BenchData.h"

#include <cstdio>

#include "LargeCompany.h"

using namespace frame;
using namespace db;

namespace bench {

QString ProductCode(int n) { return QString::number(100000 + n); }

bool EnsureBenchData(Connection& c) {
    QueryResult r = c.Query("SELECT COUNT(*) FROM items");
    // A count of at least kItemCount means the data is ready; a failed count falls through to
    // regeneration.
    if (r.ok() && r.Scalar().toLongLong() >= kItemCount) return true;
    // A schema left half-filled by an interrupted run starts again from empty.
    QueryResult tables = c.Query("SHOW TABLES");
    for (const auto& row : tables.Rows())
        if (row[0] && !c.Exec("DROP TABLE " + Connection::QuoteIdentifier(*row[0]))) return false;
    std::printf("generating the large company...\n");
    std::fflush(stdout);
    QString error;
    if (!GenerateCompany(
            c, CompanySize(),
            [](const QString& s) {
                std::printf("  %s\n", s.toUtf8().constData());
                std::fflush(stdout);
            },
            &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return false;
    }
    return true;
}

}  // namespace bench
