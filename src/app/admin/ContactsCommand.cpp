// varlokken-admin export-contacts and import-contacts: the contact register to and from a
// vCard 3.0 file as the contact import and export window does it, for batch runs and for
// other programs.
#include <QFileInfo>

#include "app/admin/AdminContext.h"
#include "app/admin/AdminFileArgs.h"
#include "crm/ContactExchange.h"
#include "crm/CrmModule.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;

namespace admin {

namespace {
// One line on err: the message's lines joined.
int Fail(AdminIo& io, const QString& command, const Error& error) {
    return AdminFail(
        io, command + QStringLiteral(": ") + error.Message().replace(QLatin1Char('\n'), u' '));
}
}  // namespace

int RunExportContacts(const AdminOptions& options, AdminIo& io) {
    const Result<QMap<QString, QString>> parsed =
        ParseSubcommandOptions(options.arguments, {"file"});
    if (!parsed || !parsed->contains("file")) {
        AdminFail(io, "export-contacts: " +
                          (parsed ? QStringLiteral("--file <fil>") : parsed.error().text));
        return kAdminUsage;
    }
    const QString file = QFileInfo(parsed->value("file")).absoluteFilePath();
    AdminContext admin(io, 0);
    if (Status opened = admin.OpenWorkstationCompany(options, io); !opened)
        return AdminFail(io, opened.error().text);
    CrmModule crm(admin.dataModule());
    const Result<qint64> written = ExportContacts(ContactFileFormat::VCard, file);
    if (!written) return Fail(io, QStringLiteral("export-contacts"), written.error());
    io.out << "Eksporterte " << *written << " kontakter til " << file << "\n";
    return kAdminOk;
}

int RunImportContacts(const AdminOptions& options, AdminIo& io) {
    const Result<QMap<QString, QString>> parsed =
        ParseSubcommandOptions(options.arguments, {"file"}, {"create-companies"});
    if (!parsed || !parsed->contains("file")) {
        AdminFail(
            io, "import-contacts: " + (parsed ? QStringLiteral("--file <fil> [--create-companies]")
                                              : parsed.error().text));
        return kAdminUsage;
    }
    const QString file = QFileInfo(parsed->value("file")).absoluteFilePath();
    AdminContext admin(io, 0);
    if (Status opened = admin.OpenWorkstationCompany(options, io); !opened)
        return AdminFail(io, opened.error().text);
    CrmModule crm(admin.dataModule());
    const Result<RunSummary> summary = ImportContacts(file, parsed->contains("create-companies"));
    if (!summary) return Fail(io, QStringLiteral("import-contacts"), summary.error());
    io.out << summary->Text() << "\n";
    for (const QString& rejected : summary->rejections) io.out << "Avvist: " << rejected << "\n";
    if (summary->total == 0)
        return AdminFail(
            io, QStringLiteral("import-contacts: fant ingen kontakter (BEGIN:VCARD) i ") + file);
    // Like the price imports: a run that went through is done, its rejected cards named in
    // the summary.
    return kAdminOk;
}

}  // namespace admin
