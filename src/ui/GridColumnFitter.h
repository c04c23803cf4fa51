#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QTableView;

namespace ui {

// The widths that fit a grid's columns into `available` pixels: each column as `wanted`,
// never below its `minimum`; when together they are wider, the widest are narrowed to one
// common width (never below their minimum), so that the narrow ones keep their whole text.
// Wider than `available` only when the minimums alone are.
std::vector<int> FitColumnWidths(const std::vector<int>& wanted, const std::vector<int>& minimum,
                                 int available);

// Sizes a grid's columns to their contents within the grid: each column as wide as its title
// and the values of the rows in sight (never every row of a large table), by the widths
// above, and the last column stretching over what is left. Fitted again when the rows are
// read again and when the grid changes size; a column the user sized by hand keeps its
// width, as do columns the grid sizes in another mode (stretch, to contents). Owned by the
// grid.
class GridColumnFitter : public QObject {
    Q_OBJECT
  public:
    explicit GridColumnFitter(QTableView* grid);

    // Fits the columns now.
    void Fit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Fits once the events in hand are done (several changes give one fit).
    void FitSoon();
    void SectionResized(int column);
    int RowsInSight() const;

    QTableView* grid_;
    // The widgets watched, kept from the start: while the grid is being destroyed its events
    // still arrive, and the grid can no longer be asked for them.
    const QObject* gridViewport_;
    const QObject* titleViewport_;
    std::vector<bool> byHand_;
    bool fitting_ = false;
    bool soon_ = false;
    bool dragging_ = false;  // a mouse button is down on the titles
};

}  // namespace ui
