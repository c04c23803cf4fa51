/*
 * Log keeps its lines in lines_. LoadFile puts the tail of an existing file in front of them,
 * Append adds new lines and, with direct logging, also writes them to the file at once. WriteFile
 * and ClearLog replace the whole file through WriteFileAtomic. changed_ records whether the file
 * on disk differs from what is held, and WriteFile uses it to skip needless rewrites.
 */
#include "frame/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "frame/TextHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/TextEncoding.h"

using namespace platform;

namespace frame {

namespace {
// Any character below 0x20 except tab marks the line as binary.
bool IsTextLine(const QString& line) {
    for (QChar ch : line) {
        if (ch.unicode() < 0x20 && ch != QLatin1Char('\t')) return false;
    }
    return true;
}

// Every line ends with '\n', whatever ending the loaded file had.
QByteArray Joined(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + '\n';
    return bytes;
}

// The result is ignored; a missing parent shows up as a failed write afterwards.
void MakeParent(const QString& path) { platform::MakePath(QFileInfo(path).path()); }
}  // namespace

void Log::Start(const QString& filePath) { path_ = filePath; }

bool Log::LoadFile() {
    QFile file(path_);
    if (path_.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    const bool cut = size > MaxLoadBytes;
    // Only the last MaxLoadBytes bytes of the file are read.
    if (cut) file.seek(size - MaxLoadBytes);
    QByteArray bytes = file.read(MaxLoadBytes);
    if (cut) {
        // Start at the first whole line of the tail.
        const qsizetype eol = bytes.indexOf('\n');
        // The first line of the tail is usually cut off and is dropped. A tail with no '\n' at all
        // loads nothing.
        bytes = eol < 0 ? QByteArray() : bytes.mid(eol + 1);
    }
    QStringList loaded;
    for (QString line : platform::DecodeText(bytes).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // Empty lines are dropped from the list.
        if (line.isEmpty()) continue;
        if (IsTextLine(line))
            loaded << line;
        else
            changed_ = true;  // a skipped line: the file is no longer what we hold
    }
    // A cut file must be rewritten shortened, so it counts as changed.
    if (cut) changed_ = true;
    // Loaded lines go in front of any lines written before LoadFile was called.
    lines_ = loaded + lines_;
    return true;
}

void Log::Append(const QString& line) {
    lines_ << line;
    lastLine_ = line;
    changed_ = true;
    if (direct_ && !path_.isEmpty()) {
        MakeParent(path_);
        platform::AppendToFile(path_, line.toUtf8() + '\n');
    }
}

int Log::WriteLog(const QString& message) {
    // The prefixes below are checked on the message itself, not on the line with its time stamp.
    if (!loggingOn_) return -1;
    Append(DateTimeText(QDateTime::currentDateTime()) + QLatin1Char(' ') + message);
    if (message.startsWith(QLatin1String("ERROR:")) || message.startsWith(QLatin1String("FEIL:"))) {
        ++errors_;
    } else if (message.startsWith(QLatin1String("WARNING:")) ||
               message.startsWith(QLatin1String("ADVARSEL:"))) {
        ++warnings_;
    } else if (message.startsWith(QLatin1String("HINT:"))) {
        ++hints_;
    }
    return 0;
}

int Log::WriteDetail(const QString& message) { return verbose_ ? WriteLog(message) : -1; }

void Log::ClearLog() {
    lines_.clear();
    // Only errors_ is reset; the warning and hint counts carry on.
    lastLine_ = DateTimeText(QDateTime::currentDateTime()) +
                QStringLiteral(" LOGGFIL TØMT (TextFile.ClearLog).");
    lines_ << lastLine_;
    errors_ = 0;
    if (!path_.isEmpty()) {
        MakeParent(path_);
        // A failed write leaves changed_ true, so WriteFile tries again later. Without a path,
        // changed_ is left as it was.
        changed_ = !platform::WriteFileAtomic(path_, Joined(lines_));
    }
}

bool Log::WriteFile() {
    if (path_.isEmpty()) return false;
    // A missing file is written even when nothing changed.
    if (!changed_ && QFileInfo::exists(path_)) return true;
    MakeParent(path_);
    if (!platform::WriteFileAtomic(path_, Joined(lines_))) return false;
    changed_ = false;
    return true;
}

}  // namespace frame
