// The price-list import on a real server: the three modes, the lines vendors really send
// (short, tabs, odd prices, quotes, duplicates, old code pages), batches that fall back to
// single lines to find the refused one, a stop half-way, "Test", and the summary.
#include <QTemporaryDir>

#include "PriceListFiles.h"
#include "ProductFixture.h"
#include "platform/TextEncoding.h"
#include "products/PriceListImport.h"

using namespace platform;
using namespace frame;
using namespace db;
using namespace data;
using namespace products;
using namespace pricelists;

namespace {

// Gives each test a temporary directory for its list files and a counter that keeps their names
// apart; both live and die with the fixture.
class PriceListImportTest : public ProductFixture {
  protected:
    // Each call writes a new file (liste1.txt, liste2.txt, …), so a test that imports several
    // lists never overwrites one it still uses. A failed write is only marked as a failure, so the
    // test goes on and the import reports the error.
    QString File(const QStringList& lines) {
        const QString path = dir_.filePath(QStringLiteral("liste%1.txt").arg(++files_));
        EXPECT_TRUE(WriteLines(path, lines));
        return path;
    }
    // On failure the error text goes into the test report and an empty ImportSummary is returned,
    // so the count checks after it fail on zeros instead of dereferencing an empty Result.
    ImportSummary Import(const QString& path, PriceImportOptions options) {
        const Result<ImportSummary> done = ImportPriceList(path, options);
        EXPECT_TRUE(done) << done.error().text.toStdString();
        return done ? *done : ImportSummary{};
    }
    // NULL comes back as the text "NULL", and a product with no row gives "" (the cases with
    // newCost "" rely on that). The code is pasted between quotes unescaped, so Of("Q''1") asks
    // the server for the code Q'1.
    std::string Of(const std::string& code, const std::string& column) {
        return Scalar(QString::fromStdString(
            "SELECT IFNULL(" + column + ",'NULL') FROM product WHERE productcode='" + code + "'"));
    }
    std::string Count() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM product")); }

