/*
 * Presents a dataset as a Qt table model. Cells are read by row through the dataset's text
 * accessors and formatted per column. The row count the view knows is kept in cachedRows_ and
 * changes only inside Qt's insert or reset brackets. Dataset events feed DatasetChanged,
 * RowsFetched and SyncViewToCursor, and the view's current-row signal feeds ViewRowChanged, which
 * moves the cursor through MoveToRow. The syncing_ flag stops these two directions from calling
 * each other in a loop, and title clicks reach RequestSort.
 */
#include "ui/DatasetTableModel.h"

#include "ui/GridColumnFitter.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include "db/Dataset.h"
#include "db/FieldText.h"
#include "db/Table.h"
#include "frame/ErrorReport.h"

using namespace frame;
using namespace db;

namespace ui {

namespace {

bool IsNumberFormat(const QString& format) {
    return format.contains(u'0') || format.contains(u'#');
}

// The decimals of a number format: "### ##0.00" has two, "0" none.
int FormatDecimals(const QString& format) {
    // Counts every character after the point: in "### ##0.00" the point is at index 7 of 10
    // characters, giving 10 - 7 - 1 = 2.
    const qsizetype point = format.indexOf(u'.');
    return point < 0 ? 0 : static_cast<int>(format.size() - point - 1);
}

// Server texts of dates and times in the screen's day.month.year order.
QString DateText(const QString& raw, FieldType type, const QString& format) {
    if (raw.isEmpty() || raw.startsWith(QLatin1String("0000-00-00"))) return QString();
    if (type == FieldType::Date) {
        // Only the first 10 characters are parsed, so a date sent with a time part still reads; a
        // text that does not parse is shown as it came.
        const QDate d = QDate::fromString(raw.left(10), QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? d.toString(format.isEmpty() ? QStringLiteral("dd.MM.yyyy") : format)
                           : raw;
    }
    // Date-times parse the first 19 characters; without a column format they show hours and
    // minutes but drop the seconds.
    const QDateTime t = QDateTime::fromString(raw.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return t.isValid() ? t.toString(format.isEmpty() ? QStringLiteral("dd.MM.yyyy HH:mm") : format)
                       : raw;
}

}  // namespace

DatasetTableModel::DatasetTableModel(Dataset& dataset, std::vector<DatasetColumn> columns,
                                     QObject* parent)
    : QAbstractTableModel(parent), dataset_(&dataset), columns_(std::move(columns)) {
    // Open and close always reset the model; the row-level events reset it only when the row count
    // changed.
    auto structural = [this](Dataset&) { DatasetChanged(true); };
    auto rows = [this](Dataset&) { DatasetChanged(false); };
    subscriptions_.Keep(dataset.AfterOpen().Add(structural), dataset.AfterClose().Add(structural),
                        dataset.AfterRefresh().Add(rows), dataset.AfterPost().Add(rows),
                        dataset.AfterDelete().Add(rows), dataset.AfterCancel().Add(rows),
                        dataset.OnStateChange().Add(rows),
                        dataset.AfterScroll().Add([this](Dataset&) { SyncViewToCursor(); }),
                        dataset.AfterFetch().Add([this](Dataset&) { RowsFetched(); }));
    // From here on the count changes only through Reload or RowsFetched, which both tell the view.
    cachedRows_ = LiveRows();
}

DatasetTableModel::~DatasetTableModel() {
    // The dataset's handlers capture this, so they go first; otherwise an event during destruction
    // would reach a half-destroyed model.
    subscriptions_.Clear();
    // The view may be this model's parent, already half destroyed: test the pointer without
    // taking it as a view.
    if (!view_.isNull()) {
        disconnect(viewConnection_);
        disconnect(headerConnection_);
    }
    // fitter_ is a QPointer, so if the fitter was already destroyed elsewhere this deletes
    // nothing.
    delete fitter_;
}

int DatasetTableModel::ColumnOf(const QString& field) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

int DatasetTableModel::rowCount(const QModelIndex& parent) const {
    // The cached count, not LiveRows: a view may only see counts announced through insert or reset
    // signals.
    return parent.isValid() ? 0 : cachedRows_;
}

// Rows the dataset holds now: big tables are read in pages, so this grows as the view
// scrolls (fetchMore) or the cursor moves on.
int DatasetTableModel::LiveRows() const {
    if (!dataset_->IsActive()) return 0;
    // While inserting, the new record is one extra row after all fetched rows: 120 fetched plus an
    // insert give 121.
    return dataset_->FetchedCount() + (dataset_->State() == DatasetState::Insert ? 1 : 0);
}

bool DatasetTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && dataset_->IsActive() && !dataset_->AllFetched();
}

void DatasetTableModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid()) return;
    dataset_->FetchMore(kFetchRows);
    RowsFetched();
}

