// Chart of accounts and entries.
#include "data/schema/Tables.h"

namespace schema {

// Returns accounts at index 0 and entries at index 1, both Utf8Unicode. A column given a third
// argument carries it as a quoted SQL default such as '0'; vatcode has that default in accounts
// but none in entries.
QList<TableDef> AccountingTables() {
    // The key added after this list reaches entries through index 1, so reordering these two
    // tables would put entries_entryno on accounts.
    QList<TableDef> tables{
        MakeTable("accounts", Utf8Unicode(),
                  {
                      // header stands in the record header (after user_favorite).
                      Amount("sum"),
                      Amount("budget"),
                      Col("accountname", "varchar(127)"),
                      Col("account", "int(11)"),
                      Col("vatcode", "tinyint(4)", "'0'"),
                      Col("bankaccount", "tinyint(4)", "'0'"),
                      Col("bankaccountnumber", "varchar(63)"),
                      Amount("mortage"),
                      Amount("credit"),
                      Col("vattype", "tinyint(4)", "'0'"),
                      Col("active", "tinyint(4)", "'0'"),
                      Amount("lastyearsum"),
                      Col("projectid", "int(11)"),
                      Col("systemid", "int(11)"),
                      Col("companyid", "int(11)"),
                      Col("assetid", "int(11)"),
                      Col("documentid", "int(11)"),
                      Col("mainaccount", "int(11)"),
                  }),
        MakeTable("entries", Utf8Unicode(),
                  {
                      // newsdate and header stand in the record header.
                      Col("entrydate", "date"),
                      Amount("sum"),
                      Col("from_account", "int(11)"),
                      Col("to_account", "int(11)"),
                      Col("entrytext", "varchar(127)"),
                      Col("vatcode", "tinyint(4)"),
                      Amount("vatsum"),
                      Col("companyid", "int(11)"),
                      Col("projectid", "int(11)"),
                      Col("department", "varchar(63)"),
                      Col("assetid", "int(11)"),
                      Col("subprojectid", "int(11)"),
                      Col("subassetid", "int(11)"),
                      Col("invoiceno", "varchar(63)"),
                      Col("documentid", "int(11)"),
                      Col("entryno", "int(11)"),
                  }),
    };
    // A new entry's number looks at the highest one; the list reads the entries in number order.
    tables[1].keys << KeyDef{QStringLiteral("entries_entryno"), {QStringLiteral("entryno")}};
    // Unlike PRIMARY, entries_entryno is built without the true third field, like the other lookup
    // keys. So nothing in this definition keeps two entries from sharing an entryno, and accounts
    // keeps only its PRIMARY key.
    return tables;
}

}  // namespace schema