    QTemporaryDir dir_;
    int files_ = 0;
};

// One list is imported under each mode into a register that holds only A1, priced 10 with its own
// text, unit, group and vendor 3.
TEST_F(PriceListImportTest, EachModeChangesWhatItSays) {
    const struct {
        PriceImportMode mode;
        bool updateText;
        const char* oldCost;  // A1 afterwards
        const char* oldText;
        const char* newCost;  // B2 afterwards, "" = not there
        // The expected counts from the summary. In ImportAllNew, A1 already exists, so its line is
        // rejected; in UpdateExisting, B2 and C3 are not found.
        long long stored, rejected, notFound;
    } cases[] = {
        {PriceImportMode::UpdateExisting, false, "12.5", "Gammel tekst", "", 1, 0, 2},
        {PriceImportMode::UpdateExisting, true, "12.5", "Ny tekst", "", 1, 0, 2},
        {PriceImportMode::UpdateAndAdd, false, "12.5", "Ny tekst", "99", 3, 0, 0},
        {PriceImportMode::ImportAllNew, false, "10", "Gammel tekst", "99", 2, 1, 0},
    };
    // A1 has a decimal comma, B2 has leading blanks and zeros ("   00099" → 99) and a quote in its
    // text, and C3 has price 0. Every mode reads all 3 lines.
    const QString path = File({
        PriceLine("A1", "Ny tekst", "stk", "12,50", "VVS"),
        PriceLine("B2", "Kuleventil O'Neil", "stk", "   00099", "VVS"),
        PriceLine("C3", "Tredje", "m", "0", "EL"),
    });
    // Every case starts from the same register, because the previous case may have added B2 and C3
    // and changed A1.
    for (const auto& c : cases) {
        Exec(QStringLiteral("DELETE FROM product"));
        AddProduct("A1", "producttext,cost,piece,productgroup,vendor",
                   "'Gammel tekst',10,'pk','GML',3");
        PriceImportOptions options;
        options.mode = c.mode;
        options.updateText = c.updateText;
        // Only new products get vendor 12; the check on A1 below shows the existing one keeps
        // vendor 3.
        options.vendorId = 12;
        const ImportSummary s = Import(path, options);
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(s.read, 3);
        EXPECT_EQ(s.stored, c.stored);
        EXPECT_EQ(s.rejected, c.rejected);
        EXPECT_EQ(s.notFound, c.notFound);
        // "12,50" is stored as the number 12.5. In UpdateAndAdd the text is replaced even with
        // updateText off, while ImportAllNew leaves A1 at cost 10.
        EXPECT_EQ(Of("A1", "cost"), c.oldCost);
        EXPECT_EQ(Of("A1", "producttext"), c.oldText);
        // The rest of an existing product stays.
        EXPECT_EQ(Of("A1", "piece") + Of("A1", "productgroup") + Of("A1", "vendor"), "pkGML3");
        EXPECT_EQ(Of("B2", "cost"), c.newCost);
        // Only the adding modes create B2 and C3, so their fields are checked only when a cost is
        // expected.
        if (*c.newCost) {
            // A new product: the list's fields, the vendor, "'" as "´"; "0" stays 0.
            EXPECT_EQ(Of("B2", "producttext"), "Kuleventil O´Neil");
            EXPECT_EQ(Of("B2", "piece") + Of("B2", "productgroup") + Of("B2", "vendor"),
                      "stkVVS12");
            EXPECT_EQ(Of("C3", "cost"), "0");
        }
    }
}

// "Test" with verbose logging on logs the statements the import runs, marked as not run,
// and runs none; without verbose logging it logs none.
TEST_F(PriceListImportTest, TestLogsTheStatementsTheImportRunsWhenVerbose) {
    const QString path = File({
        PriceLine("A1", "Ny tekst", "stk", "12,50", "VVS"),
        PriceLine("B2", "Kuleventil O'Neil", "stk", "   00099", "VVS"),
    });
    // The prefix that marks a statement logged by a test run; the next line is the prefix of
    // statements really run.
    const QString tested = QStringLiteral("SQL (Test, ikke kjørt): ");
    const QString run = QStringLiteral("SQL: ");
    // The statements logged since line `from` with the prefix, without it.
    auto logged = [this](qsizetype from, const QString& prefix) {
        QStringList statements;
        const QStringList lines = LogMessages();
        for (qsizetype i = from; i < lines.size(); ++i)
            if (lines[i].startsWith(prefix)) statements << lines[i].mid(prefix.size());
        return statements;
    };
    for (const PriceImportMode mode :
         {PriceImportMode::UpdateExisting, PriceImportMode::UpdateAndAdd,
          PriceImportMode::ImportAllNew}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Exec(QStringLiteral("DELETE FROM product"));
        // Only A1 exists, so B2 is unknown to UpdateExisting and new to the adding modes.
        AddProduct("A1", "producttext,cost", "'Gammel tekst',10");
        PriceImportOptions options;
        options.mode = mode;
        options.vendorId = 12;
        options.test = true;

        // Without verbose logging, a test run logs no statement at all.
        ctx_.log().SetVerbose(false);
        qsizetype from = LogMessages().size();
        Import(path, options);
        EXPECT_EQ(logged(from, tested), QStringList());

        ctx_.log().SetVerbose(true);
        from = LogMessages().size();
        const ImportSummary trial = Import(path, options);
        const QStringList statements = logged(from, tested);
        // Both lines go into one statement, because the default batch holds more than two lines.
        ASSERT_EQ(statements.size(), 1);
        EXPECT_EQ(Count() + "|" + Of("A1", "cost"), "1|10") << "a test writes nothing";
        // The test run still counts what it would store: in UpdateExisting only A1, with B2 not
        // found.
        EXPECT_EQ(trial.stored, mode == PriceImportMode::UpdateExisting ? 1 : 2);
        EXPECT_EQ(trial.notFound, mode == PriceImportMode::UpdateExisting ? 1 : 0);

        // The import runs the same statement (a refused batch then goes line by line).
        options.test = false;
        from = LogMessages().size();
        Import(path, options);
        const QStringList ran = logged(from, run);
        ASSERT_FALSE(ran.isEmpty());
        // Only the first statement is compared, because in ImportAllNew the batch is refused on
        // the existing A1 and then rerun line by line, which logs more statements.
        EXPECT_EQ(statements.first(), ran.first());
        if (mode == PriceImportMode::UpdateExisting) {
            // In UpdateExisting the statement carries only A1 and, with updateText off, updates
            // only cost on a duplicate key. The price keeps the two decimals it was written with.
            EXPECT_EQ(statements.first(),
                      "INSERT INTO product (productcode,producttext,cost,piece,productgroup,"
                      "vendor) VALUES ('A1','Ny tekst',12.50,'stk','VVS',12) ON DUPLICATE KEY "
                      "UPDATE cost=VALUES(cost)");
        }
    }
}

TEST_F(PriceListImportTest, BadLinesAreRejectedAndTheRestStored) {
    // The doubled quote makes this the code Q'1, which Of("Q''1") reads back later. The import's
    // "Q'1" line must not touch it.
    AddProduct("Q''1", "cost", "1");
    QStringList lines{
        PriceLine("OK1", "Vanlig", "stk", "12 345,50", "VVS"),
        QStringLiteral("1002KORT"),                            // short: no price
        PriceLine("DASH", "Strek", "stk", "-", "VVS"),         // "-" is no price
        PriceLine("LET", "Bokstaver", "stk", "tolv", "VVS"),   // letters
        PriceLine("", "Uten nummer", "stk", "10", "VVS"),      // no product number
        PriceLine("UKJ", "Ukjent gruppe", "stk", "7", "XYZ"),  // a group not in the register
        PriceLine("Q'1", "Sitat \"i\" tekst", "stk", "8,00", "VVS"),
        PriceLine("DUP", "Første", "stk", "1", "VVS"),
        PriceLine("DUP", "Andre", "stk", "2", "VVS"),
        PriceLine("TAB", "Med\ttab", "stk", "3,5", "VVS"),
        QString(),  // blank: not a line
        // A line whose own first characters are blanks keeps its positions.
        PriceLine("SHIFT", "Innrykket", "stk", "4", "VVS", QString()),
        PriceLine("NEG", "Kreditt", "stk", "-5,00", "VVS"),
    };
    // Four lines per batch, so the rejected lines fall into more than one batch.
    PriceImportOptions options;
    options.mode = PriceImportMode::UpdateAndAdd;
    options.batchLines = 4;
    const ImportSummary s = Import(File(lines), options);
    // The blank entry is not a line, so 12 are read: 4 are rejected (KORT, "-", "tolv", no number)
    // and 8 are stored, both DUP lines among them.
    EXPECT_EQ(s.read, 12);
    EXPECT_EQ(s.rejected, 4);
    EXPECT_EQ(s.stored, 8);
    EXPECT_EQ(Of("OK1", "cost"), "12345.5");
    // An unknown group is stored as it stands and does not reject the line.
    EXPECT_EQ(Of("UKJ", "productgroup"), "XYZ");
    // The quote in the code becomes "´", so the line creates Q´1 beside the existing Q'1.
    EXPECT_EQ(Of("Q´1", "cost"), "8");  // the existing "Q'1" is another product
    EXPECT_EQ(Of("Q''1", "cost"), "1");
    EXPECT_EQ(Of("Q´1", "producttext"), "Sitat \"i\" tekst");
    EXPECT_EQ(Of("DUP", "cost") + Of("DUP", "producttext"), "2Andre");  // the last line wins
    EXPECT_EQ(Of("TAB", "producttext"), "Med\ttab");
    // The record number is empty here, so the line starts with four blanks. The fields are still
    // cut at their fixed places, not after trimming.
    EXPECT_EQ(Of("SHIFT", "cost") + Of("SHIFT", "producttext"), "4Innrykket");
    EXPECT_EQ(Of("NEG", "cost"), "-5");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM product WHERE productcode IN "
                                    "('DASH','LET','KORT','')")),
              "0");
    // Each rejected line stands in the log with its text, and the summary after them.
    EXPECT_TRUE(LogMentions(QStringLiteral("linje 3 avvist (prisen \"-\" er ikke et tall)")));
    EXPECT_TRUE(LogMentions(QStringLiteral("1002KORT")));
    EXPECT_TRUE(LogMentions(QStringLiteral("linje 5 avvist (uten varenummer)")));
    EXPECT_TRUE(Logged(QStringLiteral("Prisliste: 12 linjer lest, 8 lagret, 4 avvist")));
}

