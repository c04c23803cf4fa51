// Print runs: the printer list, the printer dialog, and one run of the layout on a printer.
#include "print/PrintRun.h"

#include <QDir>
#include <QRegularExpression>

#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/WindowRegistry.h"
#include "print/PdfOutput.h"
#include "print/PrintEngine.h"

using namespace frame;

namespace print {

namespace {
std::unique_ptr<PrinterSystem>& SystemSlot() {
    // One slot for the whole program. SetPrinterSystem replaces it.
    static std::unique_ptr<PrinterSystem> system;
    return system;
}
// The printer chosen last in this run of the program; empty until one is.
QString& ChosenPrinter() {
    static QString name;
    return name;
}

ConfigStore& Config() { return Ctx().config(); }

// Ends a run: the title is used up and the canvas is the preview's again.
void EndRun() { Engine().SetPrintTitle(QString()); }
}  // namespace

void SetPrinterSystem(std::unique_ptr<PrinterSystem> system) {
    SystemSlot() = std::move(system);
    // A printer chosen under the old system is forgotten, so its name cannot carry over to the new
    // one.
    ChosenPrinter().clear();
}

PrinterSystem* InstalledPrinterSystem() { return SystemSlot().get(); }

QStringList PrinterNames() {
    QStringList names;
    if (PrinterSystem* system = InstalledPrinterSystem()) names = system->Names();
    // PDF goes last, and is never listed twice.
    if (!names.contains(kPdfPrinter)) names << kPdfPrinter;
    return names;
}

QString CurrentPrinter() {
    if (!ChosenPrinter().isEmpty()) return ChosenPrinter();
    const QStringList names = PrinterNames();
    const QString stored = Config().ReadIniString(QStringLiteral("Skriver_Index"));
    bool numeric = false;
    const int index = stored.toInt(&numeric);
    // For example, a stored "2" with the names [A, B, PDF] gives PDF. A value that is not a
    // number, or is out of range, falls through to the system's default.
    if (numeric && index >= 0 && index < names.size()) return names[index];
    PrinterSystem* system = InstalledPrinterSystem();
    const QString fallback = system ? system->DefaultName() : QString();
    return fallback.isEmpty() ? kPdfPrinter : fallback;
}

void SetCurrentPrinter(const QString& name) { ChosenPrinter() = name; }

QString PdfPrintPath(const QString& title) {
    QString folder = Config().ReadIniString(QStringLiteral("PDF-mappe"));
    if (folder.isEmpty()) return QString();
    // Adds a separator when the folder name does not already end in one.
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QDir::separator()))
        folder += QLatin1Char('/');
    static const QRegularExpression unsafe(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f])"));
    QString name = title.trimmed();
    // For example, the title " Faktura 12/3 " becomes "Faktura 12_3.PDF" in that folder.
    name.replace(unsafe, QStringLiteral("_"));
    // A name that is empty, or would only point at a folder, falls back to "utskrift".
    if (name.isEmpty() || name == u"." || name == u"..") name = QStringLiteral("utskrift");
    return folder + name + QStringLiteral(".PDF");
}

PrintResult PrintDocument() {
    PrintEngine& engine = Engine();
    PrinterChoice choice;
    choice.name = CurrentPrinter();
    choice.landscape =
        Config().ReadIniBool(QStringLiteral("RotatedView")) || engine.ForceLandscape();
    // ForceLandscape is read once and cleared, so it applies to this print only.
    engine.SetForceLandscape(false);
    if (engine.SmallPrinter()) {
        const QString receiptPrinter = Config().ReadIniString(QStringLiteral("SmallPrinterName"));
        if (!receiptPrinter.isEmpty()) choice.name = receiptPrinter;
    }
    const bool direct =
        Config().ReadIniInteger(QStringLiteral("Skriver_VisDialog")) == 1 || engine.SmallPrinter();
    PrinterSystem* system = InstalledPrinterSystem();
    if (!direct && system) {
        if (!system->Dialog(choice)) {
            EndRun();
            return PrintResult::Cancelled;
        }
        // The receipt printer picked in receipt-printer mode is not kept as the next print's
        // printer.
        if (!engine.SmallPrinter()) SetCurrentPrinter(choice.name);
    }
    return PrintOn(choice);
}

PrintResult PrintOn(const PrinterChoice& choice) {
    PrintEngine& engine = Engine();
    // Read before the run, because EndRun clears the title.
    const QString title = engine.PrintTitle();
    // Set before Run, so the layout is laid out on the turned page.
    engine.SetRotated(choice.landscape);
    std::unique_ptr<PrintTarget> target;
    if (choice.name == kPdfPrinter) {
        // A file given in the choice overrides the one built from the title and "PDF-mappe".
        const QString file = choice.pdfFile.isEmpty() ? PdfPrintPath(title) : choice.pdfFile;
        if (file.isEmpty()) {
            ReportError(QStringLiteral("PDF-mappe er ikke satt opp."));
            EndRun();
            return PrintResult::Failed;
        }
        target = OpenPdfTarget(file, choice.landscape);
    } else if (PrinterSystem* system = InstalledPrinterSystem()) {
        target = system->Open(choice);
    }
    // This is also reached for a system printer name when no printer system is installed.
    if (!target) {
        ReportError(QStringLiteral("Kan ikke opprette nytt printcanvas"));
        EndRun();
        return PrintResult::Failed;
    }
    // The pages are recorded at the target's own page size and resolution.
    const auto& pages = engine.Run(CanvasSpec{target->PagePx(), target->Dpi(), true});
    const Status written = target->Output(pages, title);
    // The title is cleared whether or not the output succeeded.
    EndRun();
    if (!written) {
        ReportError(written.error());
        return PrintResult::Failed;
    }
    Ctx().log().WriteLog(QStringLiteral("Skrev ut %1 på %2").arg(title, choice.name));
    return PrintResult::Printed;
}

void ShowPreview() { ShowWindow(QStringLiteral("PrintForm")); }

}  // namespace print
