// varlokken-admin ehf: an approved invoice's EHF (Peppol BIS Billing 3.0) as the invoice
// window's "Lagre" writes it, for batch sending through an access point's software. The
// seller's details are this workstation's company ini.
#include <QFileInfo>

#include "app/admin/AdminContext.h"
#include "app/admin/AdminFileArgs.h"
#include "db/Connection.h"
#include "sales/Ehf.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace sales;

namespace admin {

int RunEhf(const AdminOptions& options, AdminIo& io) {
    const Result<QMap<QString, QString>> parsed =
        ParseSubcommandOptions(options.arguments, {"invoice", "file"});
    if (!parsed) {
        AdminFail(io, "ehf: " + parsed.error().text);
        return kAdminUsage;
    }
    if (!parsed->contains("invoice") || !parsed->contains("file")) {
        AdminFail(io, "ehf: --invoice <nummer> og --file <fil>");
        return kAdminUsage;
    }
    const QString number = parsed->value("invoice").trimmed();
    const QString file = QFileInfo(parsed->value("file")).absoluteFilePath();

    AdminContext admin(io, 0);
    if (Status opened = admin.OpenWorkstationCompany(options, io); !opened)
        return AdminFail(io, opened.error().text);
    DataModule& dm = admin.dataModule();

    const QueryResult found = dm.connection().Query(
        "SELECT id FROM invoice WHERE ordernumber = " + dm.connection().Quote(number) +
        " ORDER BY id LIMIT 1");
    if (!found) return AdminFail(io, found.error().Message());
    if (found.IsEmpty()) return AdminFail(io, QStringLiteral("ehf: finner ikke faktura ") + number);
    if (Status written = WriteEhfTo(found.Scalar().toInt(), file); !written)
        // One line on err: the problems joined.
        return AdminFail(io, QStringLiteral("ehf: ") +
                                 written.error().Message().replace(QLatin1Char('\n'), u' '));
    io.out << "EHF skrevet: " << file << "\n";
    return kAdminOk;
}

}  // namespace admin
