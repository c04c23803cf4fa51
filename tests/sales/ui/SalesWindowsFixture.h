#pragma once
// The sales document windows on a fresh schema: a temporary home with a user ini for the
// window positions, a data module with the company, product and sales rules, a scripted
// Prompter and a QApplication for the windows. Products and orders are written straight to
// the server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

#include "../../frame/TempHome.h"
#include "ModuleTest.h"
#include "WindowTestSupport.h"
#include "crm/CrmModule.h"
#include "print/PrintEngine.h"
#include "products/ProductRules.h"
#include "sales/SalesModule.h"

using namespace frame;
using namespace db;
using namespace schema;
using namespace data;

struct SalesWindowsHome {
    TempHome home_;
};

// The home comes first: the context reads its folders from it.
class SalesWindowsFixture : protected SalesWindowsHome, public testsupport::ModuleTest {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "sales_ui_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    SalesWindowsFixture() : crm_(dm_), products_(dm_), sales_(dm_) {
        ctx_.config().SetCommandLineUser(QStringLiteral("kari"));
        ctx_.config().OpenCompanyIni(ctx_.config().FindCompanyIni(home_.WorkDir()));
        ctx_.logon().CurrentUserId = 7;
        ctx_.logon().CurrentGroupId = 3;
        // Prints go straight to the program's "PDF" printer, into the home.
        QDir().mkpath(home_.Path(QStringLiteral("pdf")));
        ctx_.config().WriteIniString(QStringLiteral("PDF-mappe"),
                                     home_.Path(QStringLiteral("pdf")) + QLatin1Char('/'));
        ctx_.config().WriteIniInteger(QStringLiteral("Skriver_VisDialog"), 1);
        print::PrintEngine::Reset();
        // Every order, whatever its status.
        EXPECT_TRUE(dm_.OrderTable().SetFilterSql(QString()));
        EXPECT_TRUE(dm_.OrderTable().SetOrder(QStringLiteral("id")));
    }
    ~SalesWindowsFixture() override { dm_.OpenDocuments() = OpenDocumentIds{}; }

    // The PDF the "PDF" printer wrote under a job title, and its text ("" when none).
    QString PdfOf(const QString& title) const {
        const QString file = home_.Path(QStringLiteral("pdf/") + title + QStringLiteral(".PDF"));
        if (!QFile::exists(file)) return QString();
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), file, QStringLiteral("-")});
        text.waitForFinished(20000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    // A product row; its id.
    int AddProduct(const std::string& code, const std::string& text, const std::string& price,
                   const std::string& ean = "", const std::string& cost = "0") {
        db_.Exec(
            "INSERT INTO product (productcode,producttext,price,real_cost,cost,piece,EAN,"
            "weight) VALUES ('" +
            code + "','" + text + "'," + price + "," + cost + "," + cost + ",'stk','" + ean +
            "',0.5)");
        return std::stoi(db_.Scalar("SELECT MAX(id) FROM product"));
    }
    // An order row; its id.
    int AddOrder(const std::string& number, const std::string& status = "Ikke startet") {
        db_.Exec("INSERT INTO orders (ordernumber,status,subject,vatcode,pricelock) VALUES ('" +
                 number + "','" + status + "','Ordre " + number + "',0,0)");
        return std::stoi(db_.Scalar("SELECT MAX(id) FROM orders"));
    }
    bool OpenOrders() { return dm_.OpenTableWithRights(dm_.OrderTable(), true, false); }
    bool OpenProducts() { return dm_.OpenTableWithRights(dm_.ProductTable(), true, false); }

    std::string ItemsOf(int orderId, const std::string& columns) const {
        return db_.Scalar(
            "SELECT GROUP_CONCAT(CONCAT_WS('/'," + columns +
            ") ORDER BY id SEPARATOR ' | ') FROM items WHERE orderid=" + std::to_string(orderId));
    }
    std::string OrderColumn(int orderId, const std::string& column) const {
        return db_.Scalar("SELECT " + column + " FROM orders WHERE id=" + std::to_string(orderId));
    }

    std::string Said() const {
        QStringList out;
        for (const QString& m : prompter_->messages()) out << m;
        return out.join(" | ").toStdString();
    }

    crm::CrmModule crm_;
    products::ProductRules products_;
    sales::SalesModule sales_;
};
