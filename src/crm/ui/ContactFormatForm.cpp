// The contact list's formatting window.
#include "crm/ui/ContactFormatForm.h"

using namespace frame;
using namespace crm;

namespace crm_ui {

// Registered by name so that the contact list's "Formatér kontakter" command can open it through
// ShowWindow.
ContactFormatForm::ContactFormatForm(QWidget* parent)
    : FormatWindowBase(QStringLiteral("ContactFormatForm"),
                       QStringLiteral("Formatering av kontaktinformasjon"), false, parent) {
    RegisterByName();
}

Result<RunSummary> ContactFormatForm::RunFormat(const FormatOptions& options,
                                                const RunProgress& progress) {
    // FormatContacts does the formatting, taking the base window's options and progress, and its
    // summary or error is returned unchanged.
    return FormatContacts(options, progress);
}

}  // namespace crm_ui
