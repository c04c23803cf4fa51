// The contact list's contacts to vCard and hotlist files, and vCard files into the register.
#include "crm/ContactExchange.h"

#include <QFile>

#include <QHash>
#include <algorithm>

#include "crm/ContactRules.h"
#include "crm/ContactText.h"
#include "crm/CrmModule.h"
#include "data/DataModule.h"
#include "data/RecordHeader.h"
#include "frame/AppContext.h"
#include "frame/Folders.h"
#include "platform/AtomicFile.h"

using namespace platform;
using namespace frame;
using namespace db;
using namespace data;

namespace crm {

namespace {

// Exports the contacts that the contact list currently shows, read with the list's condition and
// order, as vCard or hotlist text written to one file in a single atomic write. It also imports a
// vCard file's cards as new contact rows. The import decodes and parses the file, then
// ContactImport loads company names once when any card has an ORG, resolves each card's company
// and gathers rows into multi-row INSERT statements. When the server refuses a batch, its cards
// are retried one at a time. The column order here must match the order in which ContactOfRow
// reads the fields.
const char* const kListColumns =
    "contact.id, contact.realname, contact.initials, contact.title, contact.department, "
    "contact.email, contact.home_email, contact.internalphone, contact.mobilephone, "
    "contact.homephone, contact.homepage, contact.postaladdress, contact.streetaddress, "
    "contact.postalcode, contact.city, contact.object_text, company.id AS company_id, "
    "company.companyname, company.telefax AS company_telefax, "
    "company.homepage AS company_homepage";

// Rows per INSERT statement, and the statement size at which it is sent earlier.
constexpr int kBatchRows = 500;
// 1 << 20 is 1,048,576 characters of row text, so a batch of long cards is sent before it reaches
// 500 rows.
constexpr qsizetype kBatchBytes = 1 << 20;

void WriteLog(const QString& message) { Ctx().log().WriteLog(message); }

// With no callback the run always goes on. Otherwise a false answer stops it. Callers pass the
// count done before the current item.
bool Continue(const RunProgress& progress, qint64 done, qint64 total) {
    return !progress || progress(done, total);
}

// The contact columns an import writes, in the order of CardValues.
QString ImportColumns() {
    // Ten card fields, then companyid, then one column per new-record default. CardValues and
    // HeaderValues must emit values in exactly this order, or values land in the wrong columns.
    QStringList columns{"realname",    "title",         "email",       "home_email",
                        "homephone",   "internalphone", "mobilephone", "homepage",
                        "object_text", "department",    "companyid"};
    for (const HeaderValue& v : NewRecordDefaults()) columns << v.column;
    for (QString& c : columns) c = Connection::QuoteIdentifier(c);
    return columns.join(QLatin1Char(','));
}

// Each default's value with a leading comma, so it can follow the company id in a contact row or
// the quoted name in a company row directly. For example, defaults 1 and 0 give ",1,0".
QString HeaderValues() {
    QString values;
    for (const HeaderValue& v : NewRecordDefaults())
        values += QLatin1Char(',') + QString::number(v.value);
    return values;
}

// One parenthesised row: the ten text fields in ImportColumns order, each passed through
// QuoteOrNull and followed by a comma, then the company id and the defaults suffix.
QString CardValues(const Connection& c, const ImportedCard& card, qint64 companyId,
                   const QString& header) {
    QString row = QStringLiteral("(");
    for (const QString* v :
         {&card.realname, &card.title, &card.email, &card.homeEmail, &card.homePhone,
          &card.internalPhone, &card.mobilePhone, &card.homepage, &card.note, &card.department}) {
        row += c.QuoteOrNull(*v);
        row += QLatin1Char(',');
    }
    row += QString::number(companyId) + header + QLatin1Char(')');
    return row;
}

QString CardName(const ImportedCard& card) {
    // The placeholder name keeps log and rejection lines readable for cards without FN.
    return card.realname.isEmpty() ? QStringLiteral("uten navn") : card.realname;
}

// The import's work: the companies by name, the batch being built, the summary.
class ContactImport {
  public:
    // The INSERT prefix and the defaults suffix are built once and reused for every batch and
    // every single-card retry.
    ContactImport(Connection& connection, bool createCompanies)
        : c_(connection),
          createCompanies_(createCompanies),
          insert_(QStringLiteral("INSERT INTO contact (") + ImportColumns() +
                  QStringLiteral(") VALUES ")),
          header_(HeaderValues()) {}

