// Fuzz target: the statement splitter that restores backups and runs SQL files.
// The statements must not depend on where the file's pieces happen to be cut.
#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "data/tools/SqlScript.h"

using namespace frame;
using namespace db;
using namespace sqltools;

namespace {

using Statements = std::vector<std::pair<QByteArray, qint64>>;

Statements Split(const QByteArray& script, qsizetype piece) {
    Statements out;
    sqltools::StatementSplitter splitter([&out](const QByteArray& statement, qint64 line) {
        out.emplace_back(statement, line);
        return true;
    });
    for (qsizetype at = 0; at < script.size(); at += piece) splitter.Feed(script.mid(at, piece));
    splitter.Finish();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the size of the pieces; the rest is the script.
    const qsizetype piece = 1 + data[0] % 7;
    const QByteArray script(reinterpret_cast<const char*>(data + 1),
                            static_cast<qsizetype>(size - 1));
    const Statements whole = Split(script, script.size() + 1);
    if (Split(script, piece) != whole) abort();
    qint64 line = 0;
    for (const auto& [statement, startLine] : whole) {
        if (statement.trimmed().isEmpty()) abort();  // blanks alone are no statement
        if (startLine < line || startLine > script.count('\n') + 1) abort();
        line = startLine;
    }
    return 0;
}
