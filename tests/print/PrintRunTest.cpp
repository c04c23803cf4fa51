// Print runs on the "PDF" printer and through the printer dialog.
#include <QFile>

#include "EngineFixture.h"
#include "print/PageHeader.h"
#include "print/PrintRun.h"

namespace {

// The system's printers as a test sees them: one printer whose dialog answers as told, and
// which records the pages it is given instead of printing them.
class RecordingPrinters : public PrinterSystem {
  public:
    // Shared record of what the fake printers saw. The system and every target it opens write into
    // the same Log, so the Log must outlive them both.
    struct Log {
        int dialogs = 0;
        std::vector<PrinterChoice> opened;
        std::size_t pages = 0;
        QString title;
    };
    // acceptDialog fixes the dialog's answer for the whole test, so one instance covers both the
    // cancelled case and the direct case.
    RecordingPrinters(Log& log, bool acceptDialog) : log_(log), accept_(acceptDialog) {}
    // The order matters: "Skriver_Index" counts from zero in this list, and PrinterNames() puts
    // "PDF" after these two.
    QStringList Names() const override {
        return {QStringLiteral("Kontor"), QStringLiteral("Kvittering")};
    }
    QString DefaultName() const override { return QStringLiteral("Kontor"); }
    // Counts every dialog shown and answers with accept_, leaving the choice as it came in.
    bool Dialog(PrinterChoice& choice) override {
        ++log_.dialogs;
        return accept_ && choice.name == choice.name;
    }
    // Records each choice that is opened. The target it returns shares log_, so its output lands
    // in the same record.
    std::unique_ptr<PrintTarget> Open(const PrinterChoice& choice) override {
        log_.opened.push_back(choice);
        return std::make_unique<Target>(log_);
    }

  private:
    struct Target : PrintTarget {
        explicit Target(Log& log) : log_(log) {}
        // An A4 sheet at 300 dpi, which is 210 mm by 297 mm at 300 / 25.4 pixels per millimetre.
        QSize PagePx() const override { return QSize(2480, 3508); }
        double Dpi() const override { return 300; }
        // Keeps only the page count and title instead of printing, and returns a default Status.
        // PrintDocument then reports this as Printed.
        frame::Status Output(const std::vector<RecordedPage>& pages,
                             const QString& title) override {
            log_.pages = pages.size();
            log_.title = title;
            return {};
        }
        Log& log_;
    };
    Log& log_;
    bool accept_;
};

// Names the program's own PDF printer and leaves every other field at its default.
PrinterChoice PdfChoice() {
    PrinterChoice choice;
    choice.name = kPdfPrinter;
    return choice;
}

// Each test gets a PDF folder, set with a trailing slash, a company name, and a two-page layout
// with a header on each page. The layout is run again on each print.
class PrintRunTest : public EngineFixture {
  protected:
    PrintRunTest() {
        QDir().mkpath(Path("pdf"));
        Set("PDF-mappe", Path("pdf") + QLatin1Char('/'));
        Set("Firma_Navn", QStringLiteral("Varlokken Demo AS"));
        Engine().SetLayout([] {
            PrintHeader(QStringLiteral("FAKTURA"), true);
            Engine().PrintText(2, QStringLiteral("Stålrør 3/4\" — søkbar tekst"));
            Engine().NewPage();
            PrintHeader(QStringLiteral("FAKTURA"), true);
        });
    }
    // Drops the fake printer system, so nothing keeps a reference into a Log from the finished
    // test.
    ~PrintRunTest() override { SetPrinterSystem(nullptr); }
};

TEST_F(PrintRunTest, PdfPrinterWritesTheTitledFileWithRealText) {
    Engine().SetPrintTitle(QStringLiteral("F10023"));
    ASSERT_EQ(PrintOn(PdfChoice()), PrintResult::Printed);
    const QString file = Path("pdf/F10023.PDF");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(Engine().PrintTitle().isEmpty());
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-1.4"));
    EXPECT_TRUE(bytes.contains("pdfaid:part")) << "PDF/A metadata";
    EXPECT_TRUE(bytes.contains("FontFile2")) << "embedded fonts";
    EXPECT_TRUE(bytes.contains("F10023")) << "the job title";
    if (!HavePdfText()) GTEST_SKIP() << "pdftotext is missing";
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Stålrør 3/4\" — søkbar tekst")))
        << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("FAKTURA")), 2);
    // pdftotext ends each page with a form feed, so two pages give two of them.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2) << "two pages";
}

