#pragma once

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QPointer>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "frame/Subscription.h"

namespace db {
class Dataset;
}
namespace db {
class Decimal;
}

namespace ui {

class GridColumnFitter;

// One grid column over a dataset field.
struct DatasetColumn {
    DatasetColumn(QString fieldName, QString columnTitle, QString numberFormat = QString(),
                  bool canEdit = false)
        : field(std::move(fieldName)),
          title(std::move(columnTitle)),
          format(std::move(numberFormat)),
          editable(canEdit) {}

    QString field;   // the field's name in the dataset
    QString title;   // the column title
    QString format;  // number format such as "### ##0.00" or "0"; empty: the field's own text
    bool editable = false;
};

// A table model over one of our datasets: a row per record, a column per chosen field.
//
// Cells are read by row without moving the dataset's cursor; the row being edited shows the
// values typed so far, and a row being inserted shows as an extra last row. Attached to a
// view, the view's current row follows the dataset's cursor and the cursor follows the
// view's selection; a click on a column title asks for that order (by default a Table's
// ORDER BY, and the same title again sorts descending). The model follows the dataset when
// it opens, closes, refreshes, posts, cancels or deletes.
class DatasetTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    DatasetTableModel(db::Dataset& dataset, std::vector<DatasetColumn> columns,
                      QObject* parent = nullptr);
    ~DatasetTableModel() override;

    db::Dataset& dataset() const { return *dataset_; }
    const std::vector<DatasetColumn>& columns() const { return columns_; }
    int ColumnOf(const QString& field) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Moves to the row, puts it in edit mode and sets the field; the row is saved when
    // the cursor leaves it (or by the owner's save command).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The text a cell shows (formatted), for the owner's rules and for tests.
    QString CellText(int row, int column) const;
    // The 0-based row of the dataset's current record (the insert row while inserting), -1 when
    // none.
    int CurrentRow() const;
    // Moves the dataset's cursor to a row; false when it could not move.
    bool MoveToRow(int row);

    // Keeps the view's current row and the dataset's cursor together and sorts on title
    // clicks; a grid's columns are sized to their contents (ui/GridColumnFitter.h). One view
    // at a time; the model must outlive the link or the view.
    void AttachView(QAbstractItemView* view);
    QAbstractItemView* view() const { return view_; }

    // What a title click does: called with the column's field name. Without a handler a
    // Table is ordered by the field (descending when it already is ascending by it).
    void SetSortHandler(std::function<void(const QString& field)> handler) {
        sortHandler_ = std::move(handler);
    }
    void RequestSort(int column);

    // A grid shown read-only whatever the dataset allows (a locked document's lines): no
    // cell is editable and setData refuses.
    void SetEditable(bool editable);
    bool IsEditable() const { return editable_; }
    // Which rows may be edited while the grid is (a locked line among a document's lines):
    // `check` is asked with the row; without it every row may.
    void SetRowEditable(std::function<bool(int row)> check);
    bool IsRowEditable(int row) const { return !rowEditable_ || rowEditable_(row); }

    // What leaving an edited row does before the cursor moves (a click on another row, a
    // cell typed in another row): the owner saves the row its own way and gives true, or
    // false to stay on it. Without a handler the dataset posts the row as it moves.
    void SetRowLeaveHandler(std::function<bool()> handler) { leaveRow_ = std::move(handler); }

    // Re-reads everything (also done on the dataset's events).
    void Reload();

    // The display text of a value by a number format: "### ##0.00" gives a blank as
    // thousands separator and two decimals, "0.000" three decimals, "0" none; decimals
    // written "#" only when they are not 0 ("0.####" shows 2.5 and 2).
    static QString FormatNumber(const db::Decimal& value, const QString& format);

  private:
    static constexpr int kFetchRows = 500;

    int LiveRows() const;
    void RowsFetched();
    QString RawText(int row, const DatasetColumn& column) const;
    void DatasetChanged(bool structure);
    void SyncViewToCursor();
    void ViewRowChanged(int row);

    db::Dataset* dataset_;
    std::vector<DatasetColumn> columns_;
    frame::Subscriptions subscriptions_;
    std::vector<int> scrollIds_;
    int cachedRows_ = 0;
    int afterUnread_ = 0;  // the dataset's rows held after unread ones, as last shown
    QPointer<QAbstractItemView> view_;
    QPointer<GridColumnFitter> fitter_;
    QMetaObject::Connection viewConnection_;
    QMetaObject::Connection headerConnection_;
    bool syncing_ = false;
    std::function<void(const QString&)> sortHandler_;
    std::function<bool()> leaveRow_;
    std::function<bool(int)> rowEditable_;
    bool editable_ = true;
};

}  // namespace ui
