// The formatting runs over the listed contacts and companies.
#include "crm/AddressFormatting.h"

#include <QRegularExpression>

#include "crm/ContactRules.h"
#include "crm/ContactText.h"
#include "crm/CrmModule.h"
#include "crm/PostalPlace.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace db;
using namespace data;

namespace crm {

namespace {

// Rows per transaction: a cancelled run keeps what was committed.
constexpr int kRowsPerTransaction = 500;

enum class Target { Contacts, Companies };

struct Columns {
    QString table;
    QString name;
    QStringList phones;
};

Columns ColumnsOf(Target target) {
    if (target == Target::Contacts)
        return {QStringLiteral("contact"),
                QStringLiteral("realname"),
                {QStringLiteral("internalphone"), QStringLiteral("homephone"),
                 QStringLiteral("mobilephone")}};
    return {QStringLiteral("company"),
            QStringLiteral("companyname"),
            {QStringLiteral("phone"), QStringLiteral("telefax")}};
}

void PhoneSteps(const FormatOptions& o, FormatRow& row, bool company) {
    for (int i = 0; i < row.phoneCount; ++i) {
        QString& p = row.phones[i];
        if (o.removeHyphens) p.remove(QLatin1Char('-'));
        if (o.removeBlanks) p.remove(QLatin1Char(' '));
        if (o.formatPhone) p = FormatPhoneNumber(p, row.mobile[i]);
        if (o.add47 && (!company || p.size() > 4)) p = AddCountryPrefix(p);
        if (o.remove47) p = RemoveCountryPrefix(p);
    }
}

void PlaceSteps(const FormatOptions& o, FormatRow& row) {
    if (o.updatePostalcode && row.postalCode.size() == 4)
        row.city = LookupPostalPlace(row.postalCode);
    if (o.formatCity) row.city = row.city.toUpper();
}

// The statement of the listed rows: id, name, postal code, city and the phones.
QString ListSql(Target target, const Columns& cols) {
    QStringList select{
        cols.table + QStringLiteral(".id"), cols.table + QLatin1Char('.') + cols.name,
        cols.table + QStringLiteral(".postalcode"), cols.table + QStringLiteral(".city")};
    for (const QString& p : cols.phones) select << cols.table + QLatin1Char('.') + p;
    if (target == Target::Contacts) {
        CrmModule& crm = Crm();
        return crm.dataModule().BuildSelect(select.join(QLatin1Char(',')),
                                            QStringLiteral("contact"), QStringLiteral("company"),
                                            QStringLiteral("contact.companyid=company.id"),
                                            crm.ContactCondition(), QString(), crm.ContactOrder());
    }
    const Table& companies = Crm().dataModule().CompanyTable();
    QString sql =
        QStringLiteral("SELECT ") + select.join(QLatin1Char(',')) + QStringLiteral(" FROM company");
    if (!companies.FilterSql().trimmed().isEmpty())
        sql += QStringLiteral(" WHERE (") + companies.FilterSql() + QLatin1Char(')');
    if (!companies.Order().trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + companies.Order();
    return sql;
}

// The UPDATE of the columns that changed, each required to hold what was read; "" when none
// changed.
QString UpdateSql(const Connection& c, const Columns& cols, const QueryResult& r, int row,
                  const QStringList& before, const QStringList& after) {
    QStringList sets;
    QStringList checks;
    for (int i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        const QString column = Connection::QuoteIdentifier(r.Columns().at(i + 1));
        sets << column + QLatin1Char('=') + c.Quote(after[i]);
        checks << column + (r.IsNull(row, i + 1)
                                ? QStringLiteral(" IS NULL")
                                : QStringLiteral("<=>") + c.Quote(before[i]) +
                                      QStringLiteral(" COLLATE utf8mb4_nopad_bin"));
    }
    if (sets.isEmpty()) return QString();
    return QStringLiteral("UPDATE ") + cols.table + QStringLiteral(" SET ") +
           sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE id=") + r.Text(row, 0) +
           QStringLiteral(" AND ") + checks.join(QStringLiteral(" AND "));
}

Result<RunSummary> Run(Target target, const FormatOptions& o, const RunProgress& progress) {
    CrmModule& crm = Crm();
    DataModule& dm = crm.dataModule();
    Connection& c = dm.connection();
    if (o.updatePostalcode) {
        PostalEntry entry;
        PostalRegister& reg = crm.postalRegister();
        if (reg.Find(QStringLiteral("0001"), &entry) == PostalStatus::RegisterMissing)
            return Error{PostalRegisterMissingText(reg.Path()), 0, QString()};
    }
    const Columns cols = ColumnsOf(target);
    const QueryResult r = c.Query(ListSql(target, cols));
    if (!r)
        return r.error().In(target == Target::Contacts
                                ? QStringLiteral("Kan ikke hente kontaktene:")
                                : QStringLiteral("Kan ikke hente firmaene:"));
    RunSummary summary;
    summary.total = r.RowCount();
    const QString what =
        target == Target::Contacts ? QStringLiteral("kontakten") : QStringLiteral("firmaet");
    int inTransaction = 0;
    const auto commit = [&]() -> Status {
        if (inTransaction == 0) return {};
        inTransaction = 0;
        return c.Commit();
    };
    for (int row = 0; row < r.RowCount(); ++row) {
        if (progress && !progress(summary.read, summary.total)) {
            summary.cancelled = true;
            break;
        }
        ++summary.read;
        FormatRow f;
        f.name = r.Text(row, 1);
        f.postalCode = r.Text(row, 2);
        f.city = r.Text(row, 3);
        f.phoneCount = static_cast<int>(cols.phones.size());
        for (int i = 0; i < f.phoneCount; ++i) {
            f.phones[i] = r.Text(row, 4 + i);
            f.mobile[i] = cols.phones[i] == QStringLiteral("mobilephone");
        }
        const QStringList before{f.name,      f.postalCode, f.city,
                                 f.phones[0], f.phones[1],  f.phones[2]};
        if (target == Target::Contacts)
            FormatContactRow(o, f);
        else
            FormatCompanyRow(o, f);
        const QStringList after{f.name,      f.postalCode, f.city,
                                f.phones[0], f.phones[1],  f.phones[2]};
        const QString sql = UpdateSql(c, cols, r, row, before.mid(0, 3 + f.phoneCount),
                                      after.mid(0, 3 + f.phoneCount));
        if (sql.isEmpty()) continue;
        if (inTransaction == 0) {
            if (Status begun = c.Begin(); !begun) return begun.error();
        }
        ++inTransaction;
        QString why;
        if (Status done = c.Exec(sql); !done)
            why = done.error().text;
        else if (c.LastMatchedRows() == 0)
            why = QStringLiteral("endret eller slettet på en annen arbeidsstasjon");
        if (why.isEmpty()) {
            ++summary.stored;
        } else {
            const QString text = QStringLiteral("%1 %2 (%3) ble ikke formatert: %4")
                                     .arg(what, r.Text(row, 0), r.Text(row, 1), why);
            summary.Reject(text);
            Ctx().log().WriteLog(QStringLiteral("FEIL: ") + text);
        }
        if (inTransaction >= kRowsPerTransaction) {
            if (Status committed = commit(); !committed) return committed.error();
        }
    }
    if (Status committed = commit(); !committed) return committed.error();
    if (progress) progress(summary.read, summary.total);
    Ctx().log().WriteLog((target == Target::Contacts ? QStringLiteral("Formatering av kontakter: ")
                                                     : QStringLiteral("Formatering av firmaer: ")) +
                         summary.Text().replace(QLatin1Char('\n'), u' '));
    if (target == Target::Contacts) {
        if (dm.ContactQuery().IsActive()) RunContactQuery();
    } else if (dm.CompanyTable().IsActive()) {
        static_cast<void>(dm.CompanyTable().Refresh());
    }
    return summary;
}

}  // namespace

FormatEnabling EnablingOf(const FormatOptions& o) {
    FormatEnabling e;
    e.formatPhone = !o.removeBlanks && !o.removeHyphens;
    e.removeBlanks = e.removeHyphens = !o.formatPhone;
    e.add47 = !o.remove47;
    e.remove47 = !o.add47;
    return e;
}

void FormatContactRow(const FormatOptions& o, FormatRow& row) {
    if (o.formatRealName) row.name = CapitalizeWords(row.name);
    PlaceSteps(o, row);
    PhoneSteps(o, row, false);
}

void FormatCompanyRow(const FormatOptions& o, FormatRow& row) {
    if (o.formatRealName) row.name = FormatCompanyName(row.name);
    PlaceSteps(o, row);
    PhoneSteps(o, row, true);
    if (o.removeDoubleBlanks) {
        static const QRegularExpression blanks(QStringLiteral(" {2,}"));
        row.name.replace(blanks, QStringLiteral(" "));
    }
}

Result<RunSummary> FormatContacts(const FormatOptions& options, const RunProgress& progress) {
    return Run(Target::Contacts, options, progress);
}

Result<RunSummary> FormatCompanies(const FormatOptions& options, const RunProgress& progress) {
    return Run(Target::Companies, options, progress);
}

}  // namespace crm
