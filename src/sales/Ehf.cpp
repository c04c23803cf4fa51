/*
 * Builds the EHF XML of an invoice and writes it to a file. MakeEhf reads the invoice into an
 * EhfInvoice and renders it with EhfXml. WriteEhfFile works out the path from the invoice number,
 * creates the folder and hands over to WriteEhfTo, which writes the file atomically and logs the
 * path. Read and write failures pass through Logged, which writes them to the program log and
 * returns them unchanged.
 */
#include "sales/Ehf.h"

#include <QDir>
#include <QFileInfo>

#include "data/DataModule.h"
#include "db/Connection.h"
#include "frame/AppContext.h"
#include "frame/Folders.h"
#include "frame/Log.h"
#include "platform/AtomicFile.h"
#include "platform/Environment.h"
#include "sales/EhfInvoice.h"
#include "sales/EhfXml.h"

using namespace platform;
using namespace frame;
using namespace db;
using namespace data;

namespace sales {

namespace {
template <typename T>
Result<T> Logged(Result<T> result) {
    // Only failures are logged; a success passes through untouched.
    if (!result) Ctx().log().WriteLog(QStringLiteral("FEIL: EHF: ") + result.error().Message());
    return result;
}

QString InvoiceNumber(int invoiceId) {
    const QueryResult r = DM().connection().Query(
        QStringLiteral("SELECT ordernumber FROM invoice WHERE id=%1").arg(invoiceId));
    // A failed query or a missing row gives an empty number, which gives the file name "F.xml".
    return r && !r.IsEmpty() ? r.Text(0, 0).trimmed() : QString();
}
}  // namespace

Result<QByteArray> MakeEhf(int invoiceId) {
    Result<EhfInvoice> doc = ReadEhfInvoice(invoiceId);
    if (!doc) return Logged<QByteArray>(doc.error());
    return EhfXml(*doc);
}

QString EhfFilePath(const QString& invoiceNumber) {
    QString folder = sevrantepath(QStringLiteral("export\\xml"));
    // When sevrantepath gives no folder, the export/xml folder under BaseFolder is used.
    if (folder.isEmpty()) folder = BaseFolder() + QStringLiteral("export/xml/");
    // A trailing slash is ensured so that the file name can be appended directly.
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    // A number is a file name: no folder separators in it.
    QString name = invoiceNumber;
    // "A/17" becomes "A_17", giving the file "FA_17.xml".
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return folder + QStringLiteral("F") + name + QStringLiteral(".xml");
}

Status WriteEhfTo(int invoiceId, const QString& path) {
    const Result<QByteArray> xml = MakeEhf(invoiceId);
    if (!xml) return xml.error();
    QString why;
    // `why` receives the reason of the failure and becomes the error's text.
    if (!WriteFileAtomic(path, *xml, &why))
        return Logged<QString>(Error{why, 0, QStringLiteral("Kan ikke skrive ") + path}).error();
    Ctx().log().WriteLog(QStringLiteral("EHF skrevet: ") + path);
    return {};
}

Result<QString> WriteEhfFile(int invoiceId) {
    const QString path = EhfFilePath(InvoiceNumber(invoiceId));
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return Logged<QString>(
            Error{QStringLiteral("Kan ikke opprette mappen ") + folder, 0, QString()});
    if (Status s = WriteEhfTo(invoiceId, path); !s) return s.error();
    return path;
}

}  // namespace sales
