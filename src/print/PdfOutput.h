#pragma once

#include <QString>
#include <memory>

#include "print/PrintRun.h"

namespace print {

// The resolution the program's PDFs are drawn at.
inline constexpr int kPdfDpi = 600;

// A PDF file as a print target: A4 in the run's orientation, PDF/A-1b with embedded fonts and
// real text, titled after the job. The file is written beside its place and replaces an old
// one only when complete; a folder that does not exist or cannot be written is a failure.
std::unique_ptr<PrintTarget> OpenPdfTarget(const QString& file, bool landscape);

}  // namespace print
