/*
 * Turns the log-on into new-record header values and maps the header check boxes to and from fixed
 * access levels. The Is functions compare the optional directly, so NULL reads as unchecked.
 */
#include "data/RecordHeader.h"

#include "frame/AppContext.h"

using namespace frame;

namespace data {

std::vector<HeaderValue> NewRecordDefaults(const LogonValues& logon) {
    return {
        {"rwx_all", kRwxNone},
        {"user", logon.CurrentUserId},
        {"usergroup", logon.CurrentGroupId},
    };
}

std::vector<HeaderValue> NewRecordDefaults() { return NewRecordDefaults(Ctx().logon()); }

int PublishedValue(bool checked) { return checked ? kRwxPublished : kRwxNone; }

bool IsPublished(std::optional<int> rwxAll) { return rwxAll == kRwxPublished; }

int PrivateGroupValue(bool checked) { return checked ? kRwxNone : kRwxFull; }

bool IsPrivate(std::optional<int> rwxGroup) { return rwxGroup == kRwxNone; }

}  // namespace data
