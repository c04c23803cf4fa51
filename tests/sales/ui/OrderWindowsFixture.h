#pragma once
// The order windows' tests: the sales windows' fixture with the user's initials, companies
// with an address and orders with any columns written straight to the server.
#include <QString>
#include <QStringList>
#include <string>

#include "SalesWindowsFixture.h"

class OrderWindowsFixture : public SalesWindowsFixture {
  protected:
    OrderWindowsFixture() { ctx_.logon().CurrentInitials = QStringLiteral("KN"); }

    Table& Orders() { return dm_.OrderTable(); }

    int AddCompany(const QString& name) {
        Exec("INSERT INTO company (companyname, streetaddress, postalcode, city) VALUES (" +
             dm_.connection().Quote(name) + ", 'Storgata 1', '9008', 'Tromsø')");
        return std::stoi(Scalar("SELECT MAX(id) FROM company"));
    }
    // An order with its number, status and further columns (", col" and ", value" texts);
    // its id.
    int AddOrderWith(const QString& number, const QString& status, const QString& columns = {},
                     const QString& values = {}) {
        Exec("INSERT INTO orders (ordernumber, status, orderdate" + columns + ") VALUES (" +
             dm_.connection().Quote(number) + ", " + dm_.connection().Quote(status) +
             ", '2026-12-01'" + values + ")");
        return std::stoi(Scalar("SELECT MAX(id) FROM orders"));
    }

    // The order numbers the order table shows, in its order.
    QStringList Numbers() {
        QStringList out;
        Table& t = Orders();
        t.FetchMore(100000);
        for (int i = 0; i < t.FetchedCount(); ++i)
            out << t.TextAt(i, QStringLiteral("ordernumber"));
        return out;
    }

    QStringList Messages() const {
        QStringList out;
        for (const QString& m : prompter_->messages()) out << m;
        return out;
    }
};
