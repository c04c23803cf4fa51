/*
 * Shows a document's lines in a QTableView over a DatasetTableModel on DM().ItemsQuery(), with a
 * column set that depends on the document kind. Cells are edited through LineEditorDelegate, and
 * every save goes through PostLine and sales::SaveLine. The model asks the grid through callbacks
 * whether a row is editable, how to sort and whether a row may be left. typedNewLine_ records
 * whether a new row received any input, and that decides whether PostLine saves it or drops it.
 * lineLocks_ caches the locks of the shown lines and is read again on each model reset while the
 * grid is visible. Key handling tries the line shortcuts first; then Enter saves the line and Down
 * on the last row starts a new one.
 */
#include "sales/ui/LineGrid.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

#include "data/DataModule.h"
#include "db/Dataset.h"
#include "sales/DocumentWork.h"
#include "sales/ItemsView.h"
#include "sales/SalesModule.h"
#include "sales/ui/LineEditors.h"
#include "ui/DatasetTableModel.h"

using namespace frame;
using namespace db;
using namespace ui;
using namespace data;
using namespace sales;

namespace sales_ui {

namespace {

// ApplyColumnWidths picks its sample text by comparing a column's format with these two strings,
// so a column's format must match them exactly to get a matching width.
const QString kMoney = QStringLiteral("### ##0.00");
const QString kQuantity = QStringLiteral("0.####");

// The purchase-order set has 11 columns, the other set 15. Both contain productcode and
// producttext, which ApplyColumnWidths and AppendLine look up by name.
std::vector<DatasetColumn> LineColumns(crm::DocumentKind kind) {
    // A purchase order's lines are valued at cost and received.
    if (kind == crm::DocumentKind::PurchaseOrder)
        return {
            {"productcode", "Varenr.", "", true},
            {"producttext", "Varetekst", "", true},
            {"cost", "Pris", kMoney, true},
            {"itemcount", "Antall", kQuantity, true},
            {"itemdelivered", "Mottatt", kQuantity, true},
            {"itemremain", "Rest", kQuantity, false},
            {"piece", "Enhet", "", true},
            {"discount", "Rabatt", kQuantity, true},
            {"sumcost", "Sum kostpris", kMoney, false},
            {"mark", "Merk", "", true},
            {"VATcode", "M.K.", "", true},
        };
    return {
        {"productcode", "Varenr.", "", true},
        {"producttext", "Varetekst", "", true},
        {"price", "Pris", kMoney, true},
        {"itemcount", "Antall", kQuantity, true},
        {"piece", "Enhet", "", true},
        {"discount", "Rabatt", kQuantity, true},
        {"sum", "Sum", kMoney, false},
        {"mark", "Merk", "", true},
        {"cost", "Kostpris", kMoney, true},
        {"sumcost", "Sum kostpris", kMoney, false},
        {"VATcode", "mk", "", true},
        {"itemdelivered", "Levert", kQuantity, true},
        {"itemremain", "Rest", kQuantity, false},
        {"serial", "Serienr.", "", true},
        {"volume", "Lev.", kQuantity, false},
    };
}

bool PlainKey(const QKeyEvent* event) {
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

LineGrid::LineGrid(crm::DocumentKind kind, QWidget* parent)
    : QTableView(parent),
      kind_(kind),
      model_(new DatasetTableModel(DM().ItemsQuery(), LineColumns(kind), this)),
      delegate_(new LineEditorDelegate(this)) {
    setObjectName(QStringLiteral("lineGrid"));
    setItemDelegate(delegate_);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed means typing on a selected cell opens its editor straight away.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The row header is only wide enough for one '*' plus padding.
    verticalHeader()->setFixedWidth(fontMetrics().horizontalAdvance(u'*') + 10);
    model_->AttachView(this);
    // The header forgets its widths when the lines are read again.
    ApplyColumnWidths();
    // After every reset (a re-read, a sort) the widths are applied again, and the locks are read
    // again only while the grid is visible.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        ApplyColumnWidths();
        if (isVisible()) RefreshLineLocks();
    });
    // The model's editability and the delegate's grey painting both come from IsLineLocked, so a
    // greyed row is exactly a row that refuses input.
    model_->SetRowEditable([this](int row) { return !IsLineLocked(row); });
    delegate_->SetGreyRows([this](int row) { return IsLineLocked(row); });
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    model_->SetSortHandler([this](const QString& field) { SortBy(field); });
    // A line is left through the unit of work, never by the query's own post.
    model_->SetRowLeaveHandler([this] { return PostLine(); });
    connect(delegate_, &LineEditorDelegate::postRequested, this, [this] { PostLine(); });
    // Only input into a row being inserted counts here; editing an existing line does not touch
    // typedNewLine_.
    connect(delegate_, &LineEditorDelegate::lineTyped, this, [this] {
        if (DM().ItemsQuery().State() == DatasetState::Insert) typedNewLine_ = true;
    });
    // The key is replayed through keyPressEvent, so Down on the last row still appends a line
    // after leaving an editor.
    connect(delegate_, &LineEditorDelegate::moveRequested, this, [this](int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        keyPressEvent(&press);
    });
}

LineGrid::~LineGrid() = default;

void LineGrid::ApplyColumnWidths() {
    // Each column is wide enough for its title and a typical value (a product code, an amount
    // in the tens of thousands); the line text takes the width the others leave.
    const std::vector<DatasetColumn> columns = LineColumns(kind_);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const DatasetColumn& c = columns[i];
        const QString sample = c.field == u"productcode" ? QStringLiteral("VERK-DRILL-18")
                               : c.format == kMoney      ? QStringLiteral("99 999.00")
                               : c.format == kQuantity   ? QStringLiteral("9999")
                               : c.field == u"mark"      ? QStringLiteral("Avsnitt")
                                                         : QString();
        // Each width is the wider of the title and the sample, plus 16 pixels. For example, a
        // money column is sized for max("Pris", "99 999.00") + 16.
        const int width = std::max(fontMetrics().horizontalAdvance(c.title),
                                   fontMetrics().horizontalAdvance(sample)) +
                          16;
        setColumnWidth(static_cast<int>(i), width);
    }
    // producttext takes whatever width is left; both column sets contain it.
    horizontalHeader()->setSectionResizeMode(ColumnOf(QStringLiteral("producttext")),
                                             QHeaderView::Stretch);
}

