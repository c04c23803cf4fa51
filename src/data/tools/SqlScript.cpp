/*
 * Cuts SQL script files into statements and runs them. StatementSplitter is a byte-at-a-time state
 * machine: Feed passes each byte to Step, which tracks quotes and comments, adds the byte to the
 * current statement and calls Emit at each top-level ";" to hand the text and its starting line to
 * the sink. ForEachStatement reads a file in chunks into a splitter and counts the statements the
 * sink accepted. RunScriptFile uses it with a sink that executes each statement, and resets
 * session variables when the run stops early.
 */
#include "data/tools/SqlScript.h"

#include <QFile>

#include "db/Connection.h"
#include "platform/TextEncoding.h"

using namespace platform;
using namespace frame;
using namespace db;

namespace sqltools {

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
}  // namespace

// The first byte that is neither blank nor comment fixes the statement's start line, so leading
// blank lines and comments do not move the reported line.
void StatementSplitter::MarkContent() {
    if (hasContent_) return;
    hasContent_ = true;
    startLine_ = line_;
}

void StatementSplitter::Add(char c, bool content) {
    if (content) MarkContent();
    statement_ += c;
}

// Only a statement with content reaches the sink; a piece of blanks and comments is dropped
// silently and counts as going on.
bool StatementSplitter::Emit() {
    bool go = true;
    if (hasContent_) go = sink_(statement_, startLine_);
    statement_.clear();
    hasContent_ = false;
    return go;
}

// The line count rises after the newline is stepped, so a newline belongs to the line it ends.
bool StatementSplitter::Feed(const QByteArray& bytes) {
    for (const char c : bytes) {
        if (!Step(c)) return false;
        if (c == '\n') ++line_;
    }
    return true;
}

// A script ending in "-", "--" or "/" leaves those bytes pending in a look-ahead state; marking
// them as content makes sure they still go out as a statement.
bool StatementSplitter::Finish() {
    // A lone "-" or "/" at the very end is text.
    if (state_ == State::Dash || state_ == State::DashDash || state_ == State::Slash) MarkContent();
    state_ = State::Normal;
    return Emit();
}

// The first switch settles the pending state; cases that return have used the byte, and cases that
// break fall through to the normal-text switch below with the same byte.
bool StatementSplitter::Step(char c) {
    switch (state_) {
        case State::Normal:
            break;
        // A "-" not followed by "-" is a minus sign: it becomes content and this byte is read as
        // normal text.
        case State::Dash:
            if (c == '-') {
                statement_ += c;
                state_ = State::DashDash;
                return true;
            }
            MarkContent();
            state_ = State::Normal;
            break;
        case State::DashDash:
            // "--" starts a comment only with a blank after it; a newline there ends that comment
            // at once.
            if (IsBlank(c)) {
                statement_ += c;
                state_ = c == '\n' ? State::Normal : State::LineComment;
                return true;
            }
            MarkContent();  // "--x" is two minus signs
            state_ = State::Normal;
            break;
        case State::Slash:
            if (c == '*') {
                statement_ += c;
                state_ = State::BlockStart;
                return true;
            }
            MarkContent();
            state_ = State::Normal;
            break;
        case State::LineComment:
            statement_ += c;
            if (c == '\n') state_ = State::Normal;
            return true;
        case State::BlockStart:
        case State::BlockStartM:
            // "/*!" and "/*M!" hold SQL that the server runs.
            if (c == '!') MarkContent();
            if (state_ == State::BlockStart && c == 'M') {
                statement_ += c;
                state_ = State::BlockStartM;
                return true;
            }
            state_ = State::BlockComment;
            [[fallthrough]];
        case State::BlockComment:
            statement_ += c;
            if (c == '*') state_ = State::BlockStar;
            return true;
        case State::BlockStar:
            statement_ += c;
            state_ = c == '/' ? State::Normal : c == '*' ? State::BlockStar : State::BlockComment;
            return true;
        case State::Quoted:
            statement_ += c;
            // Backquoted names take no backslash escape, so "`a\`" ends at the second backquote.
            if (c == '\\' && quote_ != '`')
                state_ = State::QuotedEscape;
            else if (c == quote_)
                state_ = State::QuotedEnd;
            return true;
        case State::QuotedEscape:
            statement_ += c;
            state_ = State::Quoted;
            return true;
        case State::QuotedEnd:
            // Any other byte closes the quote and is then read as normal text; in "'a';" the ";"
            // after the quote ends the statement.
            if (c == quote_) {  // a doubled quote stays inside
                statement_ += c;
                state_ = State::Quoted;
                return true;
            }
            state_ = State::Normal;
            break;
    }
    // Normal text.
    switch (c) {
        case ';':
            // The ";" itself is not stored.
            return Emit();
        case '\'':
        case '"':
        case '`':
            // An opening quote counts as content, so even "''" is a statement.
            Add(c, true);
            quote_ = c;
            state_ = State::Quoted;
            return true;
        case '-':
            // "-", "/" and "#" are stored but not yet content: they may open a comment.
            statement_ += c;
            state_ = State::Dash;
            return true;
        case '/':
            statement_ += c;
            state_ = State::Slash;
            return true;
        case '#':
            statement_ += c;
            state_ = State::LineComment;
            return true;
        default:
            // Blanks are kept in the text but never make a statement count as content.
            Add(c, !IsBlank(c));
            return true;
    }
}

