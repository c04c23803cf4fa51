/*
 * Turns one record's raw header values into the record information window's texts. Owner and group
 * are resolved through id-keyed hashes that the caller supplies.
 */
#include "data/RecordInfo.h"

#include "data/RecordHeader.h"

using namespace frame;

namespace data {

namespace {

QString NumberText(std::optional<int> value) { return value ? QString::number(*value) : QString(); }

}  // namespace

QString OwnerInitials(std::optional<int> user, const InitialsByUserId& users) {
    // QHash::value yields an empty QString for an id the hash lacks, so an unknown owner shows
    // empty, just as NULL does.
    return user ? users.value(*user) : QString();
}

QString GroupName(std::optional<int> usergroup, const GroupNameByGroupId& groups) {
    return usergroup ? groups.value(*usergroup) : QString();
}

// Only 1 counts as marked. NULL, 0 and any other number read as unmarked.
bool IsMarked(std::optional<int> checked) { return checked == CheckedValue(true); }

RecordInfoTexts RecordInfoFor(const RecordInfoValues& values, const InitialsByUserId& users,
                              const GroupNameByGroupId& groups) {
    RecordInfoTexts texts;
    texts.created = values.created.value_or(QString());
    // An invalid date and time, from NULL or the zero date, shows empty instead of a formatted
    // text.
    texts.updated = values.updated.isValid()
                        ? values.updated.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                        : QString();
    texts.owner = OwnerInitials(values.user, users);
    texts.group = GroupName(values.usergroup, groups);
    texts.rwxAll = NumberText(values.rwxAll);
    texts.rwxGroup = NumberText(values.rwxGroup);
    texts.rwxUser = NumberText(values.rwxUser);
    texts.usertag = NumberText(values.usertag);
    texts.marked = IsMarked(values.checked);
    return texts;
}

}  // namespace data
