#pragma once
// Shared parts of the benchmarks: where the server is, timing, memory and printing.
#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace bench {

// Connection to the benchmark schema on the server named by the env file in
// $VARLOKKEN_BENCH_ENV (written by scripts/testdb.sh). Exits with a message on failure.
ConnectParams ServerParams();
bool ConnectOrExit(Connection& connection);
// Ends the benchmark with the error's text when a step of it failed.
inline void Check(const Status& status) {
    if (status) return;
    std::fprintf(stderr, "%s\n", status.error().text.toUtf8().constData());
    std::exit(1);
}

// Seconds taken by work.
double Seconds(const std::function<void()>& work);
// The smallest of `runs` timings.
double BestOf(int runs, const std::function<void()>& work);

// Resident memory of this process, and the peak since the last ResetPeakMemory, in bytes.
std::size_t ResidentBytes();
std::size_t PeakResidentBytes();
void ResetPeakMemory();

// The server's Bytes_sent counter of this session.
unsigned long long BytesSent(Connection& connection);

// Prints "name: figure unit | bare: figure unit | ratio r (target t)".
void Report(const char* name, double ours, double bare, const char* unit, double target);
// The same against another tool's figure: "name: figure unit | other: figure unit | ratio".
void ReportAgainst(const char* name, double ours, const char* otherName, double other,
                   const char* unit, double target);

}  // namespace bench

struct st_mysql;
namespace bench {
// A bare client-library session on the benchmark schema (utf8mb4), for the comparisons.
st_mysql* ConnectBare();
// Runs one statement on a bare session, its rows read and dropped; exits with the server's
// message when it fails.
void ExecBare(st_mysql* session, const QByteArray& sql);
// The first column of the first row of a statement on a bare session ("" for none or NULL);
// exits with the server's message when it fails.
QByteArray ScalarBare(st_mysql* session, const QByteArray& sql);
}  // namespace bench
