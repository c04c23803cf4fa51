// varlokken-admin import-prices and import-discounts: a vendor's price list and discount
// list into the product register, as the windows "Importer prisliste" and "Importer
// rabattliste" import them, for batch runs. Each prints its summary (lines read, stored,
// rejected); the rejected lines stand in the log with their texts.
#include <QFileInfo>

#include "app/admin/AdminContext.h"
#include "app/admin/AdminFileArgs.h"
#include "db/Connection.h"
#include "products/DiscountListImport.h"
#include "products/PriceListImport.h"
#include "products/ProductBulk.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace products;

namespace admin {

namespace {

// Prints the text and returns kAdminUsage instead of AdminFail's own result, so argument mistakes
// exit with the usage code while later failures exit with what AdminFail returns.
int Usage(AdminIo& io, const QString& text) {
    AdminFail(io, text);
    return kAdminUsage;
}

}  // namespace

// Every argument is checked before the company is opened, so a bad option exits without touching
// the database. --file, --vendor and --mode take values; --update-text and --convert are flags
// whose presence alone sets them.
int RunImportPrices(const AdminOptions& options, AdminIo& io) {
    const Result<QMap<QString, QString>> parsed = ParseSubcommandOptions(
        options.arguments, {"file", "vendor", "mode"}, {"update-text", "convert"});
    if (!parsed) return Usage(io, "import-prices: " + parsed.error().text);
    if (!parsed->contains("file") || !parsed->contains("vendor"))
        return Usage(io, "import-prices: --file <fil> og --vendor <firma-id>");
    PriceImportOptions import;
    // Without --mode the import only updates existing products; any word other than update, add or
    // replace is a usage error.
    const QString mode = parsed->value("mode", "update");
    if (mode == "update") {
        import.mode = PriceImportMode::UpdateExisting;
    } else if (mode == "add") {
        import.mode = PriceImportMode::UpdateAndAdd;
    } else if (mode == "replace") {
        import.mode = PriceImportMode::ImportAllNew;
    } else {
        return Usage(io, "import-prices: --mode update, add eller replace");
    }
    bool whole = false;
    import.vendorId = parsed->value("vendor").toLongLong(&whole);
    if (!whole || import.vendorId <= 0)
        return Usage(io, "import-prices: --vendor tar et firmas id (et helt tall)");
    import.updateText = parsed->contains("update-text");
    import.convert = parsed->contains("convert");
    // The path is resolved against the current working folder here, before any database work.
    const QString file = QFileInfo(parsed->value("file")).absoluteFilePath();

    AdminContext admin(io, 0);
    if (Status opened = admin.OpenWorkstationCompany(options, io); !opened)
        return AdminFail(io, opened.error().text);
    Connection& db = admin.dataModule().connection();
    // The vendor id is a checked positive integer, so it goes straight into the SQL. An unknown
    // vendor fails with its own message before any line of the file is read.
    const QueryResult vendor =
        db.Query("SELECT companyname FROM company WHERE id=" + QString::number(import.vendorId));
    if (!vendor) return AdminFail(io, "import-prices: " + vendor.error().text);
    if (vendor.IsEmpty())
        return AdminFail(io,
                         "import-prices: finner ikke firma " + QString::number(import.vendorId));
    const Result<ImportSummary> done = ImportPriceList(file, import);
    if (!done) return AdminFail(io, "import-prices: " + done.error().text);
    io.out << ImportSummaryText("Prisliste", *done) << "\n";
    return kAdminOk;
}

// Only --file is accepted; the discount import runs with default options.
int RunImportDiscounts(const AdminOptions& options, AdminIo& io) {
    const Result<QMap<QString, QString>> parsed =
        ParseSubcommandOptions(options.arguments, {"file"});
    if (!parsed) return Usage(io, "import-discounts: " + parsed.error().text);
    if (!parsed->contains("file")) return Usage(io, "import-discounts: --file <fil>");
    const QString file = QFileInfo(parsed->value("file")).absoluteFilePath();

    AdminContext admin(io, 0);
    if (Status opened = admin.OpenWorkstationCompany(options, io); !opened)
        return AdminFail(io, opened.error().text);
    DataModule& dm = admin.dataModule();
    // The recalculation writes its user on the products: the first user, as the demo's rules.
    const QueryResult user = dm.connection().Query("SELECT IFNULL(MIN(id), 0) FROM users");
    // When the query fails, or the users table is empty (IFNULL gives 0), the user id is 0.
    admin.context().logon().CurrentUserId = user.ok() ? user.Scalar().toInt() : 0;
    const Result<ImportSummary> done = ImportDiscountList(file, DiscountImportOptions{});
    if (!done) return AdminFail(io, "import-discounts: " + done.error().text);
    io.out << ImportSummaryText("Rabattliste", *done) << "\n";
    // The new discounts give new prices, as the window's import ends.
    QString why;
    // The summary is already printed, so a failed recalculation still leaves the import's counts
    // on output while the command exits with the failure.
    if (!RecalculateProductPrices(dm.ProductTable(), &why))
        return AdminFail(io, "import-discounts: rekalkuleringen av prisene feilet: " + why);
    io.out << "Prisene er rekalkulert.\n";
    return kAdminOk;
}

}  // namespace admin
