// The machine's facts as the system information shows them.
#include "ToolsFixture.h"
#include "tools/SystemFacts.h"

using namespace tools;

namespace {

// Load is the used share of MemTotal in whole percent. With 4000000 of 16000000 kB available, load
// is 75. Without MemAvailable, MemFree + Buffers + Cached = 500 of 1000 gives 50. With 1 of 3
// available, 66.7 becomes 67. A zero total, garbage or no file leaves the status unknown, with
// zeros.
TEST(SystemFacts, MemoryFromTheKernelsTable) {
    struct Case {
        const char* meminfo;  // nullptr: no file
        bool known;
        qint64 totalKb;
        int load;
    };
    const Case cases[] = {
        {"MemTotal:       16000000 kB\nMemFree:         1000000 kB\n"
         "MemAvailable:    4000000 kB\nBuffers:  100 kB\n",
         true, 16000000, 75},
        // Without MemAvailable: free memory and the caches.
        {"MemTotal: 1000 kB\nMemFree: 200 kB\nBuffers: 100 kB\nCached: 200 kB\n", true, 1000, 50},
        {"MemTotal: 1000 kB\nMemAvailable: 1000 kB\n", true, 1000, 0},
        {"MemTotal: 3 kB\nMemAvailable: 1 kB\n", true, 3, 67},
        {"MemTotal: 0 kB\n", false, 0, 0},
        {"garbage\n\n", false, 0, 0},
        {nullptr, false, 0, 0},
    };
    TempHome home;
    for (const Case& c : cases) {
        const QString path = home.Path("meminfo");
        // Removing the file first makes the nullptr case read a missing file rather than the
        // previous case's text.
        QFile::remove(path);
        if (c.meminfo) TempHome::Write(path, c.meminfo);
        const MemoryStatus m = ReadMemoryStatus(path);
        EXPECT_EQ(m.known, c.known) << (c.meminfo ? c.meminfo : "(none)");
        EXPECT_EQ(m.totalKb, c.totalKb);
        EXPECT_EQ(m.loadPercent, c.load);
    }
    // The machine's own.
    const MemoryStatus own = ReadMemoryStatus();
    EXPECT_TRUE(own.known);
    EXPECT_GT(own.totalKb, 0);
    EXPECT_GE(own.loadPercent, 0);
    EXPECT_LE(own.loadPercent, 100);
}

// Blanks go between each group of three digits, followed by " KB"; values of three digits or fewer
// get none.
TEST(SystemFacts, KilobytesWithThousandsSeparated) {
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 KB"},
        {999, "999 KB"},
        {1000, "1 000 KB"},
        {16314248, "16 314 248 KB"},
        {123456789012, "123 456 789 012 KB"},
    };
    for (const auto& [kb, text] : cases) EXPECT_EQ(KilobytesText(kb), text);
}

// The component texts are matched by shape only, so any version number passes.
TEST(SystemFacts, TheComponentsNameThemselves) {
    EXPECT_TRUE(QRegularExpression("^MariaDB Connector/C 3\\.\\d+\\.\\d+ for MariaDB \\d+\\.\\d+$")
                    .match(DatabaseComponentText())
                    .hasMatch())
        << DatabaseComponentText().toStdString();
    EXPECT_TRUE(
        QRegularExpression("^Zint \\d+\\.\\d+\\.\\d+$").match(BarcodeComponentText()).hasMatch())
        << BarcodeComponentText().toStdString();
    EXPECT_EQ(PrintEngineText(), "Varlokken utskrift 6.12  08.10.2012");
    EXPECT_TRUE(CompilerText().contains("Qt 6."));
    EXPECT_EQ(HostsFile(), "/etc/hosts");
}

}  // namespace