void DatasetTableModel::RowsFetched() {
    const int rows = LiveRows();
    if (rows <= cachedRows_) return;
    // The insert row stands last and would move, and so have rows held after unread ones.
    if (dataset_->State() == DatasetState::Insert || afterUnread_ > 0) {
        Reload();
        return;
    }
    // New rows are appended after the cached ones: with 500 shown and 1000 now held, rows 500 to
    // 999 are inserted.
    beginInsertRows(QModelIndex(), cachedRows_, rows - 1);
    cachedRows_ = rows;
    endInsertRows();
}

int DatasetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int DatasetTableModel::CurrentRow() const {
    if (!dataset_->IsActive()) return -1;
    if (dataset_->State() == DatasetState::Insert) return dataset_->FetchedCount();
    // RecNo is 1-based, so record 1 is row 0, and a RecNo of 0 gives -1.
    return dataset_->RecNo() - 1;
}

QString DatasetTableModel::RawText(int row, const DatasetColumn& column) const {
    Field* field = dataset_->FieldByName(column.field);
    if (!field) return QString();
    // The current row reads through the field: the values being edited, and calculated
    // fields, which only the cursor's row has (looked-up ones every row has).
    if (row == CurrentRow() && (dataset_->IsEditing() || field->Kind() != FieldKind::Data))
        return field->AsString();
    // A row at or past FetchedCount exists only as the insert row, which has no stored text to
    // read by index.
    if (dataset_->State() == DatasetState::Insert && row >= dataset_->FetchedCount())
        return QString();
    // A calculated field is computed for each row painted.
    if (field->Kind() == FieldKind::Calculated)
        return dataset_->CalculatedTextAt(row, column.field);
    // Other rows are read by index, so painting never moves the cursor.
    return dataset_->TextAt(row, column.field);
}

QString DatasetTableModel::CellText(int row, int column) const {
    if (column < 0 || column >= columnCount() || row < 0 || row >= rowCount()) return QString();
    const DatasetColumn& c = columns_[static_cast<std::size_t>(column)];
    const QString raw = RawText(row, c);
    Field* field = dataset_->FieldByName(c.field);
    if (!field || raw.isEmpty()) return raw;
    if (IsNumberFormat(c.format)) {
        const QByteArray text = raw.toLatin1();
        // The text is parsed as a decimal with the format's decimals and the field's Float flag; a
        // text that does not parse is shown raw.
        const Decimal value =
            fieldtext::ToDecimal(text.constData(), static_cast<std::size_t>(text.size()),
                                 field->Type() == FieldType::Float, FormatDecimals(c.format));
        return value.IsValid() ? FormatNumber(value, c.format) : raw;
    }
    if (field->Type() == FieldType::Date || field->Type() == FieldType::DateTime)
        return DateText(raw, field->Type(), c.format);
    return raw;
}

QVariant DatasetTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return CellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const DatasetColumn& c = columns_[static_cast<std::size_t>(index.column())];
        Field* field = dataset_->FieldByName(c.field);
        if (IsNumberFormat(c.format) || (field && field->IsNumeric()))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return QVariant();
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount()) return QVariant();
        return columns_[static_cast<std::size_t>(section)].title;
    }
    // The row being edited is marked "*"; DatasetChanged signals the vertical header, so the mark
    // follows state changes.
    return section == CurrentRow() && dataset_->IsEditing() ? QStringLiteral("*") : QString();
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const DatasetColumn& c = columns_[static_cast<std::size_t>(index.column())];
    if (c.editable && editable_ && dataset_->CanModify() && IsRowEditable(index.row()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const DatasetColumn& c = columns_[static_cast<std::size_t>(index.column())];
    // Moving to the row comes after the cheap checks, since it may run the leave handler and save
    // another row.
    if (!c.editable || !editable_ || !IsRowEditable(index.row()) || !MoveToRow(index.row()))
        return false;
    if (!dataset_->IsEditing() && !dataset_->Edit()) return false;
    Field* field = dataset_->FieldByName(c.field);
    if (!field || !field->SetString(value.toString())) return false;
    const int row = CurrentRow();
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    return true;
}

bool DatasetTableModel::MoveToRow(int row) {
    if (row == CurrentRow()) return true;
    // Only fetched rows can be moved to; the insert row is reached only by already being current.
    if (row < 0 || row >= dataset_->FetchedCount()) return false;
    if (dataset_->IsEditing() && leaveRow_) {
        if (!leaveRow_()) return false;
        // The owner's save may have read the rows again.
        if (row >= dataset_->FetchedCount()) return false;
        if (row == CurrentRow()) return true;
    }
    return dataset_->SetRecNo(row + 1);
}

void DatasetTableModel::AttachView(QAbstractItemView* view) {
    if (view_) {
        disconnect(viewConnection_);
        disconnect(headerConnection_);
    }
    delete fitter_;
    view_ = view;
    if (!view) return;
    // Setting the model first makes selectionModel() belong to this model before it is connected.
    if (view->model() != this) view->setModel(this);
    viewConnection_ = connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                              [this](const QModelIndex& current, const QModelIndex&) {
                                  if (current.isValid()) ViewRowChanged(current.row());
                              });
    if (auto* table = qobject_cast<QTableView*>(view)) {
        fitter_ = new GridColumnFitter(table);
        table->horizontalHeader()->setSectionsClickable(true);
        headerConnection_ = connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
                                    [this](int section) { RequestSort(section); });
    }
    SyncViewToCursor();
}

