/*
 * Helpers shared by the benchmark programs. They read server settings from a key=value file named
 * by VARLOKKEN_BENCH_ENV, connect either the program's Connection or a bare client handle to the
 * varlokken_bench schema, time a callable once or best of several, read the process's memory from
 * /proc, and print a measured time beside a reference time with a ratio target. Setup failures end
 * the process instead of returning: bad settings and failed connections exit with 2, failed bare
 * statements with 1. Every connect calls ServerParams, so the file is read again each time.
 */
#include "BenchSupport.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace frame;
using namespace db;

namespace bench {

// Lines without '=' are skipped and unknown keys are ignored. The value is everything after the
// first '=', so "VARLOKKEN_TEST_USER=bench" gives the user "bench". The database name is fixed
// whatever the file holds.
ConnectParams ServerParams() {
    const char* path = std::getenv("VARLOKKEN_BENCH_ENV");
    if (!path) {
        std::fprintf(stderr, "VARLOKKEN_BENCH_ENV is not set (run scripts/bench.sh)\n");
        std::exit(2);
    }
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(2);
    }
    ConnectParams p;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) continue;
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        if (key == "VARLOKKEN_TEST_SOCKET")
            p.socket = value;
        else if (key == "VARLOKKEN_TEST_USER")
            p.user = value;
        else if (key == "VARLOKKEN_TEST_PASSWORD")
            p.password = value;
    }
    p.database = QStringLiteral("varlokken_bench");
    return p;
}

// The first connect leaves the database empty because the schema may not exist yet. The schema is
// created with utf8mb4 and selected, and then the connection is made again with the database set.
// The return value is that second connect.
bool ConnectOrExit(Connection& connection) {
    ConnectParams p = ServerParams();
    const QString database = p.database;
    p.database.clear();
    if (!connection.Connect(p) ||
        !connection.Exec("CREATE DATABASE IF NOT EXISTS " + Connection::QuoteIdentifier(database) +
                         " CHARACTER SET utf8mb4") ||
        !connection.Exec("USE " + Connection::QuoteIdentifier(database))) {
        std::fprintf(stderr, "%s\n", connection.LastError().toUtf8().constData());
        std::exit(2);
    }
    p.database = database;
    return connection.Connect(p).ok();  // so that a reconnect uses the schema too
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// With zero or fewer runs nothing is timed, and 1e300 is returned.
double BestOf(int runs, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) best = std::min(best, Seconds(work));
    return best;
}

namespace {
// The key must start the line. stoull skips the spaces after it and stops at " kB", so "VmRSS:
// 51200 kB" gives 52 428 800 bytes. A missing key gives 0.
std::size_t StatusValue(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0)
            return std::stoull(line.substr(std::string(key).size())) * 1024;
    }
    return 0;
}
}  // namespace

std::size_t ResidentBytes() { return StatusValue("VmRSS:"); }
std::size_t PeakResidentBytes() { return StatusValue("VmHWM:"); }

// Writing 5 to clear_refs makes Linux reset the peak resident size, which is the VmHWM read above.
void ResetPeakMemory() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
}

unsigned long long BytesSent(Connection& connection) {
    // The value is the first row's second column of the status output.
    return connection.Query("SHOW SESSION STATUS LIKE 'Bytes_sent'").Text(0, 1).toULongLong();
}

void Report(const char* name, double ours, double bare, const char* unit, double target) {
    ReportAgainst(name, ours, "bare Connector/C", bare, unit, target);
}

void ReportAgainst(const char* name, double ours, const char* otherName, double other,
                   const char* unit, double target) {
    // A zero reference gives a ratio of 0, which never counts as over. Ours 3 against 2 gives 1.5,
    // which meets a target of 1.5.
    const double ratio = other > 0 ? ours / other : 0;
    std::printf("%-44s %10.3f %-3s | %s %10.3f %-3s | ratio %.2f (target <= %.2f)%s\n", name, ours,
                unit, otherName, other, unit, ratio, target, ratio <= target ? "" : "  ** OVER **");
    // Flushing makes each line appear at once when the output goes to a pipe or a file.
    std::fflush(stdout);
}

}  // namespace bench

#include <mysql.h>

namespace bench {
st_mysql* ConnectBare() {
    const ConnectParams p = ServerParams();
    MYSQL* m = mysql_init(nullptr);
    mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    unsigned protocol = MYSQL_PROTOCOL_SOCKET;
    mysql_optionsv(m, MYSQL_OPT_PROTOCOL, &protocol);
    // The connection goes over the local socket named in the settings; with the socket protocol,
    // "localhost" is used only as the host name.
    if (!mysql_real_connect(m, "localhost", p.user.toUtf8().constData(),
                            p.password.toUtf8().constData(), p.database.toUtf8().constData(), 0,
                            p.socket.toUtf8().constData(), 0)) {
        std::fprintf(stderr, "bare connect: %s\n", mysql_error(m));
        std::exit(2);
    }
    return m;
}
}  // namespace bench

namespace bench {
void ExecBare(MYSQL* m, const QByteArray& sql) {
    if (mysql_real_query(m, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) {
        std::fprintf(stderr, "%s\n%s\n", mysql_error(m), sql.constData());
        std::exit(1);
    }
    // Any result is read and freed so the connection can take the next statement; statements
    // without a result give null here.
    if (MYSQL_RES* r = mysql_store_result(m)) mysql_free_result(r);
}

// Returns the first column of the first row. No result set, no row or a NULL value all give an
// empty QByteArray.
QByteArray ScalarBare(MYSQL* m, const QByteArray& sql) {
    if (mysql_real_query(m, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) {
        std::fprintf(stderr, "%s\n%s\n", mysql_error(m), sql.constData());
        std::exit(1);
    }
    MYSQL_RES* r = mysql_store_result(m);
    MYSQL_ROW row = r ? mysql_fetch_row(r) : nullptr;
    QByteArray value = row && row[0] ? QByteArray(row[0]) : QByteArray();
    if (r) mysql_free_result(r);
    return value;
}
}  // namespace bench
