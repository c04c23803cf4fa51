#pragma once
// The order windows on a fresh schema: a temporary home with the company ini for the print
// settings and the user ini for the window positions, a data module with the company,
// product and sales rules as the program makes them, a scripted Prompter and a QApplication.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <string>

#include "../../frame/TempHome.h"
#include "ModuleTest.h"
#include "WindowTestSupport.h"
#include "crm/CrmModule.h"
#include "products/ProductRules.h"
#include "sales/SalesModule.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace data;

struct OrderWindowsHome {
    TempHome home_;
};

// The home comes first: the context reads its folders from it.
class OrderWindowsFixture : protected OrderWindowsHome, public testsupport::ModuleTest {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "sales_ui_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    OrderWindowsFixture() : crm_(dm_), products_(dm_), sales_(dm_) {
        ctx_.config().SetCommandLineUser(QStringLiteral("kari"));
        ctx_.config().OpenCompanyIni(ctx_.config().FindCompanyIni(home_.WorkDir()));
        ctx_.logon().CurrentUserId = 7;
        ctx_.logon().CurrentGroupId = 3;
        ctx_.logon().CurrentInitials = QStringLiteral("KN");
    }

    Table& Orders() { return dm_.OrderTable(); }

    int AddCompany(const QString& name) {
        Exec("INSERT INTO company (companyname, streetaddress, postalcode, city) VALUES (" +
             dm_.connection().Quote(name) + ", 'Storgata 1', '9008', 'Tromsø')");
        return std::stoi(Scalar("SELECT MAX(id) FROM company"));
    }
    // An order written straight to the server: its number, status and further columns
    // (", col" and ", value" texts); its id.
    int AddOrder(const QString& number, const QString& status, const QString& columns = {},
                 const QString& values = {}) {
        Exec("INSERT INTO orders (ordernumber, status, orderdate" + columns + ") VALUES (" +
             dm_.connection().Quote(number) + ", " + dm_.connection().Quote(status) +
             ", '2026-12-01'" + values + ")");
        return std::stoi(Scalar("SELECT MAX(id) FROM orders"));
    }
    std::string OrderColumn(int id, const std::string& column) const {
        return db_.Scalar("SELECT " + column + " FROM orders WHERE id=" + std::to_string(id));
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

    crm::CrmModule crm_;
    products::ProductRules products_;
    sales::SalesModule sales_;
};
