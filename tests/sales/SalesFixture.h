/*
 * Sets up each sales test with user 7 in group 3, a temporary folder as the "tmp" path, and the
 * CRM, product-rule and sales modules built on one data module. Helpers write rows as raw SQL
 * through db_ and read them back with Scalar. Open positions a document table on a row and
 * registers that row as the open document before its lines are shown.
 */
#pragma once
// A data module on a fresh schema with the company, product and sales rules installed, as
// the program makes them, and helpers that write documents, products and lines straight to
// the server.
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <string>

#include "ModuleTest.h"
#include "crm/CrmModule.h"
#include "products/ProductRules.h"
#include "sales/ItemsView.h"
#include "sales/SalesModule.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;
using namespace products;
using namespace sales;

class SalesFixture : public testsupport::ModuleTest {
  protected:
    // Members such as folder_ are built before this body runs, so the temporary folder exists when
    // its path is stored; the filter tests take user 7 as "mine".
    SalesFixture() {
        ctx_.logon().CurrentUserId = 7;
        ctx_.logon().CurrentGroupId = 3;
        ctx_.config().SetFolderPath(QStringLiteral("tmp"), folder_.path());
    }

    // A row written straight to the server; its id.
    int Insert(const std::string& table, const std::string& columns, const std::string& values) {
        // The values are pasted into the SQL as they are, so text must carry its own quotes, with
        // inner quotes doubled as in "it''s".
        db_.Exec("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")");
        // The id returned is the table's largest id.
        return std::stoi(db_.Scalar("SELECT MAX(id) FROM " + table));
    }
    int AddProduct(const std::string& code, double instock = 10, const std::string& more = "",
                   const std::string& moreValues = "") {
        // instock is written to both instock and insale; for example AddProduct("RØR", 10,
        // "inorder", "3") writes productcode, instock, insale and inorder as 'RØR', 10.000000,
        // 10.000000, 3.
        return Insert("product", "productcode,instock,insale" + (more.empty() ? "" : "," + more),
                      "'" + code + "'," + std::to_string(instock) + "," + std::to_string(instock) +
                          (moreValues.empty() ? "" : "," + moreValues));
    }
    // A line of a document; `idColumn` "orderid", "poid", ...
    int AddLine(const std::string& idColumn, int documentId, const std::string& code, double price,
                double count, const std::string& more = "", const std::string& moreValues = "") {
        // itemremain starts equal to itemcount, as nothing has been delivered yet.
        return Insert(
            "items",
            idColumn + ",productcode,price,itemcount,itemremain" + (more.empty() ? "" : "," + more),
            std::to_string(documentId) + ",'" + code + "'," + std::to_string(price) + "," +
                std::to_string(count) + "," + std::to_string(count) +
                (moreValues.empty() ? "" : "," + moreValues));
    }
    // Opens a document kind's table on the document `id` as its window does.
    void Open(DocumentKind kind, int id) {
        Table& t = DocumentTableOf(kind);
        // The filter is cleared first so that Locate can find any row.
        ASSERT_TRUE(t.SetFilterSql(QString()));
        ASSERT_TRUE(t.IsActive() ? t.Refresh() : t.Open());
        ASSERT_TRUE(t.Locate(QStringLiteral("id"), id));
        // The open-document ids are reset, so only this kind's id is registered afterward.
        dm_.OpenDocuments() = OpenDocumentIds{};
        OpenDocumentIdOf(dm_.OpenDocuments(), kind) = id;
        ASSERT_TRUE(ShowDocumentLines(kind, id));
    }
    int OpenNewOrder(const std::string& columns = "status",
                     const std::string& values = "'Pågående'") {
        const int id = Insert("orders", columns, values);
        Open(DocumentKind::Order, id);
        return id;
    }

    std::string Of(const std::string& table, int id, const std::string& column) const {
        return db_.Scalar("SELECT " + column + " FROM " + table +
                          " WHERE id=" + std::to_string(id));
    }
    double Number(const std::string& table, int id, const std::string& column) const {
        const std::string v = Of(table, id, column);
        // A NULL value reads as 0.
        return v == "NULL" ? 0 : std::stod(v);
    }
    // The default condition "1" counts every row.
    int Count(const std::string& table, const std::string& condition = "1") const {
        return std::stoi(db_.Scalar("SELECT COUNT(*) FROM " + table + " WHERE " + condition));
    }
    Query& Items() { return dm_.ItemsQuery(); }

    QTemporaryDir folder_;
    CrmModule crm_{dm_};
    ProductRules productRules_{dm_};
    SalesModule sales_{dm_};
};
