/*
 * Writes an order's header columns, in the order of OrderCopyColumns, as one line of ";"-separated
 * fields in a text file, and reads such a line back into an order being edited. On writing, line
 * breaks in text columns become "<br>", and a field holding ";" or starting with a quote is put in
 * double quotes with its quotes doubled. On reading, SplitCopyFields undoes the quoting and
 * SetColumn turns "<br>" back into CR LF. Integer and amount columns are read leniently, and an
 * empty one becomes null. Fields map to columns only by position, so writer and reader must share
 * the same column list.
 */
#include "sales/OrderCopy.h"

#include <cmath>

#include "db/Dataset.h"
#include "frame/Folders.h"
#include "frame/TextFile.h"
#include "frame/TextHelpers.h"

using namespace frame;
using namespace db;

namespace sales {

namespace {

const QString kBreak = QStringLiteral("<br>");
const QString kCrLf = QStringLiteral("\r\n");

// Decides how a field's text is turned back into a column value; columns in neither list below are
// treated as text.
enum class Kind { Text, Integer, Amount };

Kind KindOf(const QString& column) {
    static const QStringList amounts = {QStringLiteral("weight"), QStringLiteral("volume"),
                                        QStringLiteral("lockedprice")};
    static const QStringList integers = {
        QStringLiteral("companyid"), QStringLiteral("external_contact"),
        QStringLiteral("projectid"), QStringLiteral("systemid"),
        QStringLiteral("assetid"),   QStringLiteral("jobid"),
        QStringLiteral("pricelock"), QStringLiteral("vatcode")};
    if (amounts.contains(column)) return Kind::Amount;
    if (integers.contains(column)) return Kind::Integer;
    return Kind::Text;
}

// Every line break, CR LF or a lone one, as "<br>".
QString FlattenLines(QString text) {
    // CR LF is replaced before the lone characters; otherwise one CR LF would become "<br><br>".
    text.replace(kCrLf, kBreak);
    text.replace(QLatin1Char('\n'), kBreak);
    text.replace(QLatin1Char('\r'), kBreak);
    return text;
}

bool NeedsQuotes(const QString& field) {
    // A field that starts with a quote is quoted too, so the reader does not take its own quote as
    // the start of a quoted field.
    return field.contains(QLatin1Char(';')) || field.startsWith(QLatin1Char('"'));
}

// A field in double quotes starting at `from`: its text, and where its closing quote ends; -1
// when it does not close before the end of the line or is followed by something else than ";".
qsizetype ReadQuoted(const QString& line, qsizetype from, QString& out) {
    out.clear();
    for (qsizetype i = from + 1; i < line.size(); ++i) {
        if (line.at(i) != u'"') {
            out += line.at(i);
            continue;
        }
        // A doubled quote inside a quoted field is one literal quote, so "a""b" reads as a"b.
        if (i + 1 < line.size() && line.at(i + 1) == u'"') {
            out += u'"';
            ++i;
            continue;
        }
        const qsizetype end = i + 1;
        // Returns the index just past the closing quote, which must be the end of the line or the
        // ";" the caller then steps over.
        return end == line.size() || line.at(end) == u';' ? end : -1;
    }
    return -1;
}

void SetColumn(Dataset& order, const QString& column, const QString& text) {
    switch (KindOf(column)) {
        case Kind::Text: {
            QString value = text;
            // A literal "<br>" typed in the text also comes back as a line break.
            order.SetString(column, value.replace(kBreak, kCrLf));
            return;
        }
        case Kind::Integer: {
            const QString t = text.trimmed();
            bool ok = false;
            const qint64 n = t.toLongLong(&ok);
            // Blank gives null; "12" is taken as is, and text toLongLong rejects goes through
            // ParseNumber and is rounded to the nearest integer.
            if (t.isEmpty())
                order.SetNull(column);
            else
                order.SetInteger(column, ok ? n : std::llround(ParseNumber(t)));
            return;
        }
        case Kind::Amount: {
            const QString t = text.trimmed();
            // Three decimal places; text the decimal parser rejects goes through ParseNumber and a
            // double instead.
            const Decimal d = Decimal::FromText(t, 3);
            if (t.isEmpty())
                order.SetNull(column);
            else
                order.SetDecimal(column, d.IsValid() ? d : Decimal::FromDouble(ParseNumber(t), 3));
            return;
        }
    }
}

}  // namespace

QString OrderCopyPath() {
    return sevrantepath(QStringLiteral("tmp")) + QStringLiteral("orders.txt");
}

// The file's field order; reordering it makes lines written earlier land in the wrong columns.
const QStringList& OrderCopyColumns() {
    static const QStringList columns = {QStringLiteral("companyid"),
                                        QStringLiteral("external_contact"),
                                        QStringLiteral("subject"),
                                        QStringLiteral("deliveryaddress"),
                                        QStringLiteral("payment"),
                                        QStringLiteral("object_text"),
                                        QStringLiteral("deliverycondition"),
                                        QStringLiteral("department"),
                                        QStringLiteral("projectid"),
                                        QStringLiteral("systemid"),
                                        QStringLiteral("assetid"),
                                        QStringLiteral("jobid"),
                                        QStringLiteral("transport"),
                                        QStringLiteral("weight"),
                                        QStringLiteral("volume"),
                                        QStringLiteral("pricelock"),
                                        QStringLiteral("lockedprice"),
                                        QStringLiteral("pricelocktext"),
                                        QStringLiteral("vatcode"),
                                        QStringLiteral("currency")};
    return columns;
}

QString JoinCopyFields(const QStringList& fields) {
    QStringList out;
    for (QString f : fields) {
        // For example a;"b is written as "a;""b".
        if (NeedsQuotes(f)) f = QLatin1Char('"') + f.replace(u'"', QStringLiteral("\"\"")) + u'"';
        out << f;
    }
    return out.join(QLatin1Char(';'));
}

QStringList SplitCopyFields(const QString& line, int count) {
    QStringList fields;
    qsizetype at = 0;
    // Allowing at == size reads a trailing empty field, so "a;" with count 2 gives "a" and ""; a
    // shorter line gives fewer fields than count.
    while (fields.size() < count && at <= line.size()) {
        QString quoted;
        if (at < line.size() && line.at(at) == u'"') {
            if (const qsizetype end = ReadQuoted(line, at, quoted); end >= 0) {
                fields << quoted;
                at = end + 1;
                continue;
            }
        }
        // The last field is the rest of the line.
        qsizetype next = fields.size() + 1 == count ? -1 : line.indexOf(QLatin1Char(';'), at);
        // A quoted field that does not close properly is read raw from its quote to the next ";".
        if (next < 0) next = line.size();
        fields << line.mid(at, next - at);
        at = next + 1;
    }
    return fields;
}

QString OrderCopyLine(const Dataset& order) {
    QStringList fields;
    for (const QString& column : OrderCopyColumns())
        fields << (KindOf(column) == Kind::Text ? FlattenLines(order.AsString(column))
                                                : order.AsString(column));
    return JoinCopyFields(fields);
}

Status WriteOrderCopy(const Dataset& order, const QString& path) {
    TextFile file;
    // Stops at the first step that fails and reports the same error whichever it was.
    if (!file.Create(path) || !file.WriteLine(OrderCopyLine(order)) || !file.Close())
        return Error{QStringLiteral("Kan ikke skrive ") + path, 0, QString()};
    return {};
}

Status SetOrderFromCopyLine(Dataset& order, const QString& line) {
    // Enters edit only when needed and never posts; the caller saves the order.
    if (!order.IsEditing())
        if (Status edited = order.Edit(); !edited) return edited;
    const QStringList& columns = OrderCopyColumns();
    const QStringList fields = SplitCopyFields(line, static_cast<int>(columns.size()));
    // Columns beyond the fields found keep their current values.
    for (qsizetype i = 0; i < fields.size(); ++i) SetColumn(order, columns[i], fields[i]);
    return {};
}

Status ReadOrderCopy(Dataset& order, const QString& path) {
    TextFile file;
    if (!file.OpenForReading(path))
        return Error{QStringLiteral("Kan ikke lese ") + path, 0, QString()};
    // Only the first line is read; an empty first line counts as an empty file.
    const QString line = file.ReadLine();
    if (line.isEmpty()) return Error{path + QStringLiteral(" er tom"), 0, QString()};
    return SetOrderFromCopyLine(order, line);
}

}  // namespace sales
