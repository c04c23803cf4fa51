/*
 * Maps section "VARLOKKEN_SQL" of the company ini to and from SavedLogon and DatabaseTls. The
 * password is scrambled on write and unscrambled on read, and on/off flags are read through
 * BoolText.
 */
#include "app/logon/SavedLogon.h"

#include "frame/ConfigStore.h"
#include "frame/TextHelpers.h"

using namespace frame;

namespace logon {

namespace {
const QString kSection = QStringLiteral("VARLOKKEN_SQL");

// A number counts as true when it is not zero ("2" is true, "0" false). Any other text is true
// only when it is "true" in any case, so "yes" or a missing key reads false.
bool BoolText(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const int value = t.toInt(&ok);
    if (ok) return value != 0;
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
}  // namespace

SavedLogon ReadSavedLogon(ConfigStore& config) {
    SavedLogon s;
    s.userName = config.ReadKey(kSection, QStringLiteral("Username"));
    const QString stored = config.ReadKey(kSection, QStringLiteral("Password"));
    // An empty stored value is not passed to UnscramblePassword, so a missing password reads as an
    // empty string.
    s.password = stored.isEmpty() ? QString() : UnscramblePassword(stored);
    s.database = config.ReadKey(kSection, QStringLiteral("Database"));
    s.serverName = config.ReadKey(kSection, QStringLiteral("Servername"));
    s.loadIniFromServer =
        BoolText(config.ReadKey(kSection, QStringLiteral("LoadIniFileFromServer")));
    return s;
}

DatabaseTls ReadDatabaseTls(ConfigStore& config) {
    DatabaseTls tls;
    tls.required = BoolText(config.ReadKey(kSection, QStringLiteral("SSL")));
    // Trimmed, so a value of blanks only reads as empty.
    tls.caFile = config.ReadKey(kSection, QStringLiteral("SSL_CA")).trimmed();
    return tls;
}

void WriteSavedLogon(ConfigStore& config, const SavedLogon& s) {
    config.WriteKey(kSection, QStringLiteral("Username"), s.userName);
    // Mirrors the read: an empty password is written as an empty value, not scrambled.
    config.WriteKey(kSection, QStringLiteral("Password"),
                    s.password.isEmpty() ? QString() : ScramblePassword(s.password));
    config.WriteKey(kSection, QStringLiteral("Database"), s.database);
    config.WriteKey(kSection, QStringLiteral("Servername"), s.serverName);
    // Written as "1" or "0", which BoolText reads back through its number branch.
    config.WriteKey(kSection, QStringLiteral("LoadIniFileFromServer"),
                    s.loadIniFromServer ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace logon
