#pragma once

#include <QList>
#include <QString>

#include "crm/DocumentCompany.h"
#include "frame/Result.h"
#include "frame/Subscription.h"

namespace data {
class DataModule;
}
namespace db {
class Connection;
class Table;
}  // namespace db

namespace sales {

// Turns the lines `condition` selects (an SQL condition on `items`) into credit lines: the
// quantity, sum and cost sum change sign and the remainder follows the new quantity. Doing it
// twice gives the lines back as they were. The caller holds the transaction and the totals.
frame::Status NegateLines(db::Connection& connection, const QString& condition);

// The credit conversion of a document kind (an order's "Kreditordre", an invoice's
// "Kreditnota"), on the current row of its table in the data module: every line of the
// document with a quantity above 0 that is not locked (LockedLineCondition) is negated at
// once, in one transaction, after the document was put into editing; the line query shows
// them. The lines negated are remembered until that edit ends: cancelled ("Avbryt"), they are
// given back as they were; saved, they stay. The document's totals follow when its edit is
// saved. Lines at 0 or below stay as they are, so a second conversion changes nothing.
class CreditLines {
  public:
    // `undoFailed`: the context of a failure to give the lines back on a cancel, which is
    // shown ("Kan ikke angre kreditnota:").
    CreditLines(data::DataModule& module, crm::DocumentKind kind, QString undoFailed);
    ~CreditLines();
    CreditLines(const CreditLines&) = delete;
    CreditLines& operator=(const CreditLines&) = delete;

    frame::Status Negate();
    // Gives back the lines negated in the running edit; nothing when there are none.
    frame::Status Undo();
    bool Pending() const { return !negated_.isEmpty(); }

  private:
    db::Table& Documents() const;
    frame::Status Run(const QString& condition);

    data::DataModule& module_;
    crm::DocumentKind kind_;
    QString undoFailed_;
    frame::Subscriptions subscriptions_;
    QList<qint64> negated_;  // the lines negated in the running edit
};

}  // namespace sales
