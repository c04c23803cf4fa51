// The postal code register file, held in memory by code.
#include "crm/PostalRegister.h"

#include <QFile>
#include <QFileInfo>

#include "frame/AppContext.h"
#include "frame/Folders.h"
#include "platform/TextEncoding.h"

using namespace platform;
using namespace frame;

namespace crm {

PostalRegister::PostalRegister(const QString& path) : path_(path) {}

// An unchanged path keeps the loaded table, so postalRegister() can set it on every call; a new
// path drops the table and the change stamps so the next lookup reads the new file.
void PostalRegister::SetPath(const QString& path) {
    if (path == path_) return;
    path_ = path;
    entries_.clear();
    loaded_ = false;
    loadedSize_ = -1;
    loadedTime_ = QDateTime();
    missingLogged_ = false;
}

bool PostalRegister::Refresh() {
    const QFileInfo info(path_);
    // An empty path, or a path that is not a regular file, counts as missing: held lines are
    // dropped, so a removed file stops answering lookups.
    if (path_.isEmpty() || !info.isFile()) {
        entries_.clear();
        loaded_ = false;
        // missingLogged_ limits the log to one line per run of failures and is cleared only by a
        // successful read; without an AppContext nothing is logged.
        if (!missingLogged_ && AppContext::HasCurrent())
            Ctx().log().WriteLog(QStringLiteral("FEIL: finner ikke postnummerregisteret ") + path_);
        missingLogged_ = true;
        return false;
    }
    // With the same size and modification time the held table is reused, so a lookup costs only
    // the file status check.
    if (loaded_ && info.size() == loadedSize_ && info.lastModified() == loadedTime_) return true;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        entries_.clear();
        loaded_ = false;
        if (!missingLogged_ && AppContext::HasCurrent())
            Ctx().log().WriteLog(QStringLiteral("FEIL: kan ikke lese postnummerregisteret ") +
                                 path_ + QStringLiteral(": ") + file.errorString());
        missingLogged_ = true;
        return false;
    }
    Parse(platform::DecodeText(file.readAll()));
    loaded_ = true;
    missingLogged_ = false;
    // The stamps come from the status taken before reading and are stored only after a successful
    // parse.
    loadedSize_ = info.size();
    loadedTime_ = info.lastModified();
    return true;
}

void PostalRegister::Parse(const QString& text) {
    entries_.clear();
    // The reserve only sets capacity; it does not limit how many lines are held.
    entries_.reserve(text.size() / 40 + 16);
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = n;
        // Each pass takes the text up to the next '\n' or the end; a trailing '\r' is cut so
        // Windows line ends parse alike.
        QStringView line = QStringView(text).mid(start, end - start);
        start = end + 1;
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.size() < 4) continue;
        // The code is always the first four characters, tab or not: "12345\tX" gives code "1234"
        // and place "X".
        const QString code = line.left(4).toString();
        if (entries_.contains(code)) continue;  // the first line of a code wins
        PostalEntry e;
        e.code = code;
        // Fields after the first tab; a line without one has no place.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab >= 0) {
            // Example: "0150\tOSLO\t0301\tOSLO\tP" splits after the first tab into place "OSLO",
            // municipality number "0301", municipality "OSLO" and category "P", each trimmed.
            const QList<QStringView> fields = line.mid(tab + 1).split(QLatin1Char('\t'));
            if (fields.size() > 0) e.place = fields[0].trimmed().toString();
            if (fields.size() > 1) e.municipalityNumber = fields[1].trimmed().toString();
            if (fields.size() > 2) e.municipality = fields[2].trimmed().toString();
            // The category is the rest of the line after the fourth tab.
            if (fields.size() > 3) {
                QString rest;
                for (qsizetype i = 3; i < fields.size(); ++i) {
                    if (i > 3) rest += QLatin1Char('\t');
                    rest += fields[i];
                }
                e.category = rest.trimmed();
            }
        }
        entries_.insert(code, e);
    }
}

PostalStatus PostalRegister::Find(const QString& code, PostalEntry* entry) {
    if (!Refresh()) return PostalStatus::RegisterMissing;
    const auto it = entries_.constFind(code);
    // Refresh comes first, so even a code of the wrong length reports RegisterMissing when the
    // file is gone; otherwise a code not four characters long is never Found, since every key has
    // four.
    if (code.size() != 4 || it == entries_.cend()) return PostalStatus::NotFound;
    // A null entry pointer only asks whether the code exists.
    if (entry) *entry = *it;
    return PostalStatus::Found;
}

bool PostalRegister::Available() { return Refresh(); }

QString PostalRegisterPath() {
    return sevrantepath(QStringLiteral("import")) + QStringLiteral("postnummer.txt");
}

QString CountyName(const QString& municipalityNumber) {
    static const char* const kCounties[] = {
        "",
        "ØSTFOLD",
        "AKERSHUS",
        "OSLO",
        "HEDMARK",
        "OPPLAND",
        "BUSKERUD",
        "VESTFOLD",
        "TELEMARK",
        "AUST-AGDER",
        "VEST-AGDER",
        "ROGALAND",
        "HORDALAND",
        "",
        "SOGN OG FJORDANE",
        "MØRE OG ROMSDAL",
        "SØR-TRØNDELAG",
        "NORD-TRØNDELAG",
        "NORDLAND",
        "TROMS",
        "FINNMARK",
        "SVALBARD",
        "JAN MAYEN",
        "KONTINENTALSOKKELEN",
    };
    // Example: "0301" gives digits 0 and 3, county 3 and "OSLO"; "4601" gives 46, beyond 23, and
    // an empty text.
    if (municipalityNumber.size() < 2) return QString();
    const QChar a = municipalityNumber[0], b = municipalityNumber[1];
    if (a < QLatin1Char('0') || a > QLatin1Char('9') || b < QLatin1Char('0') ||
        b > QLatin1Char('9'))
        return QString();
    const int county = (a.unicode() - '0') * 10 + (b.unicode() - '0');
    // 0 and anything above 23 fall outside the table; inside it, an entry of "" also gives an
    // empty text.
    if (county < 1 || county > 23) return QString();
    return QString::fromUtf8(kCounties[county]);
}

// Only an exact match counts; lower case or surrounding spaces give an empty text.
QString PostalCategoryText(const QString& category) {
    if (category == QLatin1String("B")) return QStringLiteral("Både gateadresse og postboks");
    if (category == QLatin1String("F")) return QStringLiteral("Flere bruksområder (felles)");
    if (category == QLatin1String("G")) return QStringLiteral("Gateadresse");
    if (category == QLatin1String("K")) return QStringLiteral("Kunde med eget postnummer");
    if (category == QLatin1String("P")) return QStringLiteral("Postboksadresse");
    if (category == QLatin1String("S")) return QStringLiteral("Serviceboks");
    return QString();
}

QString PostalDownloadAddress() {
    QString server =
        Ctx().config().ReadKey(ConfigStore::StandardSection, kPostalDownloadServerKey).trimmed();
    while (server.endsWith(QLatin1Char('/'))) server.chop(1);
    // A blank or missing key, or one of only slashes, gives an empty address.
    if (server.isEmpty()) return QString();
    return server + kPostalDownloadPath;
}

}  // namespace crm