Status ExecScriptStatement(Connection& db, const QByteArray& statement) {
    // The check is per statement, so one script can mix UTF-8 and Windows-1252 statements.
    return platform::IsValidUtf8(statement) ? db.ExecUtf8(statement)
                                            : db.Exec(platform::DecodeWindows1252(statement));
}

ScriptReport ForEachStatement(const QString& path, const StatementSplitter::Sink& sink,
                              const std::function<void(const QByteArray&)>& piece) {
    ScriptReport report;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report.error =
            QStringLiteral("kan ikke lese ") + path + QStringLiteral(": ") + file.errorString();
        return report;
    }
    // Only statements the sink accepted are counted; the one it stopped on is not.
    StatementSplitter splitter([&](const QByteArray& statement, qint64 line) {
        if (!sink(statement, line)) return false;
        ++report.statements;
        return true;
    });
    // The file is read 256 KiB at a time, so memory stays flat however big the script is.
    constexpr qint64 kChunk = 256 * 1024;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kChunk);
        // An empty read with no error is just the end; with an error it is a read failure.
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError) {
            report.error =
                QStringLiteral("kan ikke lese ") + path + QStringLiteral(": ") + file.errorString();
            return report;
        }
        if (piece) piece(chunk);
        // When the sink stops, ok stays false and error stays empty, as the header describes.
        if (!splitter.Feed(chunk)) return report;
    }
    // Without this the last statement of a script lacking a final ";" would never run.
    report.ok = splitter.Finish();
    return report;
}

ScriptReport RunScriptFile(Connection& db, const QString& path) {
    QString error;
    ScriptReport report = ForEachStatement(path, [&](const QByteArray& statement, qint64 line) {
        const Status done = ExecScriptStatement(db, statement);
        if (done) return true;
        // The sink's message is kept here because ForEachStatement leaves error empty when the
        // sink stops.
        error = QStringLiteral("linje %1: %2").arg(line).arg(done.error().text);
        return false;
    });
    if (!report.ok) {
        // A read error from ForEachStatement is kept when no statement failed.
        if (!error.isEmpty()) report.error = error;
        // A backup script stopped half-way leaves its own session settings behind; the
        // script's own error is the one reported.
        static_cast<void>(db.Exec(QStringLiteral(
            "SET SESSION sql_mode = IFNULL(@varlokken_sql_mode, @@SESSION.sql_mode),"
            " SESSION time_zone = IFNULL(@varlokken_time_zone, @@SESSION.time_zone),"
            " SESSION foreign_key_checks = IFNULL(@varlokken_foreign_key_checks, "
            "@@SESSION.foreign_key_checks),"
            " SESSION unique_checks = IFNULL(@varlokken_unique_checks, @@SESSION.unique_checks)")));
    }
    return report;
}

}  // namespace sqltools
