/*
 * Attaches the certificate table's rules and builds the SQL conditions of the certificate list.
 * Constructing CertificateRules adds the three lookup fields that the table lacks and hooks the
 * expiry check into the table's BeforePost. The condition builders return WHERE fragments.
 * SetCertificateFilter applies one of them to the shared table: it first posts an edit in progress
 * and opens the table when it is closed.
 */
#include "assets/CertificateRules.h"

#include "data/DataModule.h"
#include "data/SearchCondition.h"
#include "db/SaveConflict.h"
#include "frame/BusyCursor.h"
#include "frame/Dates.h"
#include "frame/ErrorReport.h"

using namespace frame;
using namespace db;
using namespace data;

namespace assets {

const QStringList& CertificateTypes() {
    static const QStringList types = {
        QStringLiteral("Adgangskort"),
        QStringLiteral("Bankgaranti"),
        QStringLiteral("Byggkort"),
        QStringLiteral("Dykkersertifikat"),
        QStringLiteral("Fagbrev"),
        QStringLiteral("Garanti"),
        QStringLiteral("Godkjenning"),
        QStringLiteral("HMS-kurs"),
        QStringLiteral("Kurs"),
        QStringLiteral("Leigeavtale"),
        QStringLiteral("Lisens"),
        QStringLiteral("Patent"),
        QStringLiteral("Sertifikat for anleggesmaskiner"),
        QStringLiteral("Sertifikat for kjøretøy"),
        QStringLiteral("Spresiellt sertifikat"),
        QStringLiteral("Sveisesertifikat"),
        QStringLiteral("Varmtarbeidssertifikat"),
    };
    return types;
}

CertificateRules::CertificateRules(DataModule& dataModule) {
    Table& certificate = dataModule.CertificateTable();
    // name refers to the inline key constants, which outlive this loop.
    struct LookedUp {
        const QString& name;
        const char* key;
        Lookup lookup;
        const char* result;
    };
    const LookedUp lookedUp[] = {
        {kCertOwnerName, "certowner", Lookup::Users, "realname"},
        {kCertCompanyName, "certcompany", Lookup::Companies, "companyname"},
        {kCertifierName, "certifier", Lookup::Companies, "companyname"},
    };
    // Adds only fields the table does not have yet, so a second set of rules on the same table
    // adds no field twice.
    for (const LookedUp& l : lookedUp)
        if (!certificate.FieldByName(l.name))
            certificate.AddLookupField(l.name, QLatin1String(l.key),
                                       dataModule.LookupQuery(l.lookup), QStringLiteral("id"),
                                       QLatin1String(l.result));
    // The handle that Add returns is kept in subscriptions_ for as long as these rules exist.
    subscriptions_ += certificate.BeforePost().Add(
        [](Dataset& d, Veto& veto) { CertificateBeforePost(d, veto); });
}

CertificateRules::~CertificateRules() = default;

void CertificateBeforePost(Dataset& certificate, Veto& veto) {
    const QDate expires = certificate.AsDate(QStringLiteral("date_expire"));
    // Without an expiry date there is nothing to compare.
    if (!expires.isValid()) return;
    // date_new is checked before date_renewed, and the first one that fails refuses the save and
    // stops, so only one reason is given.
    for (const char* issued : {"date_new", "date_renewed"}) {
        const QDate date = certificate.AsDate(QLatin1String(issued));
        if (date.isValid() && expires < date) {
            veto.Refuse(QStringLiteral("Gyldighetsdato %1 er før utstedelsesdato %2.")
                            .arg(ScreenDateText(expires), ScreenDateText(date)));
            return;
        }
    }
}

QString CriticalCertificatesCondition(const QDate& today) {
    // The comparison is strict and set 14 days ahead: with today as day 0, an expiry on day 13 or
    // any earlier day matches, and one on day 14 does not.
    return QStringLiteral("date_expire<'") + SqlDateText(today.addDays(14)) + QLatin1Char('\'');
}

QString ValidCertificatesCondition(const QDate& today) {
    // Strict as well, so a certificate that expires today is not counted as valid.
    return QStringLiteral("date_expire>'") + SqlDateText(today) + QLatin1Char('\'');
}

QString MyCertificatesCondition(int userId) {
    return QStringLiteral("certowner=") + QString::number(userId);
}

QString BuildingCardsCondition() { return QStringLiteral("certtype='Byggkort'"); }

std::optional<QString> CertificateSearchCondition(const QString& text,
                                                  const Connection& connection) {
    // Gives nullopt rather than an empty condition, so the caller can tell "no filter text" from
    // an empty filter.
    if (text.isEmpty()) return std::nullopt;
    return ContainsAnyCondition(connection, {QStringLiteral("certtype"), QStringLiteral("certkey")},
                                text);
}

bool SetCertificateFilter(const QString& condition) {
    BusyCursor busy;
    Table& table = DM().CertificateTable();
    if (table.IsEditing()) {
        // A failed post whose error has no text returns false without a message.
        if (Status saved = PostOrAsk(table); !saved) {
            if (!saved.error().text.isEmpty()) ReportError(saved.error());
            return false;
        }
    }
    // Taken before the filter changes: a table that was closed returns the result of opening it,
    // and the status of SetFilterSql is not looked at.
    const bool wasOpen = table.IsActive();
    Status changed = table.SetFilterSql(condition);
    // The table is marked filtered only for a non-empty condition.
    table.SetFiltered(!condition.isEmpty());
    if (!wasOpen) return DM().OpenTableWithRights(table, false, false);
    if (!changed)
        ReportError(changed.error().In(QStringLiteral("Sertifikatene kunne ikke leses:")));
    return changed.ok();
}

}  // namespace assets
