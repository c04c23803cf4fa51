#pragma once

#include <QStringList>
#include <memory>

#include "print/PrintRun.h"

namespace print_ui {

// The system's printers through Qt: CUPS queues by name, Qt's printer dialog (whose "print
// to file" is the program's "PDF" printer), and a QPrinter as the print target.
class QtPrinterSystem : public print::PrinterSystem {
  public:
    QStringList Names() const override;
    QString DefaultName() const override;
    bool Dialog(print::PrinterChoice& choice) override;
    std::unique_ptr<print::PrintTarget> Open(const print::PrinterChoice& choice) override;
};

}  // namespace print_ui
