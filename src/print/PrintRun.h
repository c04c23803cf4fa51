#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "frame/Result.h"
#include "print/PageItem.h"

namespace print {

// The program's own printer: printing on it writes "<PDF-mappe>/<PrintTitle>.PDF".
inline const QString kPdfPrinter = QStringLiteral("PDF");

// The printer a run goes to, as the printer dialog left it.
struct PrinterChoice {
    QString name;  // a system printer's name, or kPdfPrinter
    bool landscape = false;
    int copies = 1;
    QString pdfFile;  // for kPdfPrinter: the file; empty gives PdfPrintPath(PrintTitle)
};

// Where a print run's pages go: its page in pixels and resolution, and the painting.
class PrintTarget {
  public:
    virtual ~PrintTarget() = default;
    virtual QSize PagePx() const = 0;
    virtual double Dpi() const = 0;
    // Paints the pages as one job titled `title`. A device that cannot be painted on returns
    // the failure; nothing is printed then.
    virtual frame::Status Output(const std::vector<RecordedPage>& pages, const QString& title) = 0;
};

// The system's printers (CUPS through Qt), installed by the windows' library. Without it only
// the program's own "PDF" printer exists and no printer dialog is shown.
class PrinterSystem {
  public:
    virtual ~PrinterSystem() = default;
    virtual QStringList Names() const = 0;
    // The system's default printer; empty when none.
    virtual QString DefaultName() const = 0;
    // The printer dialog on `choice`: false when cancelled.
    virtual bool Dialog(PrinterChoice& choice) = 0;
    // A target for a system printer in `choice`; nullptr when it cannot be opened.
    virtual std::unique_ptr<PrintTarget> Open(const PrinterChoice& choice) = 0;
};
void SetPrinterSystem(std::unique_ptr<PrinterSystem> system);
PrinterSystem* InstalledPrinterSystem();

// The printer list: the system's printers, then "PDF" unless one of them has that name.
QStringList PrinterNames();
// The printer the next print goes to: the last one chosen in this run of the program, else
// "Skriver_Index" in the printer list (-1 or missing: the system's default printer, or "PDF"
// when there is none).
QString CurrentPrinter();
void SetCurrentPrinter(const QString& name);

// The file the "PDF" printer writes for a title: the "PDF-mappe" folder + the title + ".PDF".
// Characters a file name cannot hold ("/", ":", "\", and the like) become "_".
QString PdfPrintPath(const QString& title);

enum class PrintResult { Printed, Cancelled, Failed };

// One print run of the engine's Layout: orientation from "RotatedView" or ForceLandscape
// (cleared), the receipt printer by "SmallPrinterName" in receipt-printer mode, the printer
// dialog unless "Skriver_VisDialog" is 1 or in receipt-printer mode (cancelling prints nothing),
// the run on the printer's page, and the pages painted as one job titled PrintTitle. PrintTitle
// is cleared afterwards. Failures have been shown ("FEIL").
PrintResult PrintDocument();
// The same run on a chosen printer, without a dialog.
PrintResult PrintOn(const PrinterChoice& choice);

// Shows the preview window ("PrintForm") on the engine's Layout.
void ShowPreview();

}  // namespace print
