/*
 * Reads setup values through ConfigStore, turning time texts into today's date-times and
 * collecting the department list from the current section.
 */
#include "frame/SetupKeys.h"

#include <QTime>

#include "frame/ConfigStore.h"

namespace frame {

namespace {
QDateTime TodayAt(const ConfigStore& store, const QString& key) {
    const QTime time = TimeOfSetting(store.ReadKey(ConfigStore::StandardSection, key));
    // A missing or unparsable setting falls back to the current moment, so "7.30" gives now rather
    // than an invalid value.
    return time.isValid() ? QDateTime(QDate::currentDate(), time) : QDateTime::currentDateTime();
}
}  // namespace

QTime TimeOfSetting(const QString& text) {
    // The formats are tried in order on the trimmed text; "7:30" matches "h:mm", and "7:30:15"
    // matches the first.
    for (const char* format : {"h:mm:ss", "h:mm", "hh:mm:ss", "hh:mm"}) {
        const QTime time = QTime::fromString(text.trimmed(), QLatin1String(format));
        if (time.isValid()) return time;
    }
    return QTime();
}

QString OrganisationNumber(const ConfigStore& store, bool digitsOnly) {
    const QString number =
        store.ReadKey(ConfigStore::StandardSection, QStringLiteral("Firma_OrgNr"));
    if (!digitsOnly) return number;
    QString digits;
    for (QChar c : number) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    }
    return digits;
}

QDateTime WorkStartToday(const ConfigStore& store) {
    return TodayAt(store, QStringLiteral("Arbeid_ArbeidstidStart"));
}

QDateTime WorkEndToday(const ConfigStore& store) {
    return TodayAt(store, QStringLiteral("Arbeid_ArbeidstidSlutt"));
}

QStringList DepartmentChoices(ConfigStore& store) {
    QStringList entries;
    for (int n = 1; n <= 9; ++n) {
        const QString account = store.ReadIniString(QStringLiteral("Arbeid_Timekonto%1").arg(n));
        // Slots without an hour account are skipped, so the list closes up its gaps and holds 0 to
        // 9 entries.
        if (account.isEmpty()) continue;
        entries << account + QStringLiteral("  ") +
                       store.ReadIniString(QStringLiteral("Avdeling%1").arg(n));
    }
    return entries;
}

}  // namespace frame
