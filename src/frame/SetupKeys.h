#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

namespace frame {

class ConfigStore;

// Readers of a few setup keys (section "STANDARD" of the open ini) that many
// windows need.

// A time setting's text ("7:30", "07:30" or "07:30:00") as a time; invalid otherwise.
QTime TimeOfSetting(const QString& text);
// "Firma_OrgNr"; with `digitsOnly` reduced to its digits.
QString OrganisationNumber(const ConfigStore& store, bool digitsOnly = false);
// Today at the time in "Arbeid_ArbeidstidStart" / "Arbeid_ArbeidstidSlutt"
// ("7:30", "07:30" or "07:30:00"); the current moment when it does not parse.
QDateTime WorkStartToday(const ConfigStore& store);
QDateTime WorkEndToday(const ConfigStore& store);
// The department choices ("Avdeling:"): for n from 1 to 9 with "Arbeid_Timekonto<n>" set,
// that hour account, two blanks and "Avdeling<n>", from the current section.
QStringList DepartmentChoices(ConfigStore& store);

}  // namespace frame
