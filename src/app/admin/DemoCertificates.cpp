/*
 * Adds the five demo certificates through ensure, each keyed by its certkey, with dates counted
 * from today. Holder, company and issuer are resolved to ids by name, and a name not found gives
 * the id "0". The first failing query or ensure stops the load and returns its error.
 */
#include "app/admin/DemoCertificates.h"

#include <utility>

#include "db/Connection.h"
#include "db/QueryResult.h"

using namespace frame;
using namespace db;

namespace admin {

namespace {

struct DemoCertificate {
    const char* key;
    const char* type;
    const char* certclass;
    const char* owner;      // initials of the holder
    const char* company;    // the company it concerns, may be null
    const char* certifier;  // the issuer, may be null
    int issuedDaysAgo;
    // -12 puts date_expire 12 days before today, and 10 puts it 10 days after.
    int expiresInDays;  // negative: expired
    const char* sum;
    const char* note;
};

const DemoCertificate kCertificates[] = {
    {"BK-20419", "Byggkort", "", "KN", "Fjellheim Rørleggerservice AS", "Sandnes Byggevarer AS",
     700, 10, "0", "Fornyes hos byggherren før neste prosjekt"},
    {"VA-5521", "Varmtarbeidssertifikat", "", "OH", nullptr, "Nidaros Elektro AS", 1830, -12, "0",
     "Utløpt: nytt kurs er bestilt"},
    {"FB-1187", "Fagbrev", "Rørlegger", "KN", nullptr, nullptr, 4000, 3650, "0", ""},
    {"HMS-2290", "HMS-kurs", "Grunnkurs", "OH", nullptr, "Bragernes Regnskapskontor DA", 200, 530,
     "0", ""},
    {"BG-778", "Bankgaranti", "Kontraktsgaranti", "KN", "Stavanger Offshore Catering AS", nullptr,
     90, 275, "150000", "Garanti for storkjøkkenet i Kirkegata"},
};

QString Text(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

}  // namespace

Status LoadDemoCertificates(Connection& db, const EnsureRow& ensure, const QDate& today) {
    // IFNULL(MIN(id), 0) gives "0" when no row matches, and the lowest id when a name occurs
    // twice.
    auto idOf = [&db](const QString& table, const QString& condition) -> Result<QString> {
        const QueryResult r =
            db.Query("SELECT IFNULL(MIN(id), 0) FROM " + table + " WHERE " + condition);
        if (!r.ok()) return r.error();
        return r.Scalar();
    };
    for (const DemoCertificate& c : kCertificates) {
        const Result<QString> owner = idOf("users", "initials=" + db.Quote(Text(c.owner)));
        if (!owner) return owner.error();
        QMap<QString, QString> values = {
            {"certkey", Text(c.key)},
            {"certtype", Text(c.type)},
            {"certclass", Text(c.certclass)},
            {"certowner", *owner},
            {"date_new", today.addDays(-c.issuedDaysAgo).toString("yyyy-MM-dd")},
            {"date_renewed", today.addDays(-c.issuedDaysAgo).toString("yyyy-MM-dd")},
            {"date_expire", today.addDays(c.expiresInDays).toString("yyyy-MM-dd")},
            {"sum", Text(c.sum)},
            {"object_text", Text(c.note)},
        };
        for (const auto& [column, name] :
             {std::pair{"certcompany", c.company}, std::pair{"certifier", c.certifier}}) {
            // A null company or certifier leaves that column out of values.
            if (!name) continue;
            const Result<QString> id = idOf("company", "companyname=" + db.Quote(Text(name)));
            if (!id) return id.error();
            values.insert(QString::fromLatin1(column), *id);
        }
        // An existing certificate with the same key is found by the condition rather than added
        // again.
        if (const Result<int> id = ensure(QStringLiteral("certificate"),
                                          "certkey=" + db.Quote(Text(c.key)), values, nullptr);
            !id)
            return id.error();
    }
    return {};
}

}  // namespace admin
