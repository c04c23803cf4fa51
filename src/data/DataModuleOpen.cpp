// Opening the datasets as the user's rights allow, and the log-on steps that do it.
#include "data/DataModule.h"
#include "data/Rights.h"
#include "frame/AppContext.h"
#include "frame/BusyCursor.h"

using namespace frame;
using namespace db;

namespace data {

namespace {

// The config section where TableSwitchedOff reads, and SetTableSwitchedOff writes, the "NO_" plus
// catalogue key entries.
const QString kLogonSection = QStringLiteral("VARLOKKEN_SQL");

// Gives the table name of a Table whose name is not empty. Any other dataset, such as a Query, or
// a Table with an empty name, falls back to the key, which may itself be empty.
QString NameOf(const Dataset& dataset, const QString& key) {
    if (const auto* table = dynamic_cast<const Table*>(&dataset);
        table && !table->TableName().isEmpty())
        return table->TableName();
    return key;
}

// Integer text counts as true when nonzero, so "2" is true and " 0 " is false after trimming. Any
// other text is true only if it reads "true" in any case, so an empty or missing value is false.
bool BoolText(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const int value = t.toInt(&ok);
    if (ok) return value != 0;
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Checks the read right by the dataset's key, or by its table name when the key is empty, then
// refreshes, opens or reopens the dataset. Log lines are always written, but message boxes appear
// only outside a log-on. Returns whether the open or refresh succeeded.
bool DataModule::OpenTableWithRights(Dataset& dataset, bool refreshIfOpen, bool goToLast) {
    BusyCursor busy;
    Log& log = Ctx().log();
    const LogonValues& logon = Ctx().logon();
    QString key = KeyOf(dataset);
    const QString table = NameOf(dataset, key);
    // When KeyOf is empty, NameOf has already fallen back to the table name, so the right checks
    // use that name.
    if (key.isEmpty()) key = table;
    if (!HasReadRight(key)) {
        log.WriteLog(QStringLiteral("INGEN TILGANG TIL ") + table);
        if (!logon.LogonInProgress)
            ShowMessage(QStringLiteral("Feil"),
                        QStringLiteral("Ingen tilgang til tabellen ") + table);
        return false;
    }
    const bool writable = HasWriteRight(key);
    // A writable dataset the user may no longer write is opened again, read-only.
    if (!writable && !dataset.IsReadOnly()) refreshIfOpen = false;
    Status opened;
    // Refreshing or opening in place leaves the read-only flag as it is. Only the close-and-open
    // branch sets the flag from the write right.
    if (refreshIfOpen) {
        opened = dataset.IsActive() ? dataset.Refresh() : dataset.Open();
    } else {
        dataset.Close();
        dataset.SetReadOnly(!writable);
        opened = dataset.Open();
    }
    // Moves to the last row only after a successful open.
    if (opened && goToLast) dataset.Last();
    // The schema-qualified name goes into every log line and message below. The "opening" line is
    // logged even when the open failed, and the failure line follows it.
    const QString qualified = SchemaName() + QLatin1Char('.') + table;
    log.WriteLog(QStringLiteral("Åpner tabellen ") + qualified);
    if (!opened) {
        log.WriteLog(QStringLiteral("FEIL: kan ikke åpne tabellen ") + qualified);
        log.WriteDetail(opened.error().text);
        // The message, then the server's reason on the next line.
        if (!logon.LogonInProgress)
            ShowMessage(
                QStringLiteral("Feil"),
                opened.error().In(QStringLiteral("Kan ikke åpne tabellen ") + qualified).Message());
    }
    return opened.ok();
}

// Steps shared by PrepareTable and PrepareQuery: read-only by the write right, the progress
// step and the "NO_" switch. `skipped` tells a switched-off dataset.
bool DataModule::PrepareCommon(Dataset& dataset, const QString& key, const QString& message,
                               bool& skipped) {
    // The read-only flag is set before the switch test, so a switched-off dataset gets its flag
    // too. Progress advances once for each dataset, skipped or not. The function always returns
    // true, so callers read only `skipped`.
    const bool readOnly = !HasWriteRight(key);
    dataset.SetReadOnly(readOnly);
    const QString text =
        message + (readOnly ? QStringLiteral(" (LES)") : QStringLiteral(" (LES/SKRIV)"));
    ProgressAdvance();
    skipped = TableSwitchedOff(key);
    if (skipped) {
        Ctx().log().WriteLog(text + QStringLiteral(", valgt ikke åpnes."));
        return true;
    }
    // Progress text is shown only for datasets that will be opened.
    ProgressText(CatalogueName(CatalogueIndex(key)));
    Ctx().log().WriteLog(text);
    return true;
}

// Passes false for refreshIfOpen, so the table is always closed and reopened with its flag from
// the write right. A switched-off table counts as success.
bool DataModule::PrepareTable(Table& table) {
    QString key = KeyOf(table);
    if (key.isEmpty()) key = table.TableName();
    bool skipped = false;
    PrepareCommon(table, key, QStringLiteral("Klargjør tabellen ") + key, skipped);
    if (skipped) return true;
    return OpenTableWithRights(table, false, false);
}

// Opens the query directly, without the read-right check of OpenTableWithRights. A switched-off
// query counts as success. A failed open logs the statement and the error and returns false.
bool DataModule::PrepareQuery(Query& query, const QString& catalogueKey) {
    bool skipped = false;
    PrepareCommon(query, catalogueKey, QStringLiteral("Klargjør tabellen (query) ") + catalogueKey,
                  skipped);
    if (skipped) return true;
    // The document list's statement needs the logged-on user's record filter.
    if (&query == &documentQuery_ && query.Sql().isEmpty()) query.SetSql(DocumentBaseSql());
    Ctx().log().WriteLog(QStringLiteral("Åpner Query ") + catalogueKey);
    // Closing first makes an already open query run its statement again.
    query.Close();
    if (query.Open()) return true;
    Ctx().log().WriteLog(QStringLiteral("SQLERROR: ") + query.Sql());
    Ctx().log().WriteDetail(query.LastError());
    return false;
}

bool DataModule::TableSwitchedOff(const QString& catalogueKey) const {
    return BoolText(Ctx().config().ReadKey(kLogonSection, QStringLiteral("NO_") + catalogueKey));
}

void DataModule::SetTableSwitchedOff(const QString& catalogueKey, bool off) {
    // Writes "1" or "0", which BoolText reads back as true or false.
    Ctx().config().WriteKey(kLogonSection, QStringLiteral("NO_") + catalogueKey,
                            off ? QStringLiteral("1") : QStringLiteral("0"));
}

void DataModule::SetProgress(std::function<void(const QString&)> text,
                             std::function<void()> advance) {
    // Either callback may be empty, and ProgressText and ProgressAdvance then do nothing.
    progressText_ = std::move(text);
    progressAdvance_ = std::move(advance);
}

void DataModule::ProgressText(const QString& text) const {
    if (progressText_) progressText_(text);
}

void DataModule::ProgressAdvance() const {
    if (progressAdvance_) progressAdvance_();
}

}  // namespace data
