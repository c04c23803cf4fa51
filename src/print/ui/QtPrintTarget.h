#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "print/PrintRun.h"

class QPrinter;

namespace print_ui {

// A system printer as a print target: the whole A4 sheet in the chosen orientation, at the
// printer's resolution, the recorded pages painted one sheet each as one job.
class QtPrintTarget : public print::PrintTarget {
  public:
    explicit QtPrintTarget(const print::PrinterChoice& choice);
    ~QtPrintTarget() override;

    // False when the printer cannot be printed on.
    bool Valid() const;
    QSize PagePx() const override;
    double Dpi() const override;
    frame::Status Output(const std::vector<print::RecordedPage>& pages,
                         const QString& title) override;

  private:
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace print_ui