TEST_F(PriceListImportTest, ARefusedLineIsFoundAndTheBatchStored) {
    AddProduct("EXIST", "cost", "5");
    QStringList lines;
    for (int i = 1; i <= 7; ++i)
        lines << PriceLine(QStringLiteral("N%1").arg(i), QStringLiteral("Ny %1").arg(i), "pk",
                           QString::number(i), "VVS");
    lines.insert(3, PriceLine("EXIST", "Finnes", "pk", "9", "VVS"));
    // A unit longer than the column is refused by the server, not cut.
    Exec(QStringLiteral("ALTER TABLE product MODIFY piece VARCHAR(2)"));
    // "pkk" is one character too long for the narrowed column, while every other line's "pk" fits.
    lines.insert(6, PriceLine("LONG", "Lang enhet", "pkk", "1", "VVS"));
    PriceImportOptions options;
    options.mode = PriceImportMode::ImportAllNew;
    options.batchLines = 4;
    const ImportSummary s = Import(File(lines), options);
    EXPECT_EQ(s.read, 9);
    EXPECT_EQ(s.stored, 7);
    EXPECT_EQ(s.rejected, 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM product WHERE productcode LIKE 'N%'")),
              "7");
    // ImportAllNew rejects EXIST on the duplicate key, so its cost stays 5.
    EXPECT_EQ(Of("EXIST", "cost"), "5");
    EXPECT_EQ(Of("LONG", "cost"), "");
    EXPECT_TRUE(LogMentions(QStringLiteral("linje 4 avvist (Duplicate entry")));
    EXPECT_TRUE(LogMentions(QStringLiteral("linje 7 avvist")));
}

