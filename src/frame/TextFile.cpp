/*
 * Reads a text file whole into lines, or writes lines either by appending to a QFile or by
 * creating through a QSaveFile that replaces the target only on a successful commit. A TextFile is
 * in one mode at a time, and each open or create first closes the previous one. Failures go
 * through Fail, which records lastIoError_ and counts an error in the log. When a message is given
 * and a context exists, Fail also shows it, and each success resets lastIoError_ to 0.
 */
#include "frame/TextFile.h"

#include <QFile>
#include <cerrno>

#include "frame/AppContext.h"
#include "frame/ErrorReport.h"
#include "frame/TextHelpers.h"
#include "platform/TextEncoding.h"

using namespace platform;

namespace frame {

namespace {
// The system's error code for the failed call, or Qt's when the system gave none.
int ErrorCode(const QFileDevice& file) {
    // Callers clear errno before the failing call so a leftover value is not taken as this call's
    // code.
    const int code = errno;
    return code ? code : static_cast<int>(file.error());
}

void CountError() {
    if (AppContext::HasCurrent()) Ctx().log().AddError();
}

void Show(const QString& message) {
    if (AppContext::HasCurrent()) ShowError(message);
}
}  // namespace

TextFile::~TextFile() {
    // A file still being created when the object is destroyed is discarded, so the target keeps
    // its old content.
    if (create_) create_->cancelWriting();
}

void TextFile::Fail(int code, const QString& message) {
    lastIoError_ = code;
    CountError();
    if (!message.isEmpty()) Show(message);
}

QByteArray TextFile::Encode(const QString& line) const {
    return encoding_ == Encoding::Windows1252 ? platform::EncodeWindows1252(line) : line.toUtf8();
}

bool TextFile::OpenForReading(const QString& path) {
    if (mode_ != Mode::Closed) Close();
    path_ = path;
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(ErrorCode(file), QStringLiteral("Feil under åpning av %1  (FEILNR.: %2)")
                                  .arg(path)
                                  .arg(ErrorCode(file)));
        return false;
    }
    // A final newline leaves an empty last element, which is dropped, and CRLF endings lose their
    // carriage return, so "a\r\nb\r\n" gives "a" and "b".
    lines_ = platform::DecodeText(file.readAll()).split(QLatin1Char('\n'));
    if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
    for (QString& line : lines_) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    }
    next_ = 0;
    mode_ = Mode::Reading;
    lastIoError_ = 0;
    return true;
}

bool TextFile::OpenForAppending(const QString& path) {
    if (mode_ != Mode::Closed) Close();
    path_ = path;
    append_ = std::make_unique<QFile>(path);
    errno = 0;
    if (!append_->open(QIODevice::WriteOnly | QIODevice::Append)) {
        const int code = ErrorCode(*append_);
        append_.reset();
        Fail(code, QStringLiteral("Feil under åpning av %1  (%2)").arg(path).arg(code));
        return false;
    }
    mode_ = Mode::Appending;
    writeFailed_ = false;
    lastIoError_ = 0;
    return true;
}

bool TextFile::Create(const QString& path) {
    if (mode_ != Mode::Closed) Close();
    path_ = path;
    create_ = std::make_unique<QSaveFile>(path);
    // Without the direct write fallback, open fails when no temporary file can be made, instead of
    // writing the target in place.
    create_->setDirectWriteFallback(false);
    errno = 0;
    if (!create_->open(QIODevice::WriteOnly)) {
        const int code = ErrorCode(*create_);
        create_.reset();
        Fail(code, QStringLiteral("Feil under oppretting av ny fil: %1  (%2)").arg(path).arg(code));
        return false;
    }
    mode_ = Mode::Creating;
    writeFailed_ = false;
    lastIoError_ = 0;
    return true;
}

bool TextFile::Close() {
    bool ok = true;
    int code = 0;
    if (mode_ == Mode::Appending && append_) {
        ok = append_->flush() && !writeFailed_;
        if (!ok) code = ErrorCode(*append_);
        append_->close();
        append_.reset();
    } else if (mode_ == Mode::Creating && create_) {
        errno = 0;
        // After a failed write the pending file is cancelled, so commit fails and the target stays
        // untouched.
        if (writeFailed_) create_->cancelWriting();
        ok = create_->commit() && !writeFailed_;
        if (!ok) code = ErrorCode(*create_);
        create_.reset();
    } else if (mode_ == Mode::Closed) {
        // Closing an already closed file counts as a failure with EBADF; a file open for reading
        // closes successfully.
        ok = false;
        code = EBADF;
    }
    mode_ = Mode::Closed;
    lines_.clear();
    if (!ok) {
        // When no system code is available, the failure is reported as EIO.
        Fail(code ? code : EIO, QStringLiteral("Feil under lukking av fil"));
        return false;
    }
    lastIoError_ = 0;
    return true;
}

bool TextFile::AtEnd() const { return mode_ != Mode::Reading || next_ >= lines_.size(); }

QString TextFile::ReadLine() {
    if (mode_ != Mode::Reading || next_ >= lines_.size()) {
        // Reading past the end gives EIO and reading while not open for reading gives EBADF; both
        // return an empty text.
        Fail(mode_ == Mode::Reading ? EIO : EBADF, QStringLiteral("Lesefeil i tekstfil "));
        if (AppContext::HasCurrent()) Ctx().log().WriteLog(QStringLiteral("Lesefeil i tekstfil."));
        return QString();
    }
    lastIoError_ = 0;
    return TrimBlanks(lines_.at(next_++));
}

bool TextFile::WriteLine(const QString& line) {
    QFileDevice* device = mode_ == Mode::Appending  ? static_cast<QFileDevice*>(append_.get())
                          : mode_ == Mode::Creating ? static_cast<QFileDevice*>(create_.get())
                                                    : nullptr;
    const QByteArray bytes = Encode(line) + '\n';
    errno = 0;
    if (!device || device->write(bytes) != bytes.size()) {
        // writeFailed_ is set only when a device exists, so Close later reports the failed write;
        // with no device the code is EBADF and no message is shown.
        writeFailed_ = device != nullptr;
        Fail(device ? ErrorCode(*device) : EBADF, QString());
        return false;
    }
    lastIoError_ = 0;
    return true;
}

bool AppendLineToFile(const QString& path, const QString& line, TextFile::Encoding encoding) {
    TextFile file;
    file.SetEncoding(encoding);
    if (!file.OpenForAppending(path)) return false;
    const bool written = file.WriteLine(line);
    // Close runs even after a failed write, and the result is true only when both succeed.
    return file.Close() && written;
}

}  // namespace frame
