/*
 * Holds the line commands shared by the item frame's buttons and the line menu. Run is the gate:
 * it saves the grid's edited line first and skips the operation when that save fails. The other
 * functions work on the line query and the product table through DM(), or open windows by their
 * registry name. Most failures are shown through OkOrReport or Report.
 */
#include "sales/ui/LineCommands.h"

#include <QClipboard>
#include <QGuiApplication>

#include "data/DataModule.h"
#include "db/Dataset.h"
#include "db/Table.h"
#include "frame/ErrorReport.h"
#include "frame/Prompter.h"
#include "frame/WindowRegistry.h"
#include "sales/DocumentTotals.h"
#include "sales/DocumentWork.h"
#include "sales/ItemsView.h"
#include "sales/LineBulk.h"
#include "sales/LineProducts.h"
#include "sales/MergeLines.h"
#include "sales/ui/LineGrid.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;
using namespace sales;

namespace sales_ui::linecommands {

// A null grid runs the operation with no save. A PostLine that returns false leaves the typed
// values in place, and the operation does not run.
void Run(LineGrid* grid, const std::function<void()>& operation) {
    if (grid && !grid->PostLine()) return;
    operation();
}

// A line still being inserted is only cancelled, and nothing is deleted. Pending edits on a saved
// line are cancelled first, so the delete works on the stored row; DeleteLine's status is
// discarded.
void DeleteCurrentLine(DocumentKind kind) {
    Dataset& items = DM().ItemsQuery();
    if (items.State() == DatasetState::Insert) {
        items.Cancel();
        return;
    }
    if (items.IsEditing()) items.Cancel();
    (void)DeleteLine(kind);
}

// Only a failure that carries text is shown; a failure with empty text stays silent.
void Report(const Status& status) {
    if (!status && !status.error().text.isEmpty()) ReportError(status.error());
}

void UpdateOpenDocumentTotals() {
    if (const auto kind = FirstOpenDocument())
        OkOrReport(UpdateDocumentTotals(*kind));
    else
        RequeryItems();
}

void MergeAfterQuestion() {
    const bool withinSection =
        AskYesNo(QStringLiteral("Slå sammen varelijer kun innenfor samme avsnitt?"), true);
    (void)MergeLines(withinSection);
}

// The clipboard pointer is checked because QGuiApplication::clipboard() can return null.
void CopyTillTextToClipboard() {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(TillText());
}

void NewProductFromLine() {
    Dataset& items = DM().ItemsQuery();
    // With no current line there is nothing to copy, and the command returns without a message.
    if (!items.IsActive() || items.IsEmpty()) return;
    const QString code = items.AsString(QStringLiteral("productcode"));
    const QString text = items.AsString(QStringLiteral("producttext"));
    const QString piece = items.AsString(QStringLiteral("piece"));
    const Decimal discount = items.AsDecimal(QStringLiteral("discount"), 6);
    const Decimal cost = items.AsDecimal(QStringLiteral("cost"), 6);
    const qint64 vatCode = items.AsInteger(QStringLiteral("VATcode"));
    Table& products = DM().ProductTable();
    // The product table is opened on demand, and any pending product edit is posted before a new
    // record is inserted.
    if (!products.IsActive() && !DM().OpenTableWithRights(products, false, false)) return;
    if (products.IsEditing() && !OkOrReport(products.Post())) return;
    // The new product is left unposted in insert state; the ProductDataForm window is where it
    // gets saved or dropped.
    if (!OkOrReport(products.Insert())) return;
    products.SetString(QStringLiteral("productcode"), code);
    products.SetString(QStringLiteral("producttext"), text);
    products.SetString(QStringLiteral("piece"), piece);
    products.SetDecimal(QStringLiteral("discount"), discount);
    products.SetDecimal(QStringLiteral("cost"), cost);
    products.SetInteger(QStringLiteral("vatcode"), vatCode);
    ShowWindow(QStringLiteral("ProductDataForm"));
}

void OpenCodeLookup() { ShowWindow(QStringLiteral("ItemsAddForm"), QStringLiteral("code")); }

// The product list for picking: Enter there opens "Hent vare" on the product.
void ShowProductRegister() {
    ShowWindow(QStringLiteral("ProductListForm"), QStringLiteral("pick"));
}

// Offer, and any kind the switch does not return for, falls through to 0, which ShowTerminalImport
// takes as "open nothing".
int TerminalTarget(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::Order:
            return 1;
        case DocumentKind::PurchaseOrder:
            return 2;
        case DocumentKind::Invoice:
            return 3;
        case DocumentKind::Offer:
            break;
    }
    return 0;
}

void ShowTerminalImport(DocumentKind kind) {
    if (const int target = TerminalTarget(kind))
        ShowWindow(QStringLiteral("ProductTerminalDialogForm"), QString::number(target));
}

}  // namespace sales_ui::linecommands
