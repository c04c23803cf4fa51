#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "data/tools/BackupClosing.h"

namespace sqltools {

// Counts the rows of a backup script line by line, as fast as the bytes can be read: the
// dump writer puts every row of an INSERT on a line of its own beginning with "(" (texts
// are escaped, so no line break is ever inside a value). Also notes the tables that are
// recreated ("DROP TABLE IF EXISTS"), the database the script uses and whether it creates it.
class DumpScanner {
  public:
    void Feed(const char* data, qsizetype size);
    // The last line when the script does not end with a line feed.
    void Finish();

    // The name in backquotes (a doubled one inside) whose opening backquote is just before
    // text[from]; "" when it does not close within `size`.
    static QString BackquotedName(const char* text, qsizetype size, qsizetype from);

    const QList<TableRows>& Tables() const { return tables_; }
    const QString& Schema() const { return schema_; }
    bool CreatesDatabase() const { return createsDatabase_; }

  private:
    static constexpr qsizetype kHead = 600;  // enough for "INSERT INTO `<any name>`"
    void Line();
    int TableIndex(const QString& name);

    char head_[kHead];
    qsizetype headSize_ = 0;
    char last_ = 0;
    bool inInsert_ = false;
    int current_ = -1;
    QList<TableRows> tables_;
    QHash<QString, int> index_;
    QString schema_;
    bool createsDatabase_ = false;
};

}  // namespace sqltools
