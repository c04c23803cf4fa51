/*
 * Reads and writes the browser keys of the per-user ini. A scoped helper opens the user ini and
 * selects its standard section when it is made, then restores the section and closes the ini when
 * it goes out of scope. Each read or write therefore runs with that ini switched in, and the
 * caller's section comes back even on an early return.
 */
#include "tools/BrowserSettings.h"

#include "frame/ConfigStore.h"

using namespace frame;

namespace tools {

namespace {
// The per-user ini's "STANDARD" section for the life of the object.
class UserStandardSection {
  public:
    explicit UserStandardSection(ConfigStore& config) : config_(config) {
        config_.OpenUserIni();
        config_.SelectSection(ConfigStore::StandardSection);
    }
    // Undoes the constructor in reverse order.
    ~UserStandardSection() {
        config_.RestoreSection();
        config_.CloseUserIni();
    }
    UserStandardSection(const UserStandardSection&) = delete;
    UserStandardSection& operator=(const UserStandardSection&) = delete;

  private:
    ConfigStore& config_;
};
}  // namespace

BrowserSettings ReadBrowserSettings(ConfigStore& config) {
    UserStandardSection user(config);
    BrowserSettings s;
    s.homePage = config.ReadIniString(QStringLiteral("NettleserHjemmeside"));
    s.webPortal = config.ReadIniString(QStringLiteral("VarlokkenWEB"));
    s.ownWindow = config.ReadIniBool(QStringLiteral("StandardNettleser"));
    return s;
}

void WriteBrowserSettings(ConfigStore& config, const BrowserSettings& settings) {
    UserStandardSection user(config);
    config.WriteIniString(QStringLiteral("NettleserHjemmeside"), settings.homePage);
    config.WriteIniString(QStringLiteral("VarlokkenWEB"), settings.webPortal);
    config.WriteIniBool(QStringLiteral("StandardNettleser"), settings.ownWindow);
}

// Reads all three keys to return one of them.
bool UsesOwnBrowser(ConfigStore& config) { return ReadBrowserSettings(config).ownWindow; }

}  // namespace tools
