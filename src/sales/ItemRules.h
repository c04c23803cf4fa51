#pragma once

#include "frame/Subscription.h"
#include "sales/LineAmounts.h"

namespace data {
class DataModule;
}
namespace db {
class Dataset;
class Field;
}  // namespace db

namespace sales {

struct LineState;

// The line items' own rules on the data module's ItemsQuery (which lists no lines until a
// document shows its own): the defaults of a new line
// (the open documents' ids, the take-out project, the default VAT code, today), the sums
// before a post, the calculated priceVAT and sumVAT, the look-ups of the documents',
// project's and subproject's numbers, and the question "Slette denne varelinjen?" before a
// delete while ConfirmDelete is on. Made by SalesModule; they go away with it.
class ItemRules {
  public:
    ItemRules(data::DataModule& module, LineState& state);
    ~ItemRules();
    ItemRules(const ItemRules&) = delete;
    ItemRules& operator=(const ItemRules&) = delete;

    void NewLine(db::Dataset& line);
    // sum, sumcost, itemremain from the line's values (each written only when it differs);
    // LastMark := mark.
    void BeforePost(db::Dataset& line);
    void CalcFields(db::Dataset& line);

  private:
    data::DataModule& module_;
    LineState& state_;
    frame::Subscriptions subscriptions_;
};

// The line's sums as the before-post rule computes them from its current values.
LineSums SumsOfLine(const db::Dataset& line);

// The columns the sums read, found once for a walk over many lines (finding a field by its
// name for every line costs more than the sums themselves). The fields stay the dataset's
// while it is opened again on the same table.
class LineInputs {
  public:
    explicit LineInputs(const db::Dataset& lines);
    // The sums of the line the dataset stands on.
    LineSums Sums() const;

  private:
    db::Field* price_;
    db::Field* discount_;
    db::Field* itemcount_;
    db::Field* cost_;
    db::Field* delivered_;
};

}  // namespace sales
