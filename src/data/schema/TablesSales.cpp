// Line items and the sales and purchasing documents.
#include "data/schema/Tables.h"

namespace schema {

// With withOrderId false, the list ends with weight, volume, vatcode. With true, as po uses it, it
// ends with weight, volume, orderid, vatcode. vatcode is last either way.
QList<ColumnDef> DocumentColumns(bool withOrderId) {
    // The order of this list is the column order of every table that uses it, before any columns
    // the caller appends.
    QList<ColumnDef> c{
        Col("regnumber", "int(11)", "'0'"),
        Col("companyid", "int(11)"),
        Col("external_contact", "int(11)", "'0'"),
        Col("userid", "int(11)"),
        Col("projectid", "int(11)"),
        Col("systemid", "int(11)"),
        Col("assetid", "int(11)"),
        Col("assetpartid", "int(11)"),
        Col("jobid", "int(11)"),
        Col("department", "varchar(60)"),
        Col("subject", "varchar(128)"),
        Col("ordernumber", "varchar(40)"),
        Amount("ordertotal"),
        Amount("ordercost"),
        Amount("orderVAT"),
        Col("currency", "varchar(6)", "'NOK'"),
        Amount("sum"),
        Amount("discount"),
        Col("deliveryaddress", "tinyblob"),
        Col("orderdate", "date"),
        Col("deliverydate", "date"),
        Col("status", "varchar(40)"),
        Amount("profit"),
        Col("transport", "varchar(127)"),
        Col("deliverycondition", "varchar(63)"),
        Col("payment", "varchar(63)"),
        Amount("lockedprice"),
        Col("pricelock", "tinyint(4)", "'0'"),
        Col("pricelocktext", "varchar(127)"),
        Amount("weight", true),
        Amount("volume", true),
    };
    // orderid goes in before vatcode, not after it, so po matches the documented column order.
    if (withOrderId) c << Col("orderid", "int(11)");
    c << Col("vatcode", "int(11)");
    return c;
}

// Built without MakeTable, so this table has no common header and no id column. Its unique PRIMARY
// key on doctable allows one row per document table name, and a second row for "orders" fails on
// insert.
TableDef NumberingTable() {
    TableDef t;
    t.name = kNumberingTable;
    t.charset = Latin1();
    // lastnumber is NOT NULL with default 0, so a row inserted with only its doctable starts at 0.
    t.columns = {NotNull("doctable", "varchar(20)"), NotNull("lastnumber", "bigint(20)", "'0'")};
    t.keys << KeyDef{"PRIMARY", {"doctable"}, true};
    return t;
}

// Returns items, then orders, offer, invoice and po, then numbering. Build reorders them by kOrder
// anyway.
QList<TableDef> SalesTables() {
    // Beyond the documented columns, items ends with the two booking columns. Both default to 0,
    // so a line no purchase order has touched shows nothing booked.
    TableDef items = MakeTable("items", Utf8Unicode(),
                               {
                                   // header stands in the record header (after user_favorite).
                                   Col("vendorid", "int(11)"),
                                   Col("projectid", "int(11)"),
                                   Col("subprojectid", "int(11)"),
                                   Col("customerid", "int(11)"),
                                   Col("assetid", "int(11)"),
                                   Col("orderid", "int(11)"),
                                   Col("customerorder", "varchar(63)"),
                                   Col("weight", "double", "'0'"),
                                   Col("VATcode", "tinyint(4)", "'0'"),
                                   Col("date", "datetime"),
                                   Col("jobid", "int(11)"),
                                   Col("from_location", "varchar(127)"),
                                   Col("from_pos", "varchar(63)"),
                                   Col("to_location", "varchar(127)"),
                                   Col("to_pos", "varchar(63)"),
                                   Col("original_productid", "int(11)"),
                                   Col("productcode", "varchar(40)"),
                                   Col("producttext", "varchar(128)"),
                                   Col("EAN", "varchar(40)"),
                                   Col("serial", "varchar(63)"),
                                   Col("price", "double", "'0'"),
                                   Col("itemcount", "double", "'0'"),
                                   Col("discount", "double", "'0'"),
                                   Col("itemdelivered", "double", "'0'"),
                                   Col("piece", "varchar(20)"),
                                   Col("extra", "tinyint(4)", "'0'"),
                                   Col("done", "tinyint(4)", "'0'"),
                                   Col("volume", "double"),
                                   Col("sum", "double", "'0'"),
                                   Col("mark", "varchar(63)"),
                                   Col("cost", "double", "'0'"),
                                   Col("sumcost", "double", "'0'"),
                                   Col("itemremain", "double", "'0'"),
                                   Col("poid", "int(11)"),
                                   Col("invoiceid", "int(11)"),
                                   Col("offerid", "int(11)"),
                                   Col("read_order", "int(11)", "'0'"),
                                   // The program's own: what a purchase order has booked
                                   // for the line into the product's inorder and instock.
                                   Col(kPoInOrderColumn, "double", "'0'"),
                                   Col(kPoInStockColumn, "double", "'0'"),
                               });
    // A document's lines are read by its id among a million lines of all documents.
    for (const char* column : {"orderid", "invoiceid", "offerid", "poid"})
        items.keys << KeyDef{QStringLiteral("items_%1").arg(QLatin1String(column)),
                             {QLatin1String(column)}};
    // orders appends persons and startdate to the shared columns. invoice appends its payment and
    // reminder columns. offer has only the shared columns, and po has them with orderid. The loop
    // after this list then gives each table a key named after it, for example orders_ordernumber
    // on ordernumber.
    QList<TableDef> documents{
        MakeTable("orders", Utf8Unicode(),
                  DocumentColumns(false) +
                      QList<ColumnDef>{Col("persons", "text"), Col("startdate", "date")}),
        MakeTable("offer", Utf8Unicode(), DocumentColumns(false)),
        MakeTable("invoice", Utf8Unicode(),
                  DocumentColumns(false) +
                      QList<ColumnDef>{
                          Col("paymentdate", "date"),
                          Col("payd_date", "date"),
                          Col("notice_date", "date"),
                          Col("paynotice", "int(11)", "'0'"),
                          Col("credit", "int(11)", "'0'"),
                          Col("mortage", "int(11)", "'0'"),
                          Col("sum_paid", "double", "'0'"),
                          Col("payd", "int(11)", "'0'"),
                          Col("remainderdate1", "date"),
                          Col("remainderdate2", "date"),
                          Col("remaindersum1", "float", "'0'"),
                          Col("remaindersum2", "float", "'0'"),
                      }),
        MakeTable("po", Utf8Unicode(), DocumentColumns(true)),
    };
    // The lookups of every document list the numbers in order, and a new number looks at
    // them all: both read this index instead of the whole table.
    for (TableDef& t : documents)
        t.keys << KeyDef{t.name + QStringLiteral("_ordernumber"), {QStringLiteral("ordernumber")}};
    // The numbering table is appended here, so it is part of this group even though its definition
    // differs from the rest.
    return QList<TableDef>{items} + documents + QList<TableDef>{NumberingTable()};
}

}  // namespace schema
