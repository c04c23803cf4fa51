// The contact exchange and the company formatting on the large company (40 000 contacts,
// 20 000 companies): the vCard export of every contact (target <= 5 s), its import as new
// contacts (<= 10 s; the imported rows are removed again afterwards), and "Legg til +47 på
// norske nummer" over every company (<= 1.5x the same UPDATEs sent bare in one transaction;
// the numbers are put back afterwards).
#include <mysql.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchData.h"
#include "BenchSupport.h"
#include "SilentPrompter.h"
#include "crm/AddressFormatting.h"
#include "crm/ContactExchange.h"
#include "crm/CrmModule.h"
#include "data/DataModule.h"
#include "frame/AppContext.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;

namespace {

void Print(const char* what, double ours, double bare, const char* targetText, bool over) {
    std::printf("%-55s %8.3f s | bare %8.3f s | ratio %.2f (target %s)%s\n", what, ours, bare,
                bare > 0 ? ours / bare : 0.0, targetText, over ? "  ** OVER **" : "");
}

struct Phone {
    QByteArray id;
    QByteArray phone;
};

// Every company's phone as the server holds it.
std::vector<Phone> Phones(MYSQL* bare) {
    std::vector<Phone> out;
    if (mysql_query(bare, "SELECT id, phone FROM company ORDER BY id") != 0) return out;
    MYSQL_RES* res = mysql_store_result(bare);
    while (MYSQL_ROW row = mysql_fetch_row(res))
        out.push_back({row[0], row[1] ? QByteArray(row[1]) : QByteArray()});
    mysql_free_result(res);
    return out;
}

// One UPDATE per company in one transaction: phone := prefix + the number read.
void SetPhones(MYSQL* bare, const std::vector<Phone>& phones, const QByteArray& prefix) {
    bench::ExecBare(bare, "START TRANSACTION");
    for (const Phone& p : phones) {
        if (p.phone.isEmpty()) continue;
        bench::ExecBare(bare,
                        "UPDATE company SET phone='" + prefix + p.phone + "' WHERE id=" + p.id);
    }
    bench::ExecBare(bare, "COMMIT");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    AppContext ctx(std::make_unique<SilentPrompter>());
    ctx.logon().AdminMode = true;
    ctx.logon().ConnectState = 1;
    ctx.logon().CurrentUserId = 1;
    DataModule dm;
    bench::Check(dm.connection().Connect(bench::ServerParams()));
    if (!bench::EnsureBenchData(dm.connection())) return 1;
    MYSQL* bare = bench::ConnectBare();
    CrmModule crmRules(dm);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("contacts.vcf"));

    // The export of every contact.
    qint64 written = 0;
    const double exported = bench::BestOf(3, [&] {
        const Result<qint64> r = ExportContacts(ContactFileFormat::VCard, file);
        if (!r) bench::Check(r.error());
        written = *r;
    });
    std::printf("vCard export: %lld contacts, %lld bytes\n", static_cast<long long>(written),
                static_cast<long long>(QFileInfo(file).size()));
    const double bareRead = bench::BestOf(3, [&] {
        bench::ExecBare(bare,
                        "SELECT contact.*, company.companyname, company.telefax, "
                        "company.homepage FROM contact LEFT JOIN company ON "
                        "contact.companyid=company.id ORDER BY realname");
    });
    Print("vCard export of every contact", exported, bareRead, "<= 5 s", exported > 5);

    // The import of the same file as new contacts, removed again.
    const QByteArray lastId = bench::ScalarBare(bare, "SELECT MAX(id) FROM contact");
    RunSummary summary;
    const double imported = bench::Seconds([&] {
        const Result<RunSummary> r = ImportContacts(file, false);
        if (!r) bench::Check(r.error());
        summary = *r;
    });
    std::printf("vCard import: %s\n", summary.Text().toUtf8().constData());
    bench::ExecBare(bare, "DELETE FROM contact WHERE id > " + lastId);
    Print("vCard import of every contact", imported, 0, "<= 10 s", imported > 10);

    // "Legg til +47" over every company, against the same UPDATEs sent bare.
    const std::vector<Phone> phones = Phones(bare);
    // The bare work is the rows the run changes: numbers beginning with "0" get no prefix.
    std::vector<Phone> changed;
    for (const Phone& p : phones)
        if (!p.phone.isEmpty() && !p.phone.startsWith('0')) changed.push_back(p);
    const double bareUpdates = bench::Seconds([&] { SetPhones(bare, changed, "+47 "); });
    SetPhones(bare, phones, "");
    FormatOptions add47;
    add47.add47 = true;
    RunSummary formatted;
    const double ours = bench::Seconds([&] {
        const Result<RunSummary> r = FormatCompanies(add47);
        if (!r) bench::Check(r.error());
        formatted = *r;
    });
    SetPhones(bare, phones, "");
    std::printf("formatting: %s\n", formatted.Text().toUtf8().constData());
    Print("\"Legg til +47\" over every company", ours, bareUpdates, "<= 1.5x bare",
          ours > 1.5 * bareUpdates);
    mysql_close(bare);
    return 0;
}