TEST_F(PrintRunTest, PdfFileNamesAndUnwritableFoldersAreHandled) {
    struct Case {
        QString title;
        QString file;
    };
    // Slashes and colons become underscores, ".." stays as it is, and an empty title falls back to
    // "utskrift".
    for (const Case& c : {Case{QStringLiteral("F1/2:3"), QStringLiteral("pdf/F1_2_3.PDF")},
                          Case{QStringLiteral("../ut"), QStringLiteral("pdf/.._ut.PDF")},
                          Case{QString(), QStringLiteral("pdf/utskrift.PDF")}}) {
        // Path takes a const char*, hence the Latin-1 round trip.
        EXPECT_EQ(PdfPrintPath(c.title), Path(c.file.toLatin1().constData()))
            << c.title.toStdString();
    }

    // A folder that does not exist: a clear message, nothing left behind.
    Set("PDF-mappe", Path("finnes-ikke"));
    Engine().SetPrintTitle(QStringLiteral("F7"));
    EXPECT_EQ(PrintOn(PdfChoice()), PrintResult::Failed);
    ASSERT_EQ(prompter_->messageHeads().size(), 1u);
    EXPECT_EQ(prompter_->messageHeads()[0],
              "FEIL: Kan ikke skrive PDF-filen " + Path("finnes-ikke/F7.PDF"));
    EXPECT_FALSE(QFile::exists(Path("finnes-ikke/F7.PDF")));

    // A folder that cannot be written keeps its old file whole.
    prompter_->ClearEvents();
    Set("PDF-mappe", Path("pdf"));
    QFile old(Path("pdf/F8.PDF"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("gammel");
    old.close();
    // Owner may read and enter but not write. Root ignores this, so the check below only runs
    // where the folder really refuses writes.
    QFile::setPermissions(Path("pdf"), QFile::ReadOwner | QFile::ExeOwner);
    Engine().SetPrintTitle(QStringLiteral("F8"));
    const bool canStillWrite = QFileInfo(Path("pdf")).isWritable();  // root writes anyway
    const PrintResult result = PrintOn(PdfChoice());
    // Write access is restored before any assertion can stop the test, so the temporary home can
    // still be removed.
    QFile::setPermissions(Path("pdf"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!canStillWrite) {
        EXPECT_EQ(result, PrintResult::Failed);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "gammel");
    }

    // No folder set up at all.
    prompter_->ClearEvents();
    Set("PDF-mappe", QString());
    EXPECT_EQ(PrintOn(PdfChoice()), PrintResult::Failed);
    EXPECT_EQ(prompter_->messageHeads(), std::vector<QString>{"FEIL: PDF-mappe er ikke satt opp."});
}

TEST_F(PrintRunTest, PrintDocumentAsksThePrinterDialogUnlessPrintingDirectly) {
    RecordingPrinters::Log log;
    SetPrinterSystem(std::make_unique<RecordingPrinters>(log, false));
    // The program's own "PDF" printer always follows the system's names.
    EXPECT_EQ(PrinterNames(), (QStringList{"Kontor", "Kvittering", "PDF"}));

    // Cancelled: nothing printed, the one-shot landscape used up.
    Engine().SetForceLandscape(true);
    Engine().SetPrintTitle(QStringLiteral("O5"));
    // A cancelled dialog still uses up the one-shot forced landscape, as the next check shows.
    EXPECT_EQ(PrintDocument(), PrintResult::Cancelled);
    EXPECT_EQ(log.dialogs, 1);
    EXPECT_TRUE(log.opened.empty());
    EXPECT_FALSE(Engine().ForceLandscape());

    // Directly, on the printer of "Skriver_Index", in landscape when forced.
    Set("Skriver_VisDialog", QStringLiteral("1"));
    Set("Skriver_Index", QStringLiteral("1"));
    Engine().SetForceLandscape(true);
    Engine().SetPrintTitle(QStringLiteral("O5"));
    EXPECT_EQ(PrintDocument(), PrintResult::Printed);
    EXPECT_EQ(log.dialogs, 1);
    ASSERT_EQ(log.opened.size(), 1u);
    EXPECT_EQ(log.opened[0].name, "Kvittering");
    EXPECT_TRUE(log.opened[0].landscape);
    EXPECT_EQ(log.pages, 2u);
    EXPECT_EQ(log.title, "O5");

    // The receipt printer by its name, never through the dialog.
    Set("Skriver_VisDialog", QStringLiteral("0"));
    // The small printer is opened by its configured name, even though it is not in Names(), and
    // with "Skriver_VisDialog" at 0 the dialog still stays shut.
    Set("SmallPrinterName", QStringLiteral("Bong 80"));
    Engine().SetSmallPrinter(true);
    EXPECT_EQ(PrintDocument(), PrintResult::Printed);
    EXPECT_EQ(log.dialogs, 1);
    EXPECT_EQ(log.opened.back().name, "Bong 80");

    // "PDF" in the printer list is the program's own.
    Engine().SetSmallPrinter(false);
    Set("Skriver_VisDialog", QStringLiteral("1"));
    // Index 2 is "PDF", which writes the file itself and never calls Open, so opened stays at two.
    Set("Skriver_Index", QStringLiteral("2"));
    Engine().SetPrintTitle(QStringLiteral("O6"));
    EXPECT_EQ(PrintDocument(), PrintResult::Printed);
    EXPECT_TRUE(QFile::exists(Path("pdf/O6.PDF")));
    EXPECT_EQ(log.opened.size(), 2u);
}

}  // namespace
