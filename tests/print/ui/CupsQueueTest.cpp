// Printing through a real CUPS queue: the test run's private server with a cups-pdf queue,
// whose PDF is read back.
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "LogLines.h"
#include "PreviewFixture.h"
#include "WindowTestSupport.h"
#include "print/PrintRun.h"
#include "print/ui/QtPrinterSystem.h"

using namespace print_ui;

namespace {

// The server's socket, its PDF queue and the folder the queue writes to, from the env file
// the test scripts write.
struct TestCups {
    QString server, queue, out;

    static TestCups Read() {
        TestCups cups;
        QFile env(QStringLiteral(VARLOKKEN_TESTCUPS_ENV));
        if (!env.open(QIODevice::ReadOnly)) return cups;
        for (const QByteArray& line : env.readAll().split('\n')) {
            const QString text = QString::fromUtf8(line);
            const QString value = text.section(u'=', 1);
            if (text.startsWith(u"VARLOKKEN_TEST_CUPS_SERVER=")) cups.server = value;
            if (text.startsWith(u"VARLOKKEN_TEST_CUPS_QUEUE=")) cups.queue = value;
            if (text.startsWith(u"VARLOKKEN_TEST_CUPS_OUT=")) cups.out = value;
        }
        return cups;
    }
};

class CupsQueueTest : public PreviewFixture {
  protected:
    ~CupsQueueTest() override { SetPrinterSystem(nullptr); }

    // The text of the first PDF in `folder` newer than `since` that holds `text`, waiting for
    // it at most `seconds`; empty when none came.
    static QString WaitForPdf(const QString& folder, const QDateTime& since, const QString& text,
                              int seconds) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < seconds * 1000) {
            const QFileInfoList files =
                QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
            for (const QFileInfo& file : files) {
                if (file.lastModified() < since) continue;
                const QString found = PdfText(file.absoluteFilePath());
                if (found.contains(text)) return found;
            }
            QThread::msleep(250);
        }
        return QString();
    }
};

TEST_F(CupsQueueTest, ADocumentPrintedOnTheQueueComesOutAsPdfWithItsText) {
    const TestCups cups = TestCups::Read();
    if (cups.server.isEmpty()) GTEST_SKIP() << "the test CUPS server did not start";
    if (cups.queue.isEmpty())
        GTEST_SKIP() << "the test CUPS server has no cups-pdf queue (root only)";
    ASSERT_TRUE(HavePdfText());
    // Before Qt asks CUPS anything: the private server, not the system's.
    qputenv("CUPS_SERVER", cups.server.toUtf8());
    SetPrinterSystem(std::make_unique<QtPrinterSystem>());
    EXPECT_TRUE(PrinterNames().contains(cups.queue)) << PrinterNames().join(u',').toStdString();

    Engine().SetLayout([] {
        Engine().SetPrintFont(QStringLiteral("Liberation Sans"), 20);
        Engine().PrintLine(QStringLiteral("Testutskrift 4711"));
        Engine().DrawLine(0, 0, 150, 0);
        Engine().SetPrintFontSize(10);
        Engine().NextLine();
        Engine().PrintLine(QStringLiteral("Blåbærsyltetøy på side én"));
        Engine().NewPage();
        Engine().PrintLine(QStringLiteral("Side to"));
    });
    Engine().SetPrintTitle(QStringLiteral("Testutskrift 4711"));
    const QDateTime started = QDateTime::currentDateTime().addSecs(-2);
    PrinterChoice choice;
    choice.name = cups.queue;
    ASSERT_EQ(PrintOn(choice), PrintResult::Printed);

    const QString text = WaitForPdf(cups.out, started, QStringLiteral("Testutskrift 4711"), 30);
    ASSERT_FALSE(text.isEmpty()) << "no PDF with the title in " << cups.out.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Blåbærsyltetøy på side én"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Side to"))) << text.toStdString();
    EXPECT_EQ(text.count(u'\f'), 2) << "two pages";
}

TEST_F(CupsQueueTest, APrinterTheSystemDoesNotHaveIsAFailureShown) {
    const TestCups cups = TestCups::Read();
    if (!cups.server.isEmpty()) qputenv("CUPS_SERVER", cups.server.toUtf8());
    SetPrinterSystem(std::make_unique<QtPrinterSystem>());
    Engine().SetLayout([] { Engine().PrintLine(QStringLiteral("Ingen")); });
    PrinterChoice choice;
    choice.name = QStringLiteral("Finnes ikke");
    EXPECT_EQ(InstalledPrinterSystem()->Open(choice), nullptr);
    EXPECT_EQ(PrintOn(choice), PrintResult::Failed);
    ASSERT_EQ(prompter_->messages().size(), 1u);
    EXPECT_EQ(prompter_->messages()[0], "FEIL: Kan ikke opprette nytt printcanvas");
    // Shown through the one error path, so the log has it too.
    EXPECT_TRUE(testsupport::LogMentionsOf(ctx_.log(), "FEIL: Kan ikke opprette nytt printcanvas"));
}

// The printer dialog, accepted as it opens, gives back the printer it was preset with: the
// program's "PDF" printer as Qt's print to file, a queue with its orientation and copies.
TEST_F(CupsQueueTest, ThePrinterDialogKeepsTheChoiceItWasGiven) {
    const TestCups cups = TestCups::Read();
    if (cups.queue.isEmpty()) GTEST_SKIP() << "the test CUPS server has no cups-pdf queue";
    qputenv("CUPS_SERVER", cups.server.toUtf8());
    Set("PDF-mappe", Path("pdf"));
    Engine().SetPrintTitle(QStringLiteral("Ordre 12"));
    QtPrinterSystem printers;
    struct Case {
        PrinterChoice given;
        PrinterChoice expected;
    };
    const QString pdf = Path("pdf/Ordre 12.PDF");
    const std::vector<Case> cases = {
        {{kPdfPrinter, false, 1, QString()}, {kPdfPrinter, false, 1, pdf}},
        {{cups.queue, true, 2, QString()}, {cups.queue, true, 2, QString()}},
    };
    for (const Case& c : cases) {
        PrinterChoice choice = c.given;
        testsupport::WhenModalShown(
            [](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
        ASSERT_TRUE(printers.Dialog(choice)) << c.given.name.toStdString();
        EXPECT_EQ(choice.name, c.expected.name);
        EXPECT_EQ(choice.pdfFile, c.expected.pdfFile);
        EXPECT_EQ(choice.landscape, c.expected.landscape) << c.given.name.toStdString();
        EXPECT_EQ(choice.copies, c.expected.copies) << c.given.name.toStdString();
    }
}

}  // namespace