int LineGrid::ColumnOf(const QString& field) const { return model_->ColumnOf(field); }

void LineGrid::SetLocked(bool locked) {
    locked_ = locked;
    // Locking the whole document makes every cell read-only in the model; the per-line locks are
    // then read again.
    model_->SetEditable(!locked);
    RefreshLineLocks();
}

void LineGrid::RefreshLineLocks() {
    const Dataset& items = DM().ItemsQuery();
    // A lock that cannot be read locks nothing here: saving the line asks again.
    Result<LineLocks> locks = items.IsActive() && !items.IsEmpty() ? LineLocks::OfLinesShown(kind_)
                                                                   : Result<LineLocks>(LineLocks());
    // A failed lock read leaves lineLocks_ empty, so no line looks locked; SaveLine checks again
    // when a line is saved.
    lineLocks_ = locks ? std::move(*locks) : LineLocks();
    // Signals a change over every cell so the views repaint the grey rows and read editability
    // again.
    if (model_->rowCount() > 0)
        emit model_->dataChanged(model_->index(0, 0),
                                 model_->index(model_->rowCount() - 1, model_->columnCount() - 1));
}

bool LineGrid::IsLineLocked(int row) const {
    if (lineLocks_.IsEmpty()) return false;
    const Dataset& items = DM().ItemsQuery();
    // Rows beyond the fetched count are never locked. The row being inserted is not locked either,
    // because it has no stored id to look up.
    if (row < 0 || row >= items.FetchedCount()) return false;
    if (items.State() == DatasetState::Insert && row == model_->CurrentRow()) return false;
    return lineLocks_.Has(items.TextAt(row, QStringLiteral("id")).toLongLong());
}

