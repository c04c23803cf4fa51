#include "tools/ui/ToolsSubsystem.h"

#include "tools/NewsRules.h"
#include "tools/ui/BannerDataForm.h"
#include "tools/ui/BannerListForm.h"
#include "tools/ui/KalkulatorForm.h"
#include "tools/ui/NewsDataForm.h"
#include "tools/ui/NewsListForm.h"

using namespace data;
using namespace tools;

namespace tools_ui {

ToolsSubsystem::ToolsSubsystem() = default;

ToolsSubsystem::~ToolsSubsystem() {
    DestroyWindows();
    RemoveRules();
}

void ToolsSubsystem::InstallRules(DataModule& dataModule) {
    newsRules_ = std::make_unique<NewsRules>(dataModule);
}

void ToolsSubsystem::RemoveRules() { newsRules_.reset(); }

// The record windows after their lists, so that they go first.
void ToolsSubsystem::MakeWindows(QWidget* mainWindow) {
    windows_.push_back(std::make_unique<NewsListForm>(mainWindow));
    windows_.push_back(std::make_unique<BannerListForm>(mainWindow));
    windows_.push_back(std::make_unique<NewsDataForm>(mainWindow));
    windows_.push_back(std::make_unique<BannerDataForm>(mainWindow));
    windows_.push_back(std::make_unique<KalkulatorForm>(mainWindow));
}

// Newest first, so a window never outlives one it was made after.
void ToolsSubsystem::DestroyWindows() {
    while (!windows_.empty()) windows_.pop_back();
}

}  // namespace tools_ui
