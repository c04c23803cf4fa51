#pragma once

class QWidget;

namespace data {

class DataModule;

// How a subsystem (companies and contacts, products, later the sales documents ...) joins
// the program. The program makes its modules in dependency order, a subsystem after the
// ones whose rules it uses; it installs every module's rules on the data module, then
// makes every module's windows. At the end the windows go first, newest module first, then
// the rules in the same order, so no window outlives the rules it works through.
class SubsystemModule {
  public:
    virtual ~SubsystemModule() = default;

    // The subsystem's rules and program-wide state on the data module; they stay until
    // RemoveRules.
    virtual void InstallRules(DataModule& dataModule) = 0;
    virtual void RemoveRules() = 0;
    // The subsystem's windows, made once as children of the main window (which may be
    // null in tests); each registers itself by name. DestroyWindows removes them.
    virtual void MakeWindows(QWidget* mainWindow) { (void)mainWindow; }
    virtual void DestroyWindows() {}
};

}  // namespace data