    // Every card counts toward total. Cancellation is checked before a card is counted as read, so
    // read stays at the number of cards handled. A card whose company cannot be resolved is
    // rejected and never joins the batch. The final Flush also runs after a cancel, so rows
    // already gathered are stored.
    Result<RunSummary> Run(const VCardFile& file, const RunProgress& progress) {
        summary_.total = static_cast<qint64>(file.cards.size());
        if (std::any_of(file.cards.begin(), file.cards.end(),
                        [](const ImportedCard& card) { return card.hasOrg; })) {
            // A failed company read aborts the import before any contact is inserted.
            if (Status read = ReadCompanies(); !read) return read.error();
        }
        for (const ImportedCard& card : file.cards) {
            if (!Continue(progress, summary_.read, summary_.total)) {
                summary_.cancelled = true;
                break;
            }
            ++summary_.read;
            // A card without END:VCARD is still imported; it only gets a warning.
            if (!card.finished)
                WriteLog(QStringLiteral("ADVARSEL: kortet på linje %1 (%2) mangler END:VCARD")
                             .arg(card.line)
                             .arg(CardName(card)));
            const Result<qint64> company = CompanyOf(card);
            if (!company) {
                Reject(card, company.error().text);
                continue;
            }
            // The batch holds pointers into file.cards, which stay valid because every Flush
            // happens before Run returns.
            batch_.push_back(&card);
            if (!rows_.isEmpty()) rows_ += QLatin1Char(',');
            rows_ += CardValues(c_, card, *company, header_);
            // For 1,200 short cards this flushes at 500 and 1,000, and the final Flush sends the
            // last 200.
            if (static_cast<int>(batch_.size()) >= kBatchRows || rows_.size() >= kBatchBytes)
                Flush();
        }
        Flush();
        if (progress) progress(summary_.read, summary_.total);
        return summary_;
    }

  private:
    // Keys are case-folded names. Rows come ordered by id and only the first of each key is kept,
    // so when names clash ignoring case the lowest id wins.
    Status ReadCompanies() {
        const QueryResult r =
            c_.Query(QStringLiteral("SELECT id, companyname FROM company ORDER BY id"));
        if (!r) return r.error();
        for (int i = 0; i < r.RowCount(); ++i) {
            const QString key = r.Text(i, 1).toCaseFolded();
            if (!companies_.contains(key)) companies_.insert(key, r.Text(i, 0).toLongLong());
        }
        return {};
    }

    // A card without ORG gets the module's new-contact company id. An empty ORG name, or an
    // unknown name when companies may not be created, gives 0. Otherwise it returns the cached id
    // or the id of a newly inserted company, which is cached so later cards with the same name
    // reuse it.
    Result<qint64> CompanyOf(const ImportedCard& card) {
        if (!card.hasOrg) return static_cast<qint64>(Crm().NewContactCompanyId());
        if (card.companyName.isEmpty()) return qint64{0};
        const QString key = card.companyName.toCaseFolded();
        if (const auto found = companies_.constFind(key); found != companies_.constEnd())
            return *found;
        if (!createCompanies_) return qint64{0};
        QString columns = QStringLiteral("companyname");
        for (const HeaderValue& v : NewRecordDefaults())
            columns += QLatin1Char(',') + Connection::QuoteIdentifier(v.column);
        if (Status made = c_.Exec(QStringLiteral("INSERT INTO company (") + columns +
                                  QStringLiteral(") VALUES (") + c_.Quote(card.companyName) +
                                  header_ + QLatin1Char(')'));
            !made)
            return Error{QStringLiteral("firmaet %1 kan ikke opprettes: %2")
                             .arg(card.companyName, made.error().text),
                         0, QString()};
        // Read right after the company INSERT on the same connection.
        const qint64 id = static_cast<qint64>(c_.InsertId());
        companies_.insert(key, id);
        WriteLog(QStringLiteral("Firma opprettet ved import: ") + card.companyName);
        return id;
    }

    void Flush() {
        if (batch_.empty()) return;
        if (c_.Exec(insert_ + rows_)) {
            summary_.stored += static_cast<qint64>(batch_.size());
        } else {
            // One card at a time, to find the ones the server refuses.
            for (const ImportedCard* card : batch_) {
                // This normally hits the cache filled during the first pass, so no company is
                // created twice. A company that still fails falls back to 0 here instead of
                // rejecting the card.
                const qint64 company = CompanyOf(*card).value_or(0);
                if (Status one = c_.Exec(insert_ + CardValues(c_, *card, company, header_)); one)
                    ++summary_.stored;
                else
                    Reject(*card, one.error().text);
            }
        }
        batch_.clear();
        rows_.clear();
    }

    // The reason is recorded in the summary and also written to the log.
    void Reject(const ImportedCard& card, const QString& why) {
        const QString text = QStringLiteral("kortet på linje %1 (%2) ble ikke lagret: %3")
                                 .arg(card.line)
                                 .arg(CardName(card), why);
        summary_.Reject(text);
        WriteLog(QStringLiteral("FEIL: ") + text);
    }

