#pragma once

#include <QString>

#include "frame/Result.h"
#include "frame/Subscription.h"

namespace data {
class DataModule;
}
namespace db {
class Dataset;
}

namespace sales {

// The order table's own rules on DM().OrderTable(): the look-up fields `companyname` (the
// customer), `contact_ex` (the customer's contact) and `contact_int` (our contact person), the
// number of a new order drawn before it is set up (DrawDocumentNumber) and the new order's
// defaults. Made by SalesModule; they go away with it.
//
// What the data module already gives the table stays there: the starting filter of the open
// orders, the refresh after a post and the refresh of the order-number look-up after a refresh.
class OrderRules {
  public:
    explicit OrderRules(data::DataModule& module);
    ~OrderRules();
    OrderRules(const OrderRules&) = delete;
    OrderRules& operator=(const OrderRules&) = delete;

    // A bulk import writes its own numbers: new orders then keep the number they are given.
    void SetNumbering(bool on) { numbering_ = on; }
    bool Numbering() const { return numbering_; }

    // The defaults of a new order: the record header's, orderdate today, userid the logged-on
    // user, status "Ikke startet", department the user's, vatcode 0, external_contact 0, and
    // the number drawn before the row was set up.
    void OrderTableNewRecord(db::Dataset& order);

  private:
    data::DataModule& module_;
    OrderRules* previous_;
    frame::Subscriptions subscriptions_;
    bool numbering_ = true;
    QString drawnNumber_;  // drawn before the insert, taken by the new row
};

// The status of a new order.
inline const QString kOrderNotStarted = QStringLiteral("Ikke startet");

// "Ny" / "Ny ordre": the order being edited is saved first; the list's filter is removed (all
// orders show, sorted by id); a new numbered order is inserted, saved at once and put into
// editing again, so that its number is taken as soon as it is started. A failure is shown and
// nothing more is done.
frame::Status NewOrder();

}  // namespace sales
