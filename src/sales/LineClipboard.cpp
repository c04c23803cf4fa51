/*
 * Reads and writes the item line clipboard file. Copying goes through LinesShown, ClipboardText
 * and WriteItemsClipboard. Pasting goes through ReadItemsClipboard, SplitRecords and LineOfRecord,
 * then AppendLines inside RunOnOpenDocumentLines. The field order is fixed in two places, the list
 * in ClipboardText and the indexes in LineOfRecord, and the two must match. CutLines checks the
 * locks, writes the file and only then deletes through DeleteAllLines.
 */
#include "sales/LineClipboard.h"

#include <QFile>
#include <QSaveFile>

#include "data/DataModule.h"
#include "frame/AppContext.h"
#include "frame/ConfigStore.h"
#include "frame/ErrorReport.h"
#include "frame/FileOps.h"
#include "frame/Prompter.h"
#include "platform/TextEncoding.h"
#include "sales/DocumentLock.h"
#include "sales/DocumentWork.h"
#include "sales/ItemsView.h"
#include "sales/LineAmounts.h"
#include "sales/LineBulk.h"

using namespace frame;
using namespace db;
using namespace data;
using namespace crm;

namespace sales {

namespace {

// Fields per record; LineOfRecord pads shorter records with empty fields, whose numbers then read
// as 0.
constexpr int kFields = 10;

QString QuotedField(const QString& text) {
    // A field stays bare unless it holds a separator, a quote or a line break; 12" pipe is written
    // as "12"" pipe".
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Written with a decimal comma and without trailing zeros, so 12.50 becomes 12,5.
QString Number(const Decimal& value) { return PlainNumberText(value, QLatin1Char(',')); }

Decimal ReadNumber(const QString& text) {
    // An unreadable number becomes 0 instead of failing the whole file.
    const Decimal value = Decimal::FromText(text.trimmed(), kLineInputPlaces);
    return value.IsValid() ? value : Decimal();
}

// The records of the file's text: fields split at ";" outside double quotes, records at line
// breaks outside them; a field is quoted only when it begins with a double quote.
std::vector<QStringList> SplitRecords(const QString& text) {
    std::vector<QStringList> records;
    QStringList fields;
    QString field;
    // quoted means inside a quoted field, fieldStart means nothing has been read into the current
    // field yet, and any means the record has a character outside quotes, so an empty text line
    // gives no record.
    bool quoted = false, fieldStart = true, any = false;
    auto endField = [&] {
        fields << field;
        field.clear();
        fieldStart = true;
    };
    auto endRecord = [&] {
        if (any) {
            endField();
            records.push_back(fields);
        }
        fields.clear();
        field.clear();
        fieldStart = true;
        any = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside quotes is one literal quote, so "a""b" reads as a"b.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        // CR and LF each end a record; the empty record between a CR and its LF has any false and
        // is dropped.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            endRecord();
            continue;
        }
        any = true;
        // Only a quote at the start of a field opens quoting; a quote later in a bare field is
        // kept as text, so older files that wrote such fields bare read as written.
        if (c == QLatin1Char('"') && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else if (c == QLatin1Char(';')) {
            endField();
        } else {
            field += c;
            fieldStart = false;
        }
    }
    // The last record counts even without a closing line break.
    endRecord();
    return records;
}

// Taken by value so it can be padded to kFields; the VAT code is read as a number and rounded to a
// whole number.
ClipboardLine LineOfRecord(QStringList f) {
    while (f.size() < kFields) f << QString();
    ClipboardLine l;
    l.productCode = f[0];
    l.productText = f[1];
    l.price = ReadNumber(f[2]);
    l.itemCount = ReadNumber(f[3]);
    l.piece = f[4];
    l.discount = ReadNumber(f[5]);
    l.mark = f[6];
    l.cost = ReadNumber(f[7]);
    l.vatCode = static_cast<int>(ReadNumber(f[8]).Round(0).Units());
    l.serial = f[9];
    return l;
}

ClipboardLine LineOfDataset(const Dataset& d) {
    auto number = [&](const char* c) { return d.AsDecimal(QLatin1String(c), kLineInputPlaces); };
    ClipboardLine l;
    l.productCode = d.AsString(QStringLiteral("productcode"));
    l.productText = d.AsString(QStringLiteral("producttext"));
    l.price = number("price");
    l.itemCount = number("itemcount");
    l.piece = d.AsString(QStringLiteral("piece"));
    l.discount = number("discount");
    l.mark = d.AsString(QStringLiteral("mark"));
    l.cost = number("cost");
    l.vatCode = static_cast<int>(d.AsInteger(QStringLiteral("VATcode")));
    l.serial = d.AsString(QStringLiteral("serial"));
    return l;
}

std::vector<ClipboardLine> LinesShown(bool currentOnly) {
    Query& items = DM().ItemsQuery();
    std::vector<ClipboardLine> lines;
    if (!items.IsActive() || items.IsEmpty()) return lines;
    // Only the current line is taken, without moving the cursor; when all lines are taken, the
    // walk restores RecNo.
    if (currentOnly) return {LineOfDataset(items)};
    const int at = items.RecNo();
    for (items.First(); !items.Eof(); items.Next()) lines.push_back(LineOfDataset(items));
    items.SetRecNo(at);
    return lines;
}

const QString kLockedCut = QStringLiteral(
    "Varelisten har linjer som hører til en fakturert ordre eller faktura og kan ikke klippes "
    "ut.");

Status WriteShown(bool currentOnly, bool append) {
    const Status s = WriteItemsClipboard(ItemsClipboardPath(), LinesShown(currentOnly), append);
    // The error is reported here as well as returned, so callers need not report it.
    if (!s) ReportError(s.error());
    return s;
}

}  // namespace

QString ItemsClipboardPath() {
    return Ctx().config().sevrantepath(QStringLiteral("tmp")) + QStringLiteral("Items.csv");
}

QString ClipboardText(const std::vector<ClipboardLine>& lines) {
    QString text;
    for (const ClipboardLine& l : lines) {
        const QStringList fields{QuotedField(l.productCode),
                                 QuotedField(l.productText),
                                 Number(l.price),
                                 Number(l.itemCount),
                                 QuotedField(l.piece),
                                 Number(l.discount),
                                 QuotedField(l.mark),
                                 Number(l.cost),
                                 QString::number(l.vatCode),
                                 QuotedField(l.serial)};
        // Every record ends in CR LF, the last one too.
        text += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return text;
}

Result<std::vector<ClipboardLine>> ReadItemsClipboard(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error{file.errorString(), 0, QStringLiteral("Kan ikke lese ") + path};
    std::vector<ClipboardLine> lines;
    // Each record of the file becomes one line, in file order.
    for (const QStringList& record : SplitRecords(platform::DecodeText(file.readAll())))
        lines.push_back(LineOfRecord(record));
    return lines;
}

Status WriteItemsClipboard(const QString& path, const std::vector<ClipboardLine>& lines,
                           bool append) {
    QByteArray bytes;
    // Without append, or when there is no file yet, the bytes start empty and the file is written
    // anew.
    if (append && QFile::exists(path)) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly))
            return Error{old.errorString(), 0, QStringLiteral("Kan ikke lese ") + path};
        // An older workstation's file is carried over as text, then written in UTF-8.
        QString text = platform::DecodeText(old.readAll());
        // An old text that does not end in a line break gets CR LF, so the first new record does
        // not join its last line.
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) text += QStringLiteral("\r\n");
        bytes = text.toUtf8();
    }
    bytes += ClipboardText(lines).toUtf8();
    QSaveFile file(path);
    // QSaveFile writes to a temporary file, and commit replaces path only when everything was
    // written; a short write or a failed commit leaves the old file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Error{file.errorString(), 0, QStringLiteral("Kan ikke skrive ") + path};
    return {};
}