    Connection& c_;
    bool createCompanies_;
    QString insert_;
    QString header_;
    // Case-folded company name to id, filled by ReadCompanies and by each company created.
    QHash<QString, qint64> companies_;
    // Cards whose rows are in rows_, in the same order.
    std::vector<const ImportedCard*> batch_;
    QString rows_;
    RunSummary summary_;
};

// Reads the columns by position in kListColumns order through the incrementing index. The
// company_id column is checked only for NULL, which tells whether the LEFT JOIN found a company,
// and i++ steps past it to companyname.
ExchangeContact ContactOfRow(const QueryResult& r, int row) {
    ExchangeContact c;
    int i = 0;
    const auto next = [&] { return r.Text(row, i++); };
    c.id = next().toLongLong();
    c.realname = next();
    c.initials = next();
    c.title = next();
    c.department = next();
    c.email = next();
    c.homeEmail = next();
    c.internalPhone = next();
    c.mobilePhone = next();
    c.homePhone = next();
    c.homepage = next();
    c.postalAddress = next();
    c.streetAddress = next();
    c.postalCode = next();
    c.city = next();
    c.note = next();
    c.hasCompany = !r.IsNull(row, i++);
    c.companyName = next();
    c.companyTelefax = next();
    c.companyHomepage = next();
    return c;
}

}  // namespace

QString DefaultContactExportPath(ContactFileFormat format) {
    return sevrantepath(QStringLiteral("export")) + (format == ContactFileFormat::VCard
                                                         ? QStringLiteral("contacts.vcf")
                                                         : QStringLiteral("contacts.adr"));
}

// Uses the same condition and order as the contact query, but with the explicit kListColumns list.
// A query error is returned with a prefix.
Result<std::vector<ExchangeContact>> ListedContacts() {
    CrmModule& crm = Crm();
    DataModule& dm = crm.dataModule();
    const QString sql =
        dm.BuildSelect(QLatin1String(kListColumns), QStringLiteral("contact"),
                       QStringLiteral("company"), QStringLiteral("contact.companyid=company.id"),
                       crm.ContactCondition(), QString(), crm.ContactOrder());
    const QueryResult r = dm.connection().Query(sql);
    if (!r) return r.error().In(QStringLiteral("Kan ikke hente kontaktene:"));
    std::vector<ExchangeContact> contacts;
    contacts.reserve(static_cast<std::size_t>(r.RowCount()));
    for (int row = 0; row < r.RowCount(); ++row) contacts.push_back(ContactOfRow(r, row));
    return contacts;
}

// The whole text is built in memory before anything is written. A cancel returns an error, and the
// file on disk is never touched. The last progress call reports done equal to total.
Result<qint64> ExportContacts(ContactFileFormat format, const QString& path,
                              const RunProgress& progress) {
    const Result<std::vector<ExchangeContact>> contacts = ListedContacts();
    if (!contacts) return contacts.error();
    const qint64 total = static_cast<qint64>(contacts->size());
    QString text;
    qint64 done = 0;
    for (const ExchangeContact& c : *contacts) {
        if (!Continue(progress, done, total))
            return Error{QStringLiteral("Eksporten ble avbrutt etter %1 av %2 kontakter; "
                                        "filen er ikke skrevet.")
                             .arg(done)
                             .arg(total),
                         0, QString()};
        text += format == ContactFileFormat::VCard ? VCardText(c) : HotlistText(c);
        ++done;
    }
    if (progress) progress(done, total);
    QString why;
    // On failure, why holds the reason and the error names the path.
    if (!WriteFileAtomic(path, EncodeNorwegianLetters(text), &why))
        return Error{QStringLiteral("Feil under oppretting av ny fil: %1  (%2)").arg(path, why), 0,
                     QString()};
    WriteLog(QStringLiteral("Eksporterte %1 kontakter til %2").arg(total).arg(path));
    return total;
}

// The file is read whole, decoded and closed before any database work. A file with no cards
// returns an empty summary without touching the database or refreshing anything.
Result<RunSummary> ImportContacts(const QString& path, bool createCompanies,
                                  const RunProgress& progress) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error{QStringLiteral("Feil under åpning av %1  (FEILNR.: %2)")
                         .arg(path)
                         .arg(static_cast<int>(file.error())),
                     0, QString()};
    const VCardFile cards = ReadVCards(DecodeNorwegianLetters(file.readAll()));
    file.close();
    if (cards.strayLines > 0)
        WriteLog(QStringLiteral("ADVARSEL: %1 linjer utenfor BEGIN:VCARD ... END:VCARD i %2 "
                                "ble hoppet over")
                     .arg(cards.strayLines)
                     .arg(path));
    if (cards.cards.empty()) return RunSummary{};
    DataModule& dm = Crm().dataModule();
    Result<RunSummary> summary =
        ContactImport(dm.connection(), createCompanies).Run(cards, progress);
    if (summary)
        WriteLog(QStringLiteral("Import av kontakter fra %1: %2")
                     .arg(path, summary->Text().replace(QLatin1Char('\n'), u' ')));
    // Runs whether or not the import succeeded, so the list shows any rows stored before a
    // failure.
    if (dm.ContactQuery().IsActive()) RunContactQuery();
    // The company table is refreshed only when companies may have been created; its result is
    // ignored.
    if (dm.CompanyTable().IsActive() && createCompanies)
        static_cast<void>(dm.CompanyTable().Refresh());
    return summary;
}

}  // namespace crm
