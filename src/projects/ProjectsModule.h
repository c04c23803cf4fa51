#pragma once

#include <memory>

namespace data {
class DataModule;
}

namespace projects {

class CalendarRules;
class TimeRules;
class ProjectRules;

// Projects, calendar and time: their program-wide state and the rules they add to the data
// module's calendar, project and subproject tables, each part in its own rules object. The
// program makes one after the company rules; every test makes a fresh one. Creating it makes
// it the current one (ProjectsModule::Current(), Projects()); the previous one is current
// again when it goes away.
class ProjectsModule {
  public:
    explicit ProjectsModule(data::DataModule& dataModule);
    ProjectsModule();  // on the current data module
    ~ProjectsModule();
    ProjectsModule(const ProjectsModule&) = delete;
    ProjectsModule& operator=(const ProjectsModule&) = delete;

    static ProjectsModule& Current();
    static bool HasCurrent();

    data::DataModule& dataModule() const { return dm_; }
    // The calendar's rules and filter state.
    CalendarRules& calendar() const { return *calendar_; }
    // Time registration: the work-time settings and the hour summaries.
    TimeRules& time() const { return *time_; }
    // Projects and subprojects.
    ProjectRules& projects() const { return *projects_; }

  private:
    data::DataModule& dm_;
    ProjectsModule* previous_;
    std::unique_ptr<CalendarRules> calendar_;
    std::unique_ptr<TimeRules> time_;
    std::unique_ptr<ProjectRules> projects_;
};

// Short hand for the current module.
inline ProjectsModule& Projects() { return ProjectsModule::Current(); }

}  // namespace projects
