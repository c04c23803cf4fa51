// The formatting runs over the listed contacts and companies.
#include "crm/AddressFormatting.h"

#include <QHash>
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

// UPDATEs sent in one round trip, and rows per transaction (a cancelled run keeps what was
// committed).
constexpr int kRowsPerBatch = 200;
// With 200 rows per batch, Flush commits after the tenth batch, once the open transaction holds
// 2000 rows or more.
constexpr int kRowsPerTransaction = 2000;

enum class Target { Contacts, Companies };

// The phone list's length decides how many of FormatRow's three phone slots are used: 3 for
// contacts, 2 for companies.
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

// Each used phone gets the chosen steps in a fixed order: strip hyphens, strip blanks, format, add
// the prefix, remove it. For companies the prefix is added only to numbers longer than four
// characters.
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
    // The city is looked up only for a postal code of exactly four characters; any other code
    // keeps the city as read. Upper-casing comes after, so a looked-up city is upper-cased too.
    if (o.updatePostalcode && row.postalCode.size() == 4)
        row.city = LookupPostalPlace(row.postalCode);
    if (o.formatCity) row.city = row.city.toUpper();
}

// The statement of the listed rows: id, name, postal code, city and the phones.
QString ListSql(Target target, const Columns& cols) {
    // The column order is fixed: id 0, name 1, postal code 2, city 3, phones from 4. Run reads by
    // these positions, and UpdateSql maps entry i to column i+1.
    QStringList select{
        cols.table + QStringLiteral(".id"), cols.table + QLatin1Char('.') + cols.name,
        cols.table + QStringLiteral(".postalcode"), cols.table + QStringLiteral(".city")};
    for (const QString& p : cols.phones) select << cols.table + QLatin1Char('.') + p;
    // Contacts use the CRM's current contact condition and order, so the run covers the contacts
    // as listed. Companies use the company table's filter and order.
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
    // Entry i of before and after is result column i+1. Each changed column is set and also
    // checked: NULL must still be NULL, otherwise the text must match byte for byte under the
    // binary no-pad collation. If the row changed elsewhere, the WHERE finds nothing and the
    // UPDATE does nothing.
    for (int i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        const QString column = Connection::QuoteIdentifier(r.Columns().at(i + 1));
        sets << column + QLatin1Char('=') + c.Quote(after[i]);
        checks << column + (r.IsNull(row, i + 1)
                                ? QStringLiteral(" IS NULL")
                                : QStringLiteral("<=>") + c.Quote(before[i]) +
                                      QStringLiteral(" COLLATE utf8mb4_nopad_bin"));
    }
    // Run skips a row whose formatting changed nothing.
    if (sets.isEmpty()) return QString();
    return QStringLiteral("UPDATE ") + cols.table + QStringLiteral(" SET ") +
           sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE id=") + r.Text(row, 0) +
           QStringLiteral(" AND ") + checks.join(QStringLiteral(" AND "));
}

// Sends the rows' UPDATEs in batches of one round trip each, and then reads the rows back
// to tell which ones hold their new values: a row whose UPDATE found it changed elsewhere
// (or refused it) is rejected.
class RowWriter {
  public:
    RowWriter(Connection& c, const Columns& cols, const QString& what, RunSummary& summary)
        : c_(c), what_(what), summary_(summary) {
        // The read-back selects the same columns in the same order as the listing. Its column k+1
        // therefore holds the value sent as after[k].
        select_ = QStringLiteral("SELECT id,") + cols.name + QStringLiteral(",postalcode,city");
        for (const QString& p : cols.phones) select_ += QLatin1Char(',') + p;
        select_ += QStringLiteral(" FROM ") + cols.table + QStringLiteral(" WHERE id IN (");
    }

    // A run that stops on a failure leaves the rows of its open transaction unwritten.
    ~RowWriter() {
        // Rolls back only rows sent since the last commit; earlier transactions stay committed.
        if (inTransaction_ > 0) static_cast<void>(c_.Rollback());
    }
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    struct Row {
        QString id;
        QString name;  // as read, for the log
        QString sql;
        QStringList after;
        QList<int> changed;  // indexes into `after` (and the read-back columns after id)
    };

    Status Add(Row row) {
        batch_.push_back(std::move(row));
        // Rows wait until 200 are queued, then go out in one Flush.
        return static_cast<int>(batch_.size()) >= kRowsPerBatch ? Flush() : Status();
    }