void DatasetTableModel::RequestSort(int column) {
    if (column < 0 || column >= columnCount()) return;
    const QString field = columns_[static_cast<std::size_t>(column)].field;
    if (sortHandler_) {
        sortHandler_(field);
        return;
    }
    if (auto* table = dynamic_cast<Table*>(dataset_)) {
        // Clicking the current order field turns it descending. With order "name", a click gives
        // "name DESC". Clicking again compares "name DESC" with "name" and goes back to "name".
        const QString order = table->Order() == field ? field + QStringLiteral(" DESC") : field;
        if (auto done = table->SetOrder(order); !done) ReportError(done.error());
        // If reordering left the table closed, a reset shows no rows.
        if (!table->IsActive()) Reload();
    }
}

void DatasetTableModel::SetEditable(bool editable) {
    if (editable == editable_) return;
    editable_ = editable;
    // Every cell is signalled as changed so views ask again for flags and text.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void DatasetTableModel::SetRowEditable(std::function<bool(int row)> check) {
    rowEditable_ = std::move(check);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void DatasetTableModel::Reload() {
    beginResetModel();
    cachedRows_ = LiveRows();
    // Recorded so RowsFetched knows whether appending is still possible.
    afterUnread_ = dataset_->RowsAfterUnread();
    endResetModel();
    // A reset clears the view's selection, so it is put back on the cursor's row afterwards.
    SyncViewToCursor();
}

void DatasetTableModel::DatasetChanged(bool structure) {
    const int rows = LiveRows();
    if (structure || rows != cachedRows_) {
        Reload();
        return;
    }
    afterUnread_ = dataset_->RowsAfterUnread();
    if (rows > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
    // With no rows, std::max keeps the range at 0..0 rather than 0..-1.
    emit headerDataChanged(Qt::Vertical, 0, std::max(rows - 1, 0));
    SyncViewToCursor();
}

void DatasetTableModel::SyncViewToCursor() {
    // setCurrentIndex below fires currentRowChanged; syncing_ makes ViewRowChanged ignore it
    // instead of moving the cursor again.
    if (!view_ || syncing_ || !view_->selectionModel()) return;
    syncing_ = true;
    const int row = CurrentRow();
    QItemSelectionModel* selection = view_->selectionModel();
    if (row < 0 || row >= rowCount()) {
        selection->clearSelection();
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else if (selection->currentIndex().row() != row ||
               !selection->isRowSelected(row, QModelIndex())) {
        // The view keeps its current column; an invalid current index has column -1, so column 0
        // is used then.
        const int column = std::max(selection->currentIndex().column(), 0);
        selection->setCurrentIndex(index(row, column),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view_->scrollTo(index(row, column));
    }
    syncing_ = false;
}

void DatasetTableModel::ViewRowChanged(int row) {
    if (syncing_) return;
    // The flag keeps the AfterScroll raised during the move from pushing the selection mid-move.
    syncing_ = true;
    const bool moved = MoveToRow(row);
    syncing_ = false;
    // A row that cannot be left (its changes could not be saved) stays selected; a save
    // that re-read the rows put the selection back.
    Q_UNUSED(moved);
    SyncViewToCursor();
}

QString DatasetTableModel::FormatNumber(const Decimal& value, const QString& format) {
    const int decimals = FormatDecimals(format);
    // indexOf gives -1 without a point, and left(-1) returns the whole format, so all of "### ##0"
    // is checked for a blank or comma.
    const QString whole = format.left(format.indexOf(u'.'));
    QString text = whole.contains(u' ') || whole.contains(u',')
                       ? FormatThousands(0, decimals, value).trimmed()
                       : value.Round(decimals).ToString();
    // Decimals written "#" are shown only when they are not 0 ("0.###": 2.5, 2).
    int optional = 0;
    while (optional < decimals && format.at(format.size() - 1 - optional) == u'#') ++optional;
    // Only zeros are cut, and at most the optional places: with "0.0##", "2.500" becomes "2.5" and
    // "2.000" becomes "2.0"; with "0.###", the bare point left from "2.000" is then removed,
    // giving "2".
    for (int i = 0; i < optional && text.endsWith(u'0'); ++i) text.chop(1);
    if (optional == decimals && text.endsWith(u'.')) text.chop(1);
    return text;
}

}  // namespace ui
