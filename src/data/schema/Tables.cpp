/*
 * Gathers the table definitions of all groups into one fixed list that creation and upgrade walk.
 * Build concatenates the groups, then picks tables out by name in kOrder order, so a table whose
 * name is missing from kOrder is dropped and a name defined twice appears twice. AllTables builds
 * that list on first use and FindTable searches it linearly.
 */
#include "data/schema/Tables.h"

#include "data/schema/Header.h"

namespace schema {
namespace {

// Catalogue order, then the program's own tables; creation and upgrade go through the tables in
// this order.
const char* const kOrder[] = {"users", "document", "invoice", "company", "groups", "po", "jobs",
                              "calendar", "contact", "accounts", "news", "orders", "entries",
                              "project", "subproject", "banner", "offer", "asset", "product",
                              "items", "productview", "package", "deviations", "certificate",
                              // The program's own table after the documented ones.
                              "numbering"};

QList<TableDef> Build() {
    QList<TableDef> all;
    for (auto group : {FrameTables, SalesTables, CrmTables, ProductTables, ProjectTables,
                       DocumentTables, AccountingTables, AssetTables, NewsTables}) {
        all += group();
    }
    QList<TableDef> ordered;
    // The outer loop runs over kOrder, so the result follows kOrder and not the order of the
    // groups.
    for (const char* name : kOrder) {
        for (const TableDef& t : all) {
            if (t.name == QLatin1String(name)) ordered << t;
        }
    }
    return ordered;
}

}  // namespace

const QList<TableDef>& AllTables() {
    // A function-local static is built once, so the reference returned here and the pointers
    // FindTable returns stay valid for the rest of the program.
    static const QList<TableDef> tables = Build();
    return tables;
}

const TableDef* FindTable(const QString& name) {
    for (const TableDef& t : AllTables()) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

TableDef MakeTable(const QString& name, const Charset& charset, const QList<ColumnDef>& own) {
    TableDef t;
    t.name = name;
    t.charset = charset;
    // The header comes first, so a table's own columns always follow it.
    t.columns = CommonHeader(name) + own;
    // Every table built here gets a unique PRIMARY key on id; a table keyed otherwise must be
    // built by hand, as numbering is.
    t.keys << KeyDef{"PRIMARY", {"id"}, true};
    return t;
}

}  // namespace schema