TEST_F(PriceListImportTest, OldCodePagesReadWithAndWithoutConverting) {
    const QString text = QStringLiteral("Rørklips Æ Ø Å æ ø å");
    const QByteArray line1252 = EncodeWindows1252(PriceLine("W1", text, "stk", "1", "VVS"));
    // Code page 865: æ 91, Æ 92, å 86, ø 9B, Å 8F, Ø 9D.
    QByteArray oem = EncodeWindows1252(PriceLine("O1", "R?rklips ? ? ? ? ? ?", "stk", "1", "VVS"));
    // The text field starts at place 19 counted from 1, which is byte 18 from 0.
    const int at = 18;  // the text's first character, from 0
    const char letters[] = {'\x9B', '\x92', '\x9D', '\x8F', '\x91', '\x9B', '\x86'};
    // These are the places of the "?" marks within "R?rklips ? ? ? ? ? ?", in the order of the
    // letters above.
    const int offsets[] = {1, 9, 11, 13, 15, 17, 19};
    for (int i = 0; i < 7; ++i) oem[at + offsets[i]] = letters[i];
    const struct {
        QByteArray bytes;
        bool convert;
        const char* code;
        QString expected;
    } cases[] = {
        {line1252 + "\r\n", false, "W1", text},
        {oem + "\r\n", true, "O1", text},
        // Unconverted OEM bytes stay what Windows-1252 makes of them.
        {oem + "\r\n", false, "O1", DecodeWindows1252(oem.mid(at, 20))},
    };
    for (const auto& c : cases) {
        Exec(QStringLiteral("DELETE FROM product"));
        // Every case writes to the same file; WriteBytes truncates it first.
        const QString path = dir_.filePath(QStringLiteral("cp.txt"));
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        PriceImportOptions options;
        options.mode = PriceImportMode::UpdateAndAdd;
        options.convert = c.convert;
        EXPECT_EQ(Import(path, options).stored, 1);
        // The field is padded to 52 characters, and what is stored is compared with the text
        // without its blanks.
        EXPECT_EQ(QString::fromStdString(Of(c.code, "producttext")), c.expected.trimmed());
    }
    // A UTF-8 file with a byte-order mark.
    Exec(QStringLiteral("DELETE FROM product"));
    const QString bom = dir_.filePath(QStringLiteral("bom.txt"));
    // The byte-order mark is not counted in the field places, and the last line needs no CR LF.
    ASSERT_TRUE(
        WriteBytes(bom, "\xEF\xBB\xBF" + PriceLine("U1", text, "stk", "1", "VVS").toUtf8()));
    PriceImportOptions options;
    options.mode = PriceImportMode::UpdateAndAdd;
    EXPECT_EQ(Import(bom, options).stored, 1);
    EXPECT_EQ(QString::fromStdString(Of("U1", "producttext")), text);
}

