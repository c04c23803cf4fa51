// The employee chooser's rules.
#include "crm/PickPersons.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "frame/AppContext.h"
#include "frame/ErrorReport.h"

using namespace frame;
using namespace db;
using namespace data;

namespace crm {

std::vector<PersonChoice> ActivePersons(Connection& connection) {
    std::vector<PersonChoice> users;
    const QueryResult r = connection.Query(
        QStringLiteral("select initials, realname from users where activ=1 order by realname, id"));
    // A failed read shows the error and returns an empty list, so PickPersons still calls the
    // chooser, with no users.
    if (!r.ok()) {
        Ctx().log().WriteLog(QStringLiteral("SQL ERROR: ") + r.error().text);
        ShowError(QStringLiteral("Kan ikke hente brukerne:\n") + r.error().text);
        return users;
    }
    for (int i = 0; i < r.RowCount(); ++i)
        users.push_back(PersonChoice{r.Text(i, 0), r.Text(i, 1)});
    return users;
}

bool PickPersons(Dataset& record, const PersonsChooser& choose) {
    // A record with no rows is accepted only while it is being edited or inserted; a missing
    // chooser also gives false.
    if (!record.IsActive() || (record.IsEmpty() && !record.IsEditing()) || !choose) return false;
    const QString old = record.AsString(QStringLiteral("persons"));
    const std::vector<PersonChoice> users = ActivePersons(record.connection());
    // The chooser runs before Edit, so closing it without "Hent" never leaves the record in
    // editing.
    const std::optional<std::vector<bool>> ticks = choose(users, PersonsTicks(users, old));
    if (!ticks) return false;
    if (!record.IsEditing() && !record.Edit()) {
        ReportError(record.LastFailure().In(QStringLiteral("Kan ikke endre posten:")));
        return false;
    }
    const QString persons = PersonsFromTicks(users, *ticks);
    // A null result is stored as an empty string rather than NULL.
    return record.SetString(QStringLiteral("persons"),
                            persons.isNull() ? QStringLiteral("") : persons);
}

}  // namespace crm
