#pragma once

#include <QString>

#include "frame/Result.h"

namespace frame {

// The one way a failure reaches the user: logged ("FEIL: <message>") and shown through the
// Prompter with the caption "FEIL".
void ReportError(const Error& error);
// A failure that is the program's own (no server behind it): the text alone.
void ReportError(const QString& text);
// Only shows the message ("FEIL"), for a caller that logged the failure in more detail.
void ShowError(const Error& error);
void ShowError(const QString& text);

// Reports the failure of `status`, if any; true on success:
//     if (!OkOrReport(table.Refresh())) return;
bool OkOrReport(const Status& status);

// The caption of every error message box.
QString ErrorCaption();

// For a path that cannot happen: logs "FEIL: cannot happen: <condition> (<file>:<line>)"
// and gives false, so that the caller recovers (returns, skips); never aborts.
bool SoftAssertFailed(const char* condition, const char* file, int line);

// True when `cond` holds; otherwise logs it as above and is false:
//     if (!VL_SOFT_ASSERT(row >= 0)) return;
#define VL_SOFT_ASSERT(cond) ((cond) ? true : SoftAssertFailed(#cond, __FILE__, __LINE__))

}  // namespace frame
