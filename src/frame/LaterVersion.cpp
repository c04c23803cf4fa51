/*
 * Shows one fixed message for commands whose window is not yet available.
 */
#include "frame/LaterVersion.h"

#include "frame/Prompter.h"

namespace frame {

void ShowLaterVersion() {
    ShowMessage(QStringLiteral("Varlokken 6"), QStringLiteral("Kommer i en senere versjon"));
}

}  // namespace frame
