/*
 * Builds multi-row INSERT text for one table in a byte buffer and executes it on the connection in
 * batches. BeginRow opens a tuple, each value call appends one literal after a comma when needed,
 * and Flush closes the statement and runs it. Flush runs from BeginRow once the buffer reaches 1
 * MiB, and from Finish, which the destructor also calls. After one failed statement, ok_ stays
 * false and later batches are built but never sent.
 */
#include "BulkInsert.h"

#include "db/Connection.h"

using namespace frame;
using namespace db;

namespace {
constexpr int kMaxStatementBytes = 1 << 20;  // well below the server's max_allowed_packet
}

BulkInsert::BulkInsert(Connection& db, const QString& table, const QString& columns)
    : db_(db),
      head_(("INSERT INTO " + Connection::QuoteIdentifier(table) + " (" + columns + ") VALUES ")
                .toUtf8()) {
    sql_.reserve(kMaxStatementBytes + 4096);
}

BulkInsert::~BulkInsert() { Finish(); }

void BulkInsert::BeginRow() {
    // The size is checked only before a new row, so a row is never split across two statements. A
    // statement can go past the limit by one row, which the extra 4096 reserved bytes allow for.
    if (sql_.size() >= kMaxStatementBytes) Flush();
    // The first row of a batch carries the INSERT head. Each later row closes the previous tuple
    // with "),(".
    sql_ += pending_ == 0 ? head_ + "(" : QByteArray("),(");
    ++pending_;
    ++rows_;
    firstValue_ = true;
}

void BulkInsert::Separator() {
    if (!firstValue_) sql_ += ',';
    firstValue_ = false;
}

void BulkInsert::Int(qint64 value) {
    Separator();
    sql_ += QByteArray::number(value);
}

void BulkInsert::Num(double value, int decimals) {
    Separator();
    sql_ += QByteArray::number(value, 'f', decimals);
}

void BulkInsert::Text(const QByteArray& utf8) {
    Separator();
    sql_ += db_.QuoteUtf8(utf8);
}

void BulkInsert::Raw(const char* sqlLiteral) {
    Separator();
    sql_ += sqlLiteral;
}

void BulkInsert::Flush() {
    if (pending_ == 0) return;
    sql_ += ')';
    if (ok_ && !db_.ExecUtf8(sql_)) ok_ = false;
    sql_.clear();
    pending_ = 0;
}

bool BulkInsert::Finish() {
    Flush();
    return ok_;
}
