#pragma once

#include "db/Dataset.h"

namespace db {

// The rows of a replaceable SQL text. Rows can be changed when the result holds an `id`
// column of a table: Post writes that table's columns (others, from joins, are read-only).
//
// Held around the cursor (SetHoldRowsAround), a text that ends with an ORDER BY of plain
// columns is read in runs as a table is: each read is the text as a derived table
// ("SELECT * FROM (<text without its order>) AS ...") with the condition and order on the
// result's column names, which the server merges into the text's own joins. The result then
// needs a unique `id` and the order's columns under their own names; any other text, or one
// the server will not read so, is read whole as before.
class Query : public Dataset {
  public:
    explicit Query(Connection& connection, const QString& sql = QString());

    const QString& Sql() const { return sql_; }
    // Closes the query when it is open; Open reads the new text.
    void SetSql(const QString& sql);

    // The table Post writes to; by default the table of the result's `id` column.
    void SetUpdateTable(const QString& table) { updateTable_ = table; }

    QString SelectSql() const override { return sql_; }

  protected:
    QString UpdateTable() const override;
    QString PageOrder() const override;
    QString PageSql(const QString& condition, const QString& orderBy, std::size_t limit,
                    std::size_t offset) const override;
    QString CountSql() const override;
    QString KeySql(const QString& columns, const QString& condition, const QString& orderBy,
                   std::size_t limit, std::size_t offset) const override;
    bool ReadWholeUnlessKeyset() const override { return true; }
    QString OriginSql() const override;

  private:
    // The text split at its own ORDER BY (empty when it cannot be read in runs).
    bool Split(QString& head, QString& order) const;

    QString sql_;
    QString updateTable_;
};

}  // namespace db
