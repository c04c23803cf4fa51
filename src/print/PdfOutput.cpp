/*
 * Implements PrintTarget for a PDF file. PagePx and Dpi give the run an A4 page at kPdfDpi, so the
 * pages are recorded in the PDF's own pixels. Output then replays those pages through PaintPage
 * onto a QPdfWriter that writes into a QSaveFile, so the file on disk changes only when commit
 * succeeds.
 */
#include "print/PdfOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "print/PagePainter.h"

using namespace frame;

namespace print {

namespace {
class PdfTarget : public PrintTarget {
  public:
    PdfTarget(QString file, bool landscape) : file_(std::move(file)), landscape_(landscape) {}

    QSize PagePx() const override {
        // A4 at kPdfDpi, with width and height swapped for landscape.
        const QSize portrait = QPageSize(QPageSize::A4).sizePixels(kPdfDpi);
        return landscape_ ? portrait.transposed() : portrait;
    }
    double Dpi() const override { return kPdfDpi; }

    Status Output(const std::vector<RecordedPage>& pages, const QString& title) override {
        const QString what = QStringLiteral("Kan ikke skrive PDF-filen ") + file_;
        const QFileInfo folder(QFileInfo(file_).absolutePath());
        // The folder is checked first, so a missing one gets its own message rather than the save
        // file's error.
        if (!folder.isDir())
            return Error{QStringLiteral("Mappen finnes ikke: ") + folder.filePath(), 0, what};
        // Written beside its place; the old file is replaced only by a complete one.
        QSaveFile out(file_);
        if (!out.open(QIODevice::WriteOnly)) return Error{out.errorString(), 0, what};
        QPdfWriter writer(&out);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setResolution(kPdfDpi);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(landscape_ ? QPageLayout::Landscape : QPageLayout::Portrait);
        // With no margins, pixel (0, 0) of a recorded page is the paper's corner, matching PagePx.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Varlokken SQL 6"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            // cancelWriting throws away the partial output, so an existing file stays as it was.
            out.cancelWriting();
            return Error{QStringLiteral("Kan ikke opprette nytt printcanvas"), 0, what};
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // The writer starts with one page; a new one is added before each further page.
            if (i > 0) writer.newPage();
            PaintPage(painter, pages[i]);
        }
        painter.end();
        // commit replaces the old file only now; any return before this leaves it untouched.
        if (!out.commit()) return Error{out.errorString(), 0, what};
        return {};
    }

  private:
    QString file_;
    bool landscape_;
};
}  // namespace

std::unique_ptr<PrintTarget> OpenPdfTarget(const QString& file, bool landscape) {
    return std::make_unique<PdfTarget>(file, landscape);
}

}  // namespace print
