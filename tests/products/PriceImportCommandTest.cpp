// varlokken-admin import-prices and import-discounts against the private server, and the
// demo's price list and discount list imported with them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

#include "PriceListFiles.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

using namespace pricelists;

namespace {

struct AdminRun {
    // Stays -1 when the process does not finish normally.
    int exitCode = -1;
    QString out;
    QString err;
};

class PriceImportCommandTest : public ::testing::Test {
  protected:
    // A Qt core application is needed for QProcess and QTemporaryDir. argc and argv are static
    // because Qt keeps references to them for the application's life.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "price_import_command_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }

    // The command runs with APPDATA and the working directory set to the temporary home, so
    // anything it writes lands there, and it connects to the test's own schema.
    AdminRun Run(const QString& command, const QStringList& args = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("APPDATA", home_.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home_.path());
        const testsupport::ServerParams& s = db_.server();
        p.start(VARLOKKEN_ADMIN, QStringList{"--socket", QString::fromStdString(s.socket), "--user",
                                             QString::fromStdString(s.user), "--password",
                                             QString::fromStdString(s.password), "--database",
                                             QString::fromStdString(db_.schema()), command} +
                                     args);
        AdminRun run;
        // Waits up to three minutes. A timeout or a crash is recorded as a failure, and the run
        // comes back with exit code -1 and no output.
        if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << "varlokken-admin did not finish";
            return run;
        }
        run.exitCode = p.exitCode();
        run.out = QString::fromUtf8(p.readAllStandardOutput());
        run.err = QString::fromUtf8(p.readAllStandardError());
        return run;
    }
    // The code is pasted into the SQL as it is; the tests pass only fixed product codes.
    std::string Of(const std::string& code, const std::string& column) {
        return db_.Scalar("SELECT " + column + " FROM product WHERE productcode='" + code + "'");
    }

    QTemporaryDir home_;
    testsupport::TestDatabase db_;
};

