/*
 * Reads vendors' fixed-position list files and reports on their import. WholeNumber and
 * ReadFieldPlace turn the texts of a field's position and length boxes into a FieldPlace.
 * ReadListFile loads a file as lines, and CutField cuts one field out of such a line by its place.
 * Only blanks at the right end are removed, so each field's character positions stay those of the
 * file. ImportSummaryText writes an import's counts as one sentence.
 */
#include "products/FixedFields.h"

#include <QFile>
#include <cerrno>

#include "frame/TextHelpers.h"
#include "platform/TextEncoding.h"

using namespace platform;
using namespace frame;

namespace products {

namespace {

// Trims before converting, so " 7 " reads as 7; any text toInt rejects (empty, letters, "7.5")
// becomes an Error that quotes the untrimmed text.
Result<int> WholeNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) return Error{QStringLiteral("'%1' er ikke et gyldig heltall").arg(text), 0, QString()};
    return n;
}

}  // namespace

// Both texts are converted before either range check, so a length that is not a number is reported
// even when the position is 0.
Result<FieldPlace> ReadFieldPlace(const QString& position, const QString& length) {
    const Result<int> pos = WholeNumber(position);
    if (!pos) return pos.error();
    const Result<int> len = WholeNumber(length);
    if (!len) return len.error();
    if (*pos < 1)
        return Error{QStringLiteral("Posisjonen %1 må være 1 eller mer").arg(*pos), 0, QString()};
    if (*len < 1)
        return Error{QStringLiteral("Lengden %1 må være 1 eller mer").arg(*len), 0, QString()};
    return FieldPlace{*pos, *len};
}

QString CutField(const QString& line, const FieldPlace& place) {
    // Position is counted from 1 and mid from 0: place {7, 8} on "ABCDEF1234567890" gives mid(6,
    // 8) = "12345678".
    return TrimRightBlanks(line.mid(place.position - 1, place.length));
}

Result<QStringList> ReadListFile(const QString& path) {
    QFile file(path);
    // Cleared first so an errno left by an earlier call is not reported; when opening sets none,
    // QFile's own error code is shown.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int code = errno ? errno : static_cast<int>(file.error());
        return Error{QStringLiteral("Feil under åpning av %1  (FEILNR.: %2)").arg(path).arg(code),
                     0, QString()};
    }
    QStringList lines = DecodeText(file.readAll()).split(QLatin1Char('\n'));
    // A final newline splits into an empty last element; dropping it keeps the count equal to the
    // file's lines, while blank lines inside the file stay so line numbers match.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) line = TrimRightBlanks(line);
    return lines;
}

QString ImportSummaryText(const QString& what, const ImportSummary& s) {
    QString text = what + QStringLiteral(": %1 linjer lest, %2 %3, %4 avvist")
                              .arg(s.read)
                              .arg(s.stored)
                              .arg(s.test ? QStringLiteral("kan lagres") : QStringLiteral("lagret"))
                              .arg(s.rejected);
    if (s.notFound > 0) text += QStringLiteral(", %1 finnes ikke i vareregisteret").arg(s.notFound);
    if (s.stopped)
        text += QStringLiteral(". Avbrutt etter linje %1 av %2").arg(s.reached).arg(s.lines);
    return text;
}

}  // namespace products
