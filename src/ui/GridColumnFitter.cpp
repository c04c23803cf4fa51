#include "ui/GridColumnFitter.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <numeric>

namespace ui {

namespace {

constexpr int kMostRowsMeasured = 100;  // a very tall grid still measures a page, not a table
constexpr int kValuePadding = 6;        // values do not touch the column's edge

long long Sum(const std::vector<int>& widths) {
    return std::accumulate(widths.begin(), widths.end(), 0LL);
}

std::vector<int> Capped(const std::vector<int>& wanted, const std::vector<int>& minimum, int cap) {
    std::vector<int> out(wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i)
        out[i] = std::max(minimum[i], std::min(wanted[i], cap));
    return out;
}

}  // namespace

std::vector<int> FitColumnWidths(const std::vector<int>& wanted, const std::vector<int>& minimum,
                                 int available) {
    std::vector<int> full(wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) full[i] = std::max(wanted[i], minimum[i]);
    if (Sum(full) <= available || Sum(minimum) >= available)
        return Sum(full) <= available ? full : minimum;
    // The largest common width for the wide columns that still fits.
    int low = 0;
    int high = *std::max_element(full.begin(), full.end());
    while (low < high) {
        const int cap = (low + high + 1) / 2;
        if (Sum(Capped(full, minimum, cap)) <= available)
            low = cap;
        else
            high = cap - 1;
    }
    return Capped(full, minimum, low);
}

GridColumnFitter::GridColumnFitter(QTableView* grid)
    : QObject(grid),
      grid_(grid),
      gridViewport_(grid->viewport()),
      titleViewport_(grid->horizontalHeader()->viewport()) {
    QHeaderView* header = grid->horizontalHeader();
    grid->viewport()->installEventFilter(this);
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column) { SectionResized(column); });
    // Titles and rows read again: a new filter, a refresh, another order.
    if (QAbstractItemModel* model = grid->model()) {
        connect(model, &QAbstractItemModel::modelReset, this, &GridColumnFitter::FitSoon);
        connect(model, &QAbstractItemModel::layoutChanged, this, &GridColumnFitter::FitSoon);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &GridColumnFitter::FitSoon);
        // Rows fetched into a grid that was not full yet.
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first) {
                    if (first < RowsInSight()) FitSoon();
                });
    }
    FitSoon();
}

void GridColumnFitter::FitSoon() {
    if (soon_) return;
    soon_ = true;
    QTimer::singleShot(0, this, [this] {
        soon_ = false;
        Fit();
    });
}

int GridColumnFitter::RowsInSight() const {
    const int rowHeight = std::max(1, grid_->verticalHeader()->defaultSectionSize());
    return std::clamp(grid_->viewport()->height() / rowHeight + 1, 1, kMostRowsMeasured);
}

void GridColumnFitter::Fit() {
    QHeaderView* header = grid_->horizontalHeader();
    QAbstractItemModel* model = grid_->model();
    if (!model) return;
    const int columns = header->count();
    byHand_.resize(static_cast<std::size_t>(columns), false);
    // The rows measured are those from the top of the grid down to the bottom of the window.
    header->setResizeContentsPrecision(RowsInSight());
    std::vector<int> sections;
    std::vector<int> wanted;
    std::vector<int> minimum;
    int fixed = 0;  // widths this does not set
    for (int visual = 0; visual < columns; ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column)) continue;
        const int title = header->sectionSizeHint(column);
        if (byHand_[static_cast<std::size_t>(column)] ||
            header->sectionResizeMode(column) != QHeaderView::Interactive) {
            fixed += header->sectionSize(column);
            continue;
        }
        sections.push_back(column);
        minimum.push_back(std::max(title, header->minimumSectionSize()));
        // The table view's own measure, over the rows from its top down the precision above.
        const QAbstractItemView* view = grid_;
        wanted.push_back(std::max(title, view->sizeHintForColumn(column) + kValuePadding));
    }
    if (sections.empty()) return;
    const int available = grid_->viewport()->width() - fixed;
    const std::vector<int> widths = FitColumnWidths(wanted, minimum, available);
    fitting_ = true;
    for (std::size_t i = 0; i < sections.size(); ++i) header->resizeSection(sections[i], widths[i]);
    fitting_ = false;
}

void GridColumnFitter::SectionResized(int column) {
    if (fitting_ || !dragging_ || column < 0) return;
    // The stretched last column follows the window, not the user.
    QHeaderView* header = grid_->horizontalHeader();
    if (header->stretchLastSection() &&
        header->visualIndex(column) == header->count() - 1 - header->hiddenSectionCount())
        return;
    if (static_cast<std::size_t>(column) >= byHand_.size())
        byHand_.resize(static_cast<std::size_t>(column) + 1, false);
    byHand_[static_cast<std::size_t>(column)] = true;
}

bool GridColumnFitter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == titleViewport_) {
        if (event->type() == QEvent::MouseButtonPress) dragging_ = true;
        if (event->type() == QEvent::MouseButtonRelease) dragging_ = false;
    } else if (watched == gridViewport_ && event->type() == QEvent::Resize) {
        FitSoon();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ui
