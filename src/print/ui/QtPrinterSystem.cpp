#include "print/ui/QtPrinterSystem.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "print/PrintEngine.h"
#include "print/ui/QtPrintTarget.h"

using namespace print;

namespace print_ui {

QStringList QtPrinterSystem::Names() const { return QPrinterInfo::availablePrinterNames(); }

QString QtPrinterSystem::DefaultName() const { return QPrinterInfo::defaultPrinterName(); }

bool QtPrinterSystem::Dialog(PrinterChoice& choice) {
    QPrinter printer(QPrinter::HighResolution);
    const bool pdf = choice.name == kPdfPrinter;
    // The program's own PDF printer is Qt's "print to file", showing the file it writes.
    // Making the dialog takes the file name from the QPrinter but selects a system printer on
    // it; showing the dialog selects "print to file" when the QPrinter writes a PDF.
    if (pdf)
        printer.setOutputFileName(choice.pdfFile.isEmpty() ? PdfPrintPath(Engine().PrintTitle())
                                                           : choice.pdfFile);
    else
        printer.setPrinterName(choice.name);
    printer.setPageOrientation(choice.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(choice.copies);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    if (pdf) printer.setOutputFormat(QPrinter::PdfFormat);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty()) {
        choice.name = kPdfPrinter;
        choice.pdfFile = printer.outputFileName();
    } else {
        choice.name = printer.printerName();
        choice.pdfFile.clear();
    }
    choice.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    choice.copies = printer.copyCount();
    return true;
}

// Qt would print on the default printer when it does not know the name.
std::unique_ptr<PrintTarget> QtPrinterSystem::Open(const PrinterChoice& choice) {
    if (!Names().contains(choice.name)) return nullptr;
    auto target = std::make_unique<QtPrintTarget>(choice);
    if (!target->Valid()) return nullptr;
    return target;
}

}  // namespace print_ui
