/*
 * Wraps a QPrinter set up from a printer choice and paints recorded pages onto it as one print
 * job. A painter that cannot start on the printer is reported as an error with number 0.
 */
#include "print/ui/QtPrintTarget.h"

#include <QPainter>
#include <QPrinter>

#include "print/PagePainter.h"

using namespace frame;
using namespace print;

namespace print_ui {

QtPrintTarget::QtPrintTarget(const PrinterChoice& choice)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setPrinterName(choice.name);
    // Full page makes the painter's origin, and the size that PagePx gives, cover the whole sheet
    // rather than only the printable area.
    printer_->setFullPage(true);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageOrientation(choice.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A count below 1, e.g. 0, prints one copy.
    printer_->setCopyCount(choice.copies < 1 ? 1 : choice.copies);
}

QtPrintTarget::~QtPrintTarget() = default;

bool QtPrintTarget::Valid() const {
    // A QPrinter set to write a PDF does not count as valid here.
    return printer_->outputFormat() == QPrinter::NativeFormat && printer_->isValid();
}

QSize QtPrintTarget::PagePx() const { return QSize(printer_->width(), printer_->height()); }

double QtPrintTarget::Dpi() const { return printer_->resolution(); }

Status QtPrintTarget::Output(const std::vector<RecordedPage>& pages, const QString& title) {
    printer_->setDocName(title);
    QPainter painter;
    if (!painter.begin(printer_.get()))
        return Error{QStringLiteral("Kan ikke opprette nytt printcanvas"), 0, QString()};
    for (size_t i = 0; i < pages.size(); ++i) {
        // A new sheet comes before every page except the first, so the job has no blank sheet at
        // its start or end.
        if (i > 0) printer_->newPage();
        PaintPage(painter, pages[i]);
    }
    painter.end();
    return {};
}

}  // namespace print_ui
