/*
 * Writes accounting entries and finds the accounts that postings go to. An entry takes its next
 * entry number and its insert inside one retried transaction, so the number and the row are
 * committed together. Amounts are written as text rounded to two places. A posting account comes
 * from the program settings, and a missing one yields an error naming the setting and its dialog
 * caption.
 */
#include "accounts/Entries.h"

#include <QStringList>

#include "accounts/EntryNumbering.h"
#include "data/NumberCounter.h"
#include "data/RecordHeader.h"
#include "data/VatRates.h"
#include "db/Connection.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace db;
using namespace data;

namespace accounts {

namespace {

constexpr int kAmountPlaces = 2;

// The posting settings as the setup dialog captions them.
QString SettingCaption(const QString& key) {
    // Maps setting keys to the setup dialog's captions; keys are compared as UTF-8 because one
    // contains "ø".
    static const struct {
        const char* key;
        const char* caption;
    } captions[] = {
        {"PosteringKontoFaktura", "Faktura ut:"},
        {"PosteringKontoFordring", "Kundefordringer:"},
        {"PosteringKontoBank", "Bankkonto:"},
        {"PosteringKontoInnkjøp", "Leverandørgjeld:"},
    };
    for (const auto& c : captions)
        if (key == QString::fromUtf8(c.key)) return QString::fromUtf8(c.caption);
    // An unknown key has no caption, and the error message then leaves out the parenthesised
    // caption.
    return QString();
}

QString AmountText(const Decimal& amount) { return amount.Round(kAmountPlaces).ToString(); }

}  // namespace

Decimal EntryVat(const Decimal& sum, int vatCode) {
    // The VAT is the code's rate as a percentage of the sum, rounded to two places.
    return Decimal::Percent(sum, VatRate(vatCode), kAmountPlaces);
}

Result<WrittenEntry> InsertEntry(Connection& connection, const EntryValues& v) {
    const QString what = QStringLiteral("Kan ikke lagre posteringen");
    // Invalid amounts are refused before any transaction or entry number is used.
    if (!v.sum.IsValid() || !v.vatsum.IsValid())
        return Error{QStringLiteral("Beløpet er ikke et tall"), 0, what};
    WrittenEntry written;
    // The lambda may run more than once. Columns, values and the entry number are all rebuilt
    // inside it, so a retry starts clean, and `written` holds only the last attempt.
    const Status done = InRetriedTransaction(connection, [&]() -> Status {
        // The number is drawn inside the transaction, so a rolled-back attempt draws again.
        const Result<int> number = NextEntryNo(connection);
        if (!number) return number.error();
        QStringList columns, values;
        for (const HeaderValue& h : NewRecordDefaults()) {
            columns << Connection::QuoteIdentifier(h.column);
            values << QString::number(h.value);
        }
        // An entry without a valid date is dated today.
        const QDate date = v.date.isValid() ? v.date : QDate::currentDate();
        const auto add = [&](const char* column, const QString& value) {
            columns << QString::fromLatin1(column);
            values << value;
        };
        // Text values go through `Quote`; numbers and rounded amounts are inserted as they are.
        add("entrydate", connection.Quote(date.toString(Qt::ISODate)));
        add("companyid", QString::number(v.companyId));
        add("sum", AmountText(v.sum));
        add("vatsum", AmountText(v.vatsum));
        add("vatcode", QString::number(v.vatCode));
        add("from_account", QString::number(v.fromAccount));
        add("to_account", QString::number(v.toAccount));
        add("entrytext", connection.Quote(v.text));
        add("invoiceno", connection.Quote(v.invoiceNo));
        add("department", connection.Quote(v.department));
        add("projectid", QString::number(v.projectId));
        add("subprojectid", QString::number(v.subprojectId));
        add("assetid", QString::number(v.assetId));
        add("entryno", QString::number(*number));
        if (Status s = connection.Exec(
                QStringLiteral("INSERT INTO entries (") + columns.join(QLatin1Char(',')) +
                QStringLiteral(") VALUES (") + values.join(QLatin1Char(',')) + QLatin1Char(')'));
            !s)
            return s;
        // Read right after the INSERT, on the same connection, so it is this entry's id.
        written.id = static_cast<qint64>(connection.InsertId());
        written.entryNo = *number;
        return {};
    });
    // A failed attempt's error is reported as a failure to save the entry.
    if (!done) return done.error().In(what);
    return written;
}

Result<int> PostingAccount(const QString& settingKey) {
    const QString text = Ctx().config().ReadKey(ConfigStore::StandardSection, settingKey).trimmed();
    bool ok = false;
    const int account = text.toInt(&ok);
    // Surrounding spaces are trimmed, so " 1500 " gives 1500. An empty value, a non-number, 0 or a
    // negative number is an error.
    if (ok && account > 0) return account;
    const QString caption = SettingCaption(settingKey);
    return Error{
        QStringLiteral("Kontoen for posteringen er ikke satt: innstillingen \"") + settingKey +
            QStringLiteral("\"") +
            (caption.isEmpty() ? QString()
                               : QStringLiteral(" (\"") + caption + QStringLiteral("\")")) +
            QStringLiteral(" må ha et kontonummer. Den settes i programoppsettet."),
        0, QString()};
}

}  // namespace accounts