TEST_F(PriceImportCommandTest, ImportsPricesAndDiscountsAndSaysWhatItDid) {
    // Every test starts with init on its own schema.
    ASSERT_EQ(Run("init").exitCode, 0);
    db_.Exec("INSERT INTO company (companyname) VALUES ('Leverandør AS')");
    // The company just inserted has the highest id.
    const std::string vendor = db_.Scalar("SELECT MAX(id) FROM company");
    db_.Exec("INSERT INTO product (productcode, cost, addpercent) VALUES ('A1', 10, 50)");
    const QString prices = home_.filePath("priser.txt");
    // A1 exists, B2 does not, and C3's price "-" is not a number.
    ASSERT_TRUE(WriteLines(prices, {PriceLine("A1", "Ny", "stk", "20,00", "VVS"),
                                    PriceLine("B2", "Ny vare", "stk", "8", "VVS"),
                                    PriceLine("C3", "Feil", "stk", "-", "VVS")}));
    const QString discounts = home_.filePath("rabatter.txt");
    ASSERT_TRUE(
        WriteLines(discounts, {DiscountLine("A1", "10", "V"), DiscountLine("ZZ", "5", "V")}));

    // The command line first: each mistake is one line on stderr and exit code 2.
    const struct {
        const char* command;
        QStringList args;
        int exit;
        const char* err;
    } wrong[] = {
        {"import-prices", {"--file", prices}, 2, "--vendor"},
        {"import-prices", {"--file", prices, "--vendor", "x"}, 2, "--vendor tar"},
        {"import-prices", {"--file", prices, "--vendor", "1", "--mode", "merge"}, 2, "--mode"},
        {"import-prices", {"--file", prices, "--vendor", "999"}, 1, "finner ikke firma 999"},
        {"import-prices",
         {"--file", home_.filePath("mangler.txt"), "--vendor", QString::fromStdString(vendor)},
         1,
         "Feil under åpning av"},
        {"import-discounts", {}, 2, "--file"},
    };
    for (const auto& w : wrong) {
        const AdminRun r = Run(w.command, w.args);
        EXPECT_EQ(r.exitCode, w.exit) << w.command << " " << w.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith("varlokken-admin: ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(w.err))) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }

    // With no --mode, only existing products are updated: A1 gets 20, B2 is not found, and C3 is
    // rejected. The product count stays 1.
    const AdminRun update =
        Run("import-prices", {"--file", prices, "--vendor", QString::fromStdString(vendor)});
    ASSERT_EQ(update.exitCode, 0) << update.err.toStdString();
    EXPECT_EQ(update.out.trimmed(),
              "Prisliste: 3 linjer lest, 1 lagret, 1 avvist, 1 finnes ikke i vareregisteret");
    EXPECT_EQ(Of("A1", "cost"), "20");
    EXPECT_EQ(db_.Scalar("SELECT COUNT(*) FROM product"), "1");

    // In add mode, B2 is created with the chosen vendor, so two lines are stored, and the summary
    // has no not-found part.
    const AdminRun add = Run("import-prices", {"--file", prices, "--vendor",
                                               QString::fromStdString(vendor), "--mode", "add"});
    ASSERT_EQ(add.exitCode, 0) << add.err.toStdString();
    EXPECT_EQ(add.out.trimmed(), "Prisliste: 3 linjer lest, 2 lagret, 1 avvist");
    EXPECT_EQ(Of("B2", "vendor") + Of("B2", "producttext"), vendor + "Ny vare");

    const AdminRun discount = Run("import-discounts", {"--file", discounts});
    ASSERT_EQ(discount.exitCode, 0) << discount.err.toStdString();
    // Only the summary's first line is fixed; more output may follow it.
    EXPECT_TRUE(discount.out.startsWith(
        "Rabattliste: 2 linjer lest, 1 lagret, 0 avvist, 1 finnes ikke i vareregisteret\n"))
        << discount.out.toStdString();
    // 20 less 10 %, plus 50 %.
    EXPECT_EQ(Of("A1", "discount") + "|" + Of("A1", "real_cost") + "|" + Of("A1", "price"),
              "10|18|27");
}

// Covers the lists the demo writes, imported just as a user would import them.
TEST_F(PriceImportCommandTest, TheDemosListsImportAtOnce) {
    ASSERT_EQ(Run("init").exitCode, 0);
    const AdminRun demo = Run("demo");
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    // The demo writes its lists under the home folder given to it through APPDATA.
    const QString folder = home_.path() + "/Sevrante/import/";
    const QString prices = folder + "Sandnes Byggevarer prisliste.txt";
    const QString discounts = folder + "Sandnes Byggevarer rabattliste.txt";
    ASSERT_TRUE(QFile::exists(prices)) << demo.out.toStdString();
    ASSERT_TRUE(QFile::exists(discounts));
    const std::string vendor =
        db_.Scalar("SELECT id FROM company WHERE companyname='Sandnes Byggevarer AS'");
    const AdminRun imported =
        Run("import-prices",
            {"--file", prices, "--vendor", QString::fromStdString(vendor), "--mode", "add"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    // All ten lines are stored and none is rejected.
    EXPECT_EQ(imported.out.trimmed(), "Prisliste: 10 linjer lest, 10 lagret, 0 avvist");
    EXPECT_EQ(Of("SB10008", "cost") + "|" + Of("SB10009", "cost"), "1249|149");
    EXPECT_EQ(Of("SB10005", "producttext"), "Pressfitting bend 90° 22 mm");
    const AdminRun discounted = Run("import-discounts", {"--file", discounts});
    ASSERT_EQ(discounted.exitCode, 0) << discounted.err.toStdString();
    EXPECT_TRUE(discounted.out.startsWith("Rabattliste: 5 linjer lest, 5 lagret, 0 avvist\n"))
        << discounted.out.toStdString();
    // Product discounts and group discounts from the demo list both arrive, and the price of
    // SB10010 is recalculated from them.
    EXPECT_EQ(Of("SB10008", "discount") + "|" + Of("SB10003", "discount") + "|" +
                  Of("VVS-SLUK", "discount"),
              "22.5|10|10");
    EXPECT_EQ(Of("SB10010", "real_cost"), "9.03");
    // A second demo run writes a list that is missing again.
    QFile::remove(discounts);
    ASSERT_EQ(Run("demo").exitCode, 0);
    EXPECT_TRUE(QFile::exists(discounts));
}

}  // namespace
