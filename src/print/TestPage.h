#pragma once

namespace print {

// The engine's own test page ("Test utskrift"), its layout at start.
void TestPageLayout();

}  // namespace print
