#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "frame/Subscription.h"

namespace db {
class Connection;
class Dataset;
class Veto;
}  // namespace db

namespace data {
class DataModule;
}

namespace assets {

// The suggestions of the certificate's "Type:" field, in order.
const QStringList& CertificateTypes();

// The lookup fields of the certificate list: the holder's full name, the company's and the
// issuer's names.
inline const QString kCertOwnerName = QStringLiteral("ownername");
inline const QString kCertCompanyName = QStringLiteral("companyname");
inline const QString kCertifierName = QStringLiteral("certifiername");

// The rules of the data module's CertificateTable: the three lookup fields, and a save that
// refuses an expiry date before the certificate's first or current issue date.
class CertificateRules {
  public:
    explicit CertificateRules(data::DataModule& dataModule);
    ~CertificateRules();

  private:
    frame::Subscriptions subscriptions_;
};

// The check before a certificate is saved: refused, with the reason, when "Gyldighetsdato:"
// lies before "Første dato:" or "Utstedelsedato:".
void CertificateBeforePost(db::Dataset& certificate, db::Veto& veto);

// The list's filters; each replaces the whole filter. `today` is the day the user sees.
// "Kritiske": expired and expiring within the next 13 days.
QString CriticalCertificatesCondition(const QDate& today);
// "Gyldige": expiring after today.
QString ValidCertificatesCondition(const QDate& today);
// "Mine": held by the user, whoever entered them.
QString MyCertificatesCondition(int userId);
// "Byggkort".
QString BuildingCardsCondition();
// "Filter": the type or number containing the text, through the connection's quoting;
// nothing for an empty text.
std::optional<QString> CertificateSearchCondition(const QString& text,
                                                  const db::Connection& connection);

// Sets the condition on DM().CertificateTable() ("" shows all), saving a certificate being
// edited first and opening the table with the user's rights when it is closed. A statement
// the server refuses is shown, so the list is never silently empty.
bool SetCertificateFilter(const QString& condition);

}  // namespace assets