Status CopyLines() { return WriteShown(false, false); }
Status AppendAllLines() { return WriteShown(false, true); }
Status AppendCurrentLine() { return WriteShown(true, true); }

Status CutLines() {
    const std::optional<DocumentKind> kind = FirstOpenDocument();
    // The lines shown are first restricted to the document, so the lock check and the copy see
    // exactly its lines; when that restriction gives no kind, the command ends as a success and
    // does nothing.
    if (kind && !ShowOpenDocumentLines()) return {};
    // The lines move as a whole or not at all: locked ones could not leave the document.
    if (kind) {
        const Result<LineLocks> locks = LineLocks::OfLinesShown(*kind);
        // open starts as a success and becomes the lock query's error, or kLockedCut when any
        // shown line is locked.
        Status open;
        if (!locks)
            open = locks.error();
        else if (!locks->IsEmpty())
            open = Error{kLockedCut, 0, QString()};
        if (!open) {
            ReportError(open.error());
            return open;
        }
    }
    // Deletion follows only a complete write. Without an open document the lock check is passed
    // over.
    if (Status s = WriteShown(false, false); !s) return s;
    return DeleteAllLines();
}

Status PasteLines() {
    const QString path = ItemsClipboardPath();
    if (!QFile::exists(path)) {
        ShowMessage(QStringLiteral("Feil"), QStringLiteral("Det er ingenting å lime inn"));
        return {};
    }
    const Result<std::vector<ClipboardLine>> lines = ReadItemsClipboard(path);
    if (!lines) {
        ReportError(lines.error());
        return lines.error();
    }
    // The kind is not needed here, because AppendLines adds to ItemsQuery as it stands inside the
    // run.
    return RunOnOpenDocumentLines([&](DocumentKind) { return AppendLines(*lines); });
}

Status AppendLines(const std::vector<ClipboardLine>& lines) {
    Query& items = DM().ItemsQuery();
    for (const ClipboardLine& l : lines) {
        if (Status s = items.Append(); !s) return s;
        items.SetString(QStringLiteral("productcode"), l.productCode);
        items.SetString(QStringLiteral("producttext"), l.productText);
        items.SetDecimal(QStringLiteral("price"), l.price);
        items.SetDecimal(QStringLiteral("itemcount"), l.itemCount);
        items.SetString(QStringLiteral("piece"), l.piece);
        items.SetDecimal(QStringLiteral("discount"), l.discount);
        items.SetString(QStringLiteral("mark"), l.mark);
        items.SetDecimal(QStringLiteral("cost"), l.cost);
        items.SetInteger(QStringLiteral("VATcode"), l.vatCode);
        items.SetString(QStringLiteral("serial"), l.serial);
        // A failing Post cancels the new record, so the query is not left inserting; lines posted
        // before it stay.
        if (Status s = items.Post(); !s) {
            items.Cancel();
            return s;
        }
    }
    return {};
}

Status EmptyClipboard() {
    const QString path = ItemsClipboardPath();
    // A missing file counts as already empty.
    if (QFile::exists(path) && !QFile::remove(path))
        return Error{QStringLiteral("Kan ikke slette ") + path, 0, QString()};
    return {};
}

Status OpenClipboard() {
    if (ShellOpen(ItemsClipboardPath())) return {};
    return Error{QStringLiteral("Kan ikke åpne ") + ItemsClipboardPath(), 0, QString()};
}

}  // namespace sales
