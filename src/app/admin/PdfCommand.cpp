// varlokken-admin pdf: a document's PDF as the window's print to the "PDF" printer writes it,
// for batch runs and other programs. The letterhead and print settings are this
// workstation's company ini.
#include <QFileInfo>

#include "app/admin/AdminContext.h"
#include "app/admin/AdminFileArgs.h"
#include "crm/DocumentCompany.h"
#include "db/Connection.h"
#include "print/PrintEngine.h"
#include "print/PrintRun.h"
#include "print/layouts/DocumentPrints.h"
#include "sales/ItemsView.h"
#include "sales/OfferPrintOptions.h"
#include "sales/SalesModule.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;
using namespace sales;
using namespace print;
using namespace layouts;

namespace admin {

namespace {
// `name` is the word used in the not-found message, e.g. "pdf: finner ikke faktura 1234".
struct KindOption {
    const char* option;
    DocumentKind kind;
    const char* name;
};
// RunPdf counts how many of these options were given; exactly one must be.
const KindOption kKinds[] = {{"order", DocumentKind::Order, "ordre"},
                             {"offer", DocumentKind::Offer, "tilbud"},
                             {"invoice", DocumentKind::Invoice, "faktura"},
                             {"po", DocumentKind::PurchaseOrder, "innkjøp"}};

// The layout and its options as the document's print window would set them from the stored
// settings; `layout` is a title of the print window ("ORDREBEKREFTELSE", "PAKKSEDDEL",
// "PURRING", ...), empty for the window's own.
void Prepare(DocumentKind kind, const QString& layout) {
    // Reads the table's current row, so RunPdf must have opened the filtered table and loaded the
    // lines before calling.
    const Table& t = DocumentTableOf(kind);
    const QString number = t.AsString(QStringLiteral("ordernumber"));
    // Only a pricelock of exactly 1 counts as locked.
    const bool locked = t.AsInteger(QStringLiteral("pricelock")) == 1;
    // Titles compare in upper case, so "pakkseddel" picks the packing slip too.
    const QString upper = layout.toUpper();
    switch (kind) {
        case DocumentKind::Order: {
            // Packing slip and pick list share the delivery options; the pick list only sets
            // pickList.
            if (upper == u"PAKKSEDDEL" || upper == u"PLUKKLISTE") {
                OrderDeliveryChoices choices;
                ReadOrderDeliverySettings(choices);
                choices.pickList = upper == u"PLUKKLISTE";
                PrepareDeliveryPrint(OrderDeliveryOptionsOf(choices, number));
                return;
            }
            OrderPrintChoices choices;
            ReadOrderPrintSettings(choices);
            // The heading defaults from the order's status, then a given layout replaces it, so
            // --layout wins over the status.
            choices.heading =
                DefaultOrderHeading(t.AsString(QStringLiteral("status")), choices.heading);
            if (!layout.isEmpty()) choices.heading = layout;
            PrepareOrderPrint(OrderPrintOptionsOf(choices, number, locked));
            return;
        }
        case DocumentKind::Offer: {
            OfferPrintChoices choices;
            ReadOfferPrintSettings(choices);
            if (!layout.isEmpty()) choices.heading = layout;
            PrepareOfferPrint(OfferPrintOptionsOf(choices, number, locked));
            return;
        }
        case DocumentKind::PurchaseOrder: {
            PurchasePrintChoices choices;
            ReadPurchasePrintSettings(choices);
            if (!layout.isEmpty()) choices.heading = layout;
            PreparePurchaseOrderPrint(PurchasePrintOptionsOf(choices, number, locked));
            return;
        }
        case DocumentKind::Invoice:
            // For an invoice the layout only chooses between the reminder ("PURRING") and the
            // invoice; any other title prints the invoice.
            PrepareInvoicePrint(upper == u"PURRING");
            return;
    }
}
}  // namespace

int RunPdf(const AdminOptions& options, AdminIo& io) {
    const Result<QMap<QString, QString>> parsed = ParseSubcommandOptions(
        options.arguments, {"order", "offer", "invoice", "po", "file", "layout"});
    if (!parsed) {
        AdminFail(io, "pdf: " + parsed.error().text);
        return kAdminUsage;
    }
    const QMap<QString, QString>& args = *parsed;
    const KindOption* chosen = nullptr;
    int kinds = 0;
    for (const KindOption& k : kKinds)
        if (args.contains(QString::fromLatin1(k.option))) {
            chosen = &k;
            ++kinds;
        }
    // Zero or two kinds, e.g. --order with --offer, is a usage error, as is a missing --file.
    if (kinds != 1 || !args.contains("file")) {
        AdminFail(io, "pdf: --order, --offer, --invoice eller --po <nummer> og --file <fil>");
        return kAdminUsage;
    }
    const QString number = args.value(QString::fromLatin1(chosen->option)).trimmed();
    // Made absolute before opening the company, so a relative path is taken from the folder the
    // command was started in.
    const QString file = QFileInfo(args.value("file")).absoluteFilePath();

    AdminContext admin(io, 0);
    if (Status opened = admin.OpenWorkstationCompany(options, io); !opened)
        return AdminFail(io, opened.error().text);
    DataModule& dm = admin.dataModule();
    SalesModule sales(dm);

    Table& documents = DocumentTableOf(chosen->kind);
    // The number is quoted into the filter, so any text the user typed is matched as a value.
    if (Status filtered = documents.SetFilterSql("ordernumber = " + dm.connection().Quote(number));
        !filtered)
        return AdminFail(io, filtered.error().text);
    documents.SetFiltered(true);
    if (Status opened = documents.Open(); !opened) return AdminFail(io, opened.error().Message());
    if (documents.IsEmpty())
        return AdminFail(io, QStringLiteral("pdf: finner ikke ") + QString::fromUtf8(chosen->name) +
                                 " " + number);
    // The lines of the current row's id are loaded; Prepare and the print both read them.
    if (!ShowDocumentLines(chosen->kind, documents.AsInteger(QStringLiteral("id"))))
        return AdminFail(io, QStringLiteral("pdf: kan ikke lese linjene"));

    // Must follow the open and the lines, as Prepare reads the document row.
    Prepare(chosen->kind, args.value("layout").trimmed());
    PrinterChoice choice;
    choice.name = kPdfPrinter;
    choice.pdfFile = file;
    // A failure has been written on err by the print run.
    if (PrintOn(choice) != PrintResult::Printed) return kAdminFailed;
    // The page count is read from the engine after the run.
    io.out << "PDF skrevet: " << file << " (" << Engine().Pages().size() << " sider)\n";
    return kAdminOk;
}

}  // namespace admin
