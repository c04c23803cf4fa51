/*
 * Reads the project print's three yes/no choices from the configuration store and writes them
 * back. Each choice is stored as a boolean under its own fixed key, and reading returns the values
 * in the order of the struct's members.
 */
#include "projects/ProjectPrintChoices.h"

#include "frame/AppContext.h"

using namespace frame;

namespace projects {

namespace {
const QString kData = QStringLiteral("PrintProjectData");
const QString kCalculation = QStringLiteral("PrintProjectStatus");
const QString kAccounts = QStringLiteral("PrintProjectAccount");
}  // namespace

ProjectPrintChoices ReadProjectPrintChoices() {
    ConfigStore& c = Ctx().config();
    return {c.ReadIniBool(kData), c.ReadIniBool(kCalculation), c.ReadIniBool(kAccounts)};
}

void StoreProjectPrintChoices(const ProjectPrintChoices& choices) {
    ConfigStore& c = Ctx().config();
    c.WriteIniBool(kData, choices.projectData);
    c.WriteIniBool(kCalculation, choices.calculation);
    c.WriteIniBool(kAccounts, choices.accounts);
}

}  // namespace projects
