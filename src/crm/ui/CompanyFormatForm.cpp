// The company list's formatting window.
#include "crm/ui/CompanyFormatForm.h"

using namespace frame;
using namespace crm;

namespace crm_ui {

// Plugs the shared formatting window into the company rules. The base window builds the window and
// drives the run, and RunFormat passes each run's options and progress to FormatCompanies and
// returns its summary.
CompanyFormatForm::CompanyFormatForm(QWidget* parent)
    : FormatWindowBase(QStringLiteral("CompanyFormatForm"),
                       QStringLiteral("Formater av firmainformasjon"), true, parent) {
    RegisterByName();
}

Result<RunSummary> CompanyFormatForm::RunFormat(const FormatOptions& options,
                                                const RunProgress& progress) {
    return FormatCompanies(options, progress);
}

}  // namespace crm_ui
