#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "tools/IniEditing.h"
#include "ui/WindowBase.h"

class QCheckBox;
class QLabel;
class QTabWidget;
class QWidget;

namespace tools_ui {

// "Systeminformasjon": what a support person needs to know about the installation: the
// build, where the ini files, the log and the data lie (one click away), the machine's memory
// and system, the components' versions and the print engine's test page. Made for each
// opening and shown modally.
class SystemInfoForm : public ui::WindowBase<QDialog> {
    Q_OBJECT
  public:
    explicit SystemInfoForm(QWidget* parent = nullptr);

    QTabWidget* Tabs() const { return tabs_; }
    // A clickable item by its name ("Inifil", "Brukerinifil", "Loggfil", "Datamappe",
    // "Programdata", "Midlertidige filer", "Systemområde", "Hosts", "Tavlepunkt", "Versjon",
    // "Databaseversjon", "Strekkode", "Rapportgenerator").
    QLabel* Item(const QString& name) const;
    // Does what a click on the item does.
    void Click(const QString& name);
    // A double click on the product title: the switches' panel becomes usable.
    void EnableSwitches();
    QWidget* SwitchPanel() const { return switchPanel_; }
    const std::vector<QCheckBox*>& Switches() const { return switches_; }
    QLabel* TitleLabel() const { return title_; }
    QLabel* Picture() const { return picture_; }
    // The "Utskrift" and "forhåndsvisning" of the test page.
    void PrintTestPage();
    void PreviewTestPage();

  protected:
    bool event(QEvent* event) override;

  private:
    QWidget* ProgramPage();
    QWidget* FilesPage();
    QWidget* SystemPage();
    QWidget* CompanionPage();
    QWidget* ProductPage();
    QWidget* SwitchesPage();
    QWidget* ReportPage();
    // A label that does `command` when clicked, registered under `name`.
    QLabel* Clickable(const QString& name, const QString& text, std::function<void()> command);

    tools::IniEditing iniEditing_;
    QTabWidget* tabs_;
    QLabel* title_ = nullptr;
    QLabel* picture_ = nullptr;
    QWidget* switchPanel_ = nullptr;
    std::vector<QCheckBox*> switches_;
    std::vector<std::pair<QString, std::function<void()>>> commands_;
};

}  // namespace tools_ui