    Status Flush() {
        if (batch_.empty()) return {};
        // The first flush after a commit opens a transaction, and inTransaction_ counts the rows
        // sent in it.
        if (inTransaction_ == 0) {
            if (Status begun = c_.Begin(); !begun) return begun;
        }
        inTransaction_ += static_cast<int>(batch_.size());
        QHash<QString, QString> refused;
        QString all;
        for (const Row& r : batch_) all += r.sql + QLatin1Char(';');
        if (!c_.Exec(all)) {
            // One at a time, to find the one the server refuses (those that ran already find
            // their row changed and do nothing).
            for (const Row& r : batch_)
                if (Status one = c_.Exec(r.sql); !one) refused.insert(r.id, one.error().text);
        }
        QStringList ids;
        for (const Row& r : batch_) ids << r.id;
        // All rows of the batch are read back in one query. If it fails, the run ends and the
        // destructor rolls back the open transaction.
        const QueryResult now = c_.Query(select_ + ids.join(QLatin1Char(',')) + QLatin1Char(')'));
        if (!now) return now.error();
        QHash<QString, int> rowOf;
        for (int i = 0; i < now.RowCount(); ++i) rowOf.insert(now.Text(i, 0), i);
        for (const Row& r : batch_) {
            const int at = rowOf.value(r.id, -1);
            // A row holds when it still exists, was not refused, and every changed column now
            // reads as sent. A row deleted elsewhere has no read-back row, so at is -1 and it is
            // rejected with the "changed or deleted" reason.
            bool holds = at >= 0 && !refused.contains(r.id);
            for (int k : r.changed)
                if (holds && now.Text(at, k + 1) != r.after[k]) holds = false;
            if (holds) {
                ++summary_.stored;
                continue;
            }
            const QString text =
                QStringLiteral("%1 %2 (%3) ble ikke formatert: %4")
                    .arg(what_, r.id, r.name,
                         refused.value(r.id, QStringLiteral("endret eller slettet på en annen "
                                                            "arbeidsstasjon")));
            summary_.Reject(text);
            Ctx().log().WriteLog(QStringLiteral("FEIL: ") + text);
        }
        batch_.clear();
        // Commits once 2000 rows or more are open; smaller runs wait for the final Commit in Run.
        if (inTransaction_ >= kRowsPerTransaction) return Commit();
        return {};
    }

    Status Commit() {
        // Nothing is open, so nothing is sent.
        if (inTransaction_ == 0) return {};
        inTransaction_ = 0;
        return c_.Commit();
    }

  private:
    Connection& c_;
    QString what_;
    RunSummary& summary_;
    QString select_;
    std::vector<Row> batch_;
    int inTransaction_ = 0;
};

Result<RunSummary> Run(Target target, const FormatOptions& o, const RunProgress& progress) {
    CrmModule& crm = Crm();
    DataModule& dm = crm.dataModule();
    Connection& c = dm.connection();
    // A probe lookup only tells a missing register apart; the run then fails before any row is
    // read.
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
    RowWriter writer(c, cols, what, summary);
    for (int row = 0; row < r.RowCount(); ++row) {
        // Progress is called before each row with the rows read so far, and false cancels. Rows
        // already queued are still flushed and committed below.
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
            // Only the contacts' mobilephone column is formatted as a mobile number.
            f.mobile[i] = cols.phones[i] == QStringLiteral("mobilephone");
        }
        // before and after always hold six entries, the third phone empty for companies. mid keeps
        // 3 + phoneCount of them: 6 for contacts, 5 for companies.
        const QStringList before{f.name,      f.postalCode, f.city,
                                 f.phones[0], f.phones[1],  f.phones[2]};
        if (target == Target::Contacts)
            FormatContactRow(o, f);
        else
            FormatCompanyRow(o, f);
        const QStringList after{f.name,      f.postalCode, f.city,
                                f.phones[0], f.phones[1],  f.phones[2]};
        RowWriter::Row changed;
        changed.sql = UpdateSql(c, cols, r, row, before.mid(0, 3 + f.phoneCount),
                                after.mid(0, 3 + f.phoneCount));
        if (changed.sql.isEmpty()) continue;
        changed.id = r.Text(row, 0);
        changed.name = r.Text(row, 1);
        changed.after = after.mid(0, 3 + f.phoneCount);
        // Records which entries changed, so Flush compares only those on read-back.
        for (int i = 0; i < changed.after.size(); ++i)
            if (before[i] != changed.after[i]) changed.changed << i;
        // A failed flush ends the run, and the destructor rolls back what was not committed.
        if (Status added = writer.Add(std::move(changed)); !added) return added.error();
    }
    if (Status flushed = writer.Flush(); !flushed) return flushed.error();
    if (Status committed = writer.Commit(); !committed) return committed.error();
    // A last call reports the final count, since the loop calls progress only before each row.
    if (progress) progress(summary.read, summary.total);
    Ctx().log().WriteLog((target == Target::Contacts ? QStringLiteral("Formatering av kontakter: ")
                                                     : QStringLiteral("Formatering av firmaer: ")) +
                         summary.Text().replace(QLatin1Char('\n'), u' '));
    // The shown contact query or company table is refreshed, so the grid shows the stored values.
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
    // Contradicting options disable each other: formatting excludes stripping hyphens or blanks,
    // and adding the prefix excludes removing it. With removeBlanks checked, formatPhone is
    // disabled and both strip options stay enabled.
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
    // Runs of two or more blanks in the company name shrink to one, after FormatCompanyName has
    // run.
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
