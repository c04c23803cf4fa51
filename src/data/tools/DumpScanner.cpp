/*
 * Scans a backup script that arrives in chunks of any size, counting rows per table without
 * parsing SQL. Feed splits the bytes at line feeds, keeps at most the first kHead bytes of each
 * line in head_ and the line's last byte in last_, and calls Line at every line feed; Finish
 * handles a last line without one. Line reads only that head: an INSERT start selects the current
 * table and keeps inInsert_ set until a line ends in ';', and every line starting with "(" in
 * between counts one row. Tables keep the order they were first seen in.
 */
#include "data/tools/DumpScanner.h"

#include <cstring>

namespace sqltools {

namespace {

// On a match, `after` becomes the prefix length, which is the offset just past the opening
// backquote that every prefix used here ends with.
bool Starts(const char* head, qsizetype size, const char* prefix, qsizetype* after) {
    const auto n = static_cast<qsizetype>(std::strlen(prefix));
    if (size < n || std::memcmp(head, prefix, static_cast<size_t>(n)) != 0) return false;
    *after = n;
    return true;
}

}  // namespace

// Collects raw bytes and decodes them only at the closing backquote, so a multi-byte UTF-8 name is
// decoded whole; "a``b`" gives "a`b". A name cut off by the kHead limit never closes and gives "".
QString DumpScanner::BackquotedName(const char* text, qsizetype size, qsizetype from) {
    QByteArray name;
    for (qsizetype i = from; i < size; ++i) {
        if (text[i] != '`') {
            name += text[i];
        } else if (i + 1 < size && text[i + 1] == '`') {
            name += '`';
            ++i;
        } else {
            return QString::fromUtf8(name);
        }
    }
    return {};
}

void DumpScanner::Feed(const char* data, qsizetype size) {
    const char* p = data;
    const char* const end = data + size;
    while (p < end) {
        const auto* nl =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* lineEnd = nl ? nl : end;
        // A line split across two Feed calls keeps filling head_, because headSize_ is reset only
        // in Line.
        const qsizetype room = kHead - headSize_;
        if (room > 0) {
            const qsizetype take = std::min<qsizetype>(room, lineEnd - p);
            std::memcpy(head_ + headSize_, p, static_cast<size_t>(take));
            headSize_ += take;
        }
        // When a chunk starts with the line feed, lineEnd equals p and last_ keeps the byte seen
        // at the end of the previous chunk.
        if (lineEnd > p) last_ = lineEnd[-1];
        // No line feed in the rest of the chunk: the partial line waits in head_ and last_ for the
        // next Feed.
        if (!nl) return;
        Line();
        p = nl + 1;
    }
}

void DumpScanner::Finish() {
    // A script that ends with a line feed leaves headSize_ at 0, so no extra empty line is
    // processed.
    if (headSize_ > 0) Line();
}

// Appends a new name with 0 rows; a table that is both dropped and inserted into shares one entry.
int DumpScanner::TableIndex(const QString& name) {
    const auto found = index_.constFind(name);
    if (found != index_.constEnd()) return *found;
    tables_.append({name, 0});
    index_.insert(name, static_cast<int>(tables_.size() - 1));
    return static_cast<int>(tables_.size() - 1);
}

void DumpScanner::Line() {
    const char* h = head_;
    const qsizetype n = headSize_;
    qsizetype after = 0;
    if (inInsert_) {
        // For "(1,'a')," then "(2,'b');" this counts 2 rows, and the ';' ends the statement.
        if (n > 0 && h[0] == '(') ++tables_[current_].rows;
        if (last_ == ';') inInsert_ = false;
    } else if (Starts(h, n, "INSERT INTO `", &after)) {
        current_ = TableIndex(BackquotedName(h, n, after));
        // An INSERT line that already ends in ';' does not start a multi-line statement.
        inInsert_ = last_ != ';';
    } else if (Starts(h, n, "DROP TABLE IF EXISTS `", &after)) {
        TableIndex(BackquotedName(h, n, after));
    } else if (Starts(h, n, "USE `", &after)) {
        schema_ = BackquotedName(h, n, after);
    } else if (Starts(h, n, "CREATE DATABASE ", &after)) {
        createsDatabase_ = true;
    }
    // Both are reset here, since Feed only appends to head_ and only overwrites last_ on a
    // non-empty segment.
    headSize_ = 0;
    last_ = 0;
}

}  // namespace sqltools
