#pragma once

#include <QString>

namespace frame {
class ConfigStore;
}

namespace tools {

// The browser keys of the per-user ini (section "STANDARD").
struct BrowserSettings {
    QString homePage;        // "NettleserHjemmeside"
    QString webPortal;       // "VarlokkenWEB"
    bool ownWindow = false;  // "StandardNettleser": addresses open in the program's window
};

// Read and written with the per-user ini switched in; the current section is kept.
BrowserSettings ReadBrowserSettings(frame::ConfigStore& config);
void WriteBrowserSettings(frame::ConfigStore& config, const BrowserSettings& settings);
// "StandardNettleser" of the logged-on user.
bool UsesOwnBrowser(frame::ConfigStore& config);

// The home page when the user has none and gives none.
inline const QString kDefaultHomePage = QStringLiteral("https://www.varlokken.no/");

}  // namespace tools