TEST_F(PriceListImportTest, AStopKeepsWhatWasStoredAndTestWritesNothing) {
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines << PriceLine(QStringLiteral("S%1").arg(i), "Vare", "stk", "1", "VVS");
    const QString path = File(lines);
    PriceImportOptions test;
    test.mode = PriceImportMode::UpdateAndAdd;
    test.test = true;
    // A test run counts all 10 lines as storable but writes none.
    const ImportSummary tried = Import(path, test);
    EXPECT_EQ(tried.stored, 10);
    EXPECT_EQ(Count(), "0");
    EXPECT_EQ(ImportSummaryText(QStringLiteral("Test av prisliste"), tried),
              QStringLiteral("Test av prisliste: 10 linjer lest, 10 kan lagres, 0 avvist"));

    PriceImportOptions options;
    options.mode = PriceImportMode::UpdateAndAdd;
    options.batchLines = 4;
    std::vector<long long> reports;
    // The callback gets the lines done and the total after each batch and returns whether to go
    // on. Here it returns false after the first batch of 4, so it is called only once.
    options.progress = [&](long long done, long long total) {
        EXPECT_EQ(total, 10);
        reports.push_back(done);
        return done < 4;  // stopped after the first batch
    };
    const ImportSummary s = Import(path, options);
    EXPECT_EQ(reports, (std::vector<long long>{4}));
    // The summary counts only the 4 lines read before the stop, and its text says after which line
    // of the total the import stopped.
    EXPECT_TRUE(s.stopped);
    EXPECT_EQ(Count(), "4");
    EXPECT_EQ(ImportSummaryText(QStringLiteral("Prisliste"), s),
              QStringLiteral("Prisliste: 4 linjer lest, 4 lagret, 0 avvist. Avbrutt etter linje 4 "
                             "av 10"));
}

TEST_F(PriceListImportTest, AMissingFileFailsWithTheFileMessage) {
    const Result<ImportSummary> r =
        ImportPriceList(dir_.filePath(QStringLiteral("finnes-ikke.txt")), PriceImportOptions{});
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().text.startsWith(QStringLiteral("Feil under åpning av ")));
    // An empty file reads no line.
    const ImportSummary s = Import(File({}), PriceImportOptions{});
    EXPECT_EQ(s.read, 0);
}

}  // namespace
