// The large company's certificates.
#include <QDate>
#include <QElapsedTimer>

#include <iterator>

#include "BulkInsert.h"
#include "LargeCompany.h"
#include "db/Connection.h"

namespace {
const char* const kTypes[] = {"Byggkort", "Fagbrev", "HMS-kurs", "Sveisesertifikat",
                              "Kurs",     "Garanti", "Lisens",   "Varmtarbeidssertifikat"};
// The empty first entry leaves every certificate whose number is a multiple of 7 without a class.
const char* const kClasses[] = {"", "A", "B", "C", "Grunnkurs", "Rørlegger", "Elektriker"};
}  // namespace

bool GenerateCertificates(Connection& db, const CompanySize& size,
                          const std::function<void(const QString&)>& progress, QString* error) {
    QElapsedTimer t;
    t.start();
    const QDate middle(2026, 6, 1);
    BulkInsert b(db, "certificate",
                 "certkey,certtype,certclass,certowner,certcompany,certifier,date_new,"
                 "date_renewed,date_expire,sum");
    if (auto begun = db.Begin(); !begun) {
        *error = begun.error().text;
        return false;
    }
    for (int i = 1; i <= size.certificates; ++i) {
        // Spread deterministically: expiries from two years back to three years ahead.
        const int expires = (i * 7919) % (5 * 365) - 2 * 365;
        // For example, i = 1 gives 7919 % 1825 - 730 = -111, so the certificate expires 111 days
        // before the middle date. The offsets range from -730 to 1094 days.
        const QDate expire = middle.addDays(expires);
        // Issued 1 to 5 whole years before expiry. The same date is written as both date_new and
        // date_renewed.
        const QDate issued = expire.addYears(-(1 + i % 5));
        b.BeginRow();
        b.Text("S-" + QByteArray::number(i));
        b.Text(kTypes[i % std::size(kTypes)]);
        b.Text(kClasses[i % std::size(kClasses)]);
        // Owner, company and certifier ids are spread with modulo over 1..users and 1..companies,
        // the id ranges that GenerateCompany fills.
        b.Int(1 + i % size.users);
        b.Int(1 + (i * 31) % size.companies);
        b.Int(1 + (i * 17) % size.companies);
        b.Text(issued.toString("yyyy-MM-dd").toLatin1());
        b.Text(issued.toString("yyyy-MM-dd").toLatin1());
        b.Text(expire.toString("yyyy-MM-dd").toLatin1());
        // Every tenth certificate gets a sum of 10000 × (i % 7), which is still zero when i is a
        // multiple of 70.
        b.Num(i % 10 == 0 ? 10000.0 * (i % 7) : 0.0);
    }
    if (!b.Finish() || !db.Commit()) {
        *error = db.LastError();
        // The error text is taken from the connection before the rollback, and the rollback's own
        // result is ignored.
        static_cast<void>(db.Rollback());
        return false;
    }
    if (progress)
        progress(QString("sertifikater: %1 rader (%2 ms)").arg(b.Rows()).arg(t.elapsed()));
    return true;
}
