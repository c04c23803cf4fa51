// Fills the benchmark schema (run once before the benchmarks).
#include <cstdio>

#include "BenchData.h"
#include "BenchSupport.h"

using namespace frame;
using namespace db;

// ConnectOrExit already exits on a failed connect. A failed fill prints the connection's last
// error and exits with 1, so the time is printed only on success.
int main() {
    Connection c;
    bench::ConnectOrExit(c);
    const double s = bench::Seconds([&] {
        if (!bench::EnsureBenchData(c)) {
            std::fprintf(stderr, "%s\n", c.LastError().toUtf8().constData());
            std::exit(1);
        }
    });
    std::printf("benchmark data ready (%.1f s)\n", s);
    return 0;
}