bool LineGrid::PostLine() {
    Dataset& items = DM().ItemsQuery();
    if (!items.IsEditing()) return true;
    // A new line nothing was typed into is not a line: it goes without a save.
    if (items.State() == DatasetState::Insert && !typedNewLine_) {
        items.Cancel();
        return true;
    }
    // On failure typedNewLine_ keeps its value, so the typed new line stays and the next PostLine
    // tries to save it again.
    if (!SaveLine(kind_).ok()) return false;
    typedNewLine_ = false;
    return true;
}

bool LineGrid::AppendLine() {
    Dataset& items = DM().ItemsQuery();
    if (locked_ || !items.IsActive() || !items.CanModify()) return false;
    // Already on an untouched new line, AppendLine reports success without appending another, so
    // repeated Down presses do not stack blank rows.
    if (items.State() == DatasetState::Insert && !typedNewLine_) return true;
    if (!PostLine()) return false;
    if (!items.Append()) return false;
    typedNewLine_ = false;
    const int column = ColumnOf(QStringLiteral("productcode"));
    // The cursor goes to the new row's product code, since a code typed there fills the rest of
    // the line.
    setCurrentIndex(model_->index(model_->CurrentRow(), column));
    return true;
}

void LineGrid::SortBy(const QString& field) {
    if (!PostLine()) return;
    // Lines are always ordered by section first: a click on "price" gives "mark,price", and a
    // click on "mark" gives just "mark". The edited line is saved first, and a failed save cancels
    // the sort.
    Sales().lines().itemsOrder = field.compare(QLatin1String("mark"), Qt::CaseInsensitive) == 0
                                     ? QStringLiteral("mark")
                                     : QStringLiteral("mark,") + field;
    RequeryItems();
}

void LineGrid::SetLineMenu(QMenu* menu, std::vector<QAction*> shortcuts) {
    menu_ = menu;
    shortcuts_ = std::move(shortcuts);
}

QAction* LineGrid::ShortcutCommand(const QKeyEvent* event) const {
    // An exact match on key and modifiers is tried first, and actions with no shortcut are
    // skipped.
    const QKeySequence pressed(event->keyCombination());
    for (QAction* a : shortcuts_)
        if (!a->shortcut().isEmpty() && a->shortcut() == pressed) return a;
    // The keypad's Enter is the same key to the user.
    if (event->key() == Qt::Key_Enter) {
        // Keypad Enter is retried as Return with the same modifiers and without the keypad flag,
        // so a Return shortcut works from either key.
        const QKeySequence asReturn(
            QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key_Return));
        for (QAction* a : shortcuts_)
            if (a->shortcut() == asReturn) return a;
    }
    return nullptr;
}

bool LineGrid::event(QEvent* event) {
    // The line commands come before the window's commands of the same keys (Ctrl+Del deletes
    // the line here, the document elsewhere).
    if (event->type() == QEvent::ShortcutOverride &&
        ShortcutCommand(static_cast<QKeyEvent*>(event))) {
        // Accepting ShortcutOverride keeps the window's shortcut from firing, and the key then
        // arrives at keyPressEvent as a normal press.
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void LineGrid::keyPressEvent(QKeyEvent* event) {
    if (QAction* command = ShortcutCommand(event)) {
        // A matching but disabled command still consumes the key, so it never falls through to the
        // view.
        if (command->isEnabled()) command->trigger();
        return;
    }
    const int key = event->key();
    // Enter during cell editing is handled by the delegate's filter; here Enter outside the editor
    // saves the line.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && PlainKey(event) &&
        state() != QAbstractItemView::EditingState) {
        PostLine();
        return;
    }
    // An empty grid counts as being on the last row, so Down there starts the first line.
    const bool atLastRow =
        model_->rowCount() == 0 ||
        (currentIndex().isValid() && currentIndex().row() == model_->rowCount() - 1);
    if (key == Qt::Key_Down && PlainKey(event) && atLastRow) {
        AppendLine();
        return;
    }
    QTableView::keyPressEvent(event);
}

void LineGrid::contextMenuEvent(QContextMenuEvent* event) {
    if (!menu_) return;
    // The signal is emitted before exec, so its handlers can enable the menu entries for the
    // current line before the menu appears.
    emit lineMenuAboutToOpen();
    menu_->exec(event->globalPos());
}

}  // namespace sales_ui
