#pragma once

#include "frame/Subscription.h"

namespace data {
class DataModule;
}

namespace projects {

// The project and subproject tables' rules and the project list's filter state.
class ProjectRules {
  public:
    explicit ProjectRules(data::DataModule& dataModule);
    ~ProjectRules();
    ProjectRules(const ProjectRules&) = delete;
    ProjectRules& operator=(const ProjectRules&) = delete;

  private:
    data::DataModule& dm_;
    frame::Subscriptions subscriptions_;
};

}  // namespace projects
