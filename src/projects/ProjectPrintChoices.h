#pragma once

namespace projects {

// The project print's choices, kept in the configuration store: "Prosjektdata"
// ("PrintProjectData"), "Kalkulasjon" ("PrintProjectStatus") and "Kontoplan"
// ("PrintProjectAccount").
struct ProjectPrintChoices {
    bool projectData = false;
    bool calculation = false;
    bool accounts = false;
};

ProjectPrintChoices ReadProjectPrintChoices();
void StoreProjectPrintChoices(const ProjectPrintChoices& choices);

}  // namespace projects
