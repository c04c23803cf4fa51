#pragma once

namespace frame {

// Commands whose window comes with a later version say so.
void ShowLaterVersion();

}  // namespace frame
