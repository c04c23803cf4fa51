/*
 * Handles the ORDER BY of a SQL text so that a result can be read in pages. SplitOrderBy finds a
 * statement's own trailing ORDER BY by scanning past quotes, comments and parentheses. ParseOrder
 * accepts only plain column names with a direction, and UnqualifiedOrder rewrites them for use
 * over a derived table. LimitClause builds a page's LIMIT and OFFSET, and KeysetCondition builds
 * the WHERE condition for the rows after a given last row. Each parser returns false for any text
 * outside the simple shape it accepts.
 */
#include "db/PageOrder.h"

#include <QStringList>

#include "db/Connection.h"

using namespace frame;

namespace db {

namespace {

// A name part: `quoted` (doubled backquotes inside) or letters, digits, "_" and "$" that are
// not all digits. Advances `at` past it.
bool ReadName(const QString& text, qsizetype& at, QString& name) {
    name.clear();
    // A backquoted name turns a doubled backquote into one. An unclosed name, or an empty one (two
    // backquotes), fails.
    if (at < text.size() && text[at] == QLatin1Char('`')) {
        for (++at; at < text.size(); ++at) {
            if (text[at] == QLatin1Char('`')) {
                if (at + 1 < text.size() && text[at + 1] == QLatin1Char('`')) {
                    name += QLatin1Char('`');
                    ++at;
                    continue;
                }
                ++at;
                return !name.isEmpty();
            }
            name += text[at];
        }
        return false;
    }
    // An unquoted name may not be all digits, so a position such as "ORDER BY 2" is refused.
    bool digitsOnly = true;
    while (at < text.size()) {
        const QChar c = text[at];
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'))) break;
        digitsOnly = digitsOnly && c.isDigit();
        name += c;
        ++at;
    }
    return !name.isEmpty() && !digitsOnly;
}

bool ParseTerm(const QString& text, OrderTerm& term) {
    qsizetype at = 0;
    QString first;
    if (!ReadName(text, at, first)) return false;
    term.table.clear();
    term.column = first;
    // "t.name" gives table "t" and column "name". The second name is read right after the dot, so
    // "t . name" fails.
    if (at < text.size() && text[at] == QLatin1Char('.')) {
        ++at;
        if (!ReadName(text, at, term.column)) return false;
        term.table = first;
    }
    const QString rest = text.mid(at).trimmed();
    term.descending = false;
    // Anything after the name must be empty, ASC or DESC in any case; "LOWER(name)" or "name + 1"
    // leaves other text and fails.
    if (rest.isEmpty() || rest.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0) return true;
    term.descending = rest.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
    return term.descending;
}

QByteArray Literal(const KeyPart& part, const Connection& connection) {
    if (part.numeric) {
        // This is called only with a value present. A numeric value is written bare only when it
        // is non-empty and holds nothing but digits, '-' and '.'; anything else, such as "1e5", is
        // quoted as a string.
        bool plain = !part.value->isEmpty();
        for (char c : *part.value)
            plain = plain && ((c >= '0' && c <= '9') || c == '-' || c == '.');
        if (plain) return *part.value;
    }
    return connection.QuoteUtf8(*part.value);
}

}  // namespace

bool ParseOrder(const QString& text, std::vector<OrderTerm>& terms) {
    terms.clear();
    if (text.trimmed().isEmpty()) return true;
    // A backquoted name may hold a comma: split only outside backquotes.
    QStringList parts;
    QString current;
    bool quoted = false;
    // A doubled backquote closes and reopens the name and leaves the state unchanged, so "`a``,b`"
    // stays one part.
    for (QChar c : text) {
        if (c == QLatin1Char('`')) quoted = !quoted;
        if (c == QLatin1Char(',') && !quoted) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current;
    for (const QString& part : parts) {
        OrderTerm term;
        if (!ParseTerm(part.trimmed(), term)) {
            // One bad term clears all terms, so the caller never sees a partial order.
            terms.clear();
            return false;
        }
        terms.push_back(term);
    }
    return true;
}

bool SplitOrderBy(const QString& sql, QString& head, QString& order) {
    QString text = sql.trimmed();
    while (text.endsWith(QLatin1Char(';'))) text.chop(1);
    qsizetype orderAt = -1, termsAt = -1;
    int depth = 0;
    // Matches a whole word in any case: "REORDER" or "ORDER_no" do not match.
    auto word = [&](qsizetype at, QLatin1String w) {
        if (text.mid(at, w.size()).compare(w, Qt::CaseInsensitive) != 0) return false;
        const qsizetype end = at + w.size();
        const auto inName = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
        return (at == 0 || !inName(text[at - 1])) && (end >= text.size() || !inName(text[end]));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // In '...' and "..." a backslash skips the next character; in all three kinds a doubled
        // quote stays inside. An unclosed quote makes the text unsplittable.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // Quoted: to the closing quote (doubled, or after a backslash outside names).
            for (++i; i < text.size(); ++i) {
                if (c != QLatin1Char('`') && text[i] == QLatin1Char('\\')) {
                    ++i;
                } else if (text[i] == c) {
                    if (i + 1 < text.size() && text[i + 1] == c)
                        ++i;
                    else
                        break;
                }
            }
            if (i >= text.size()) return false;
        } else if (c == QLatin1Char('#') ||
                   (c == QLatin1Char('-') && text.mid(i, 3).startsWith(QLatin1String("-- ")))) {
            return false;  // a comment to the end of a line: left as it is
        } else if (c == QLatin1Char('/') && i + 1 < text.size() &&
                   text[i + 1] == QLatin1Char('*')) {
            // A block comment is skipped whole; an unclosed one fails.
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) return false;
            i = end + 1;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 && word(i, QLatin1String("ORDER"))) {
            qsizetype j = i + 5;
            while (j < text.size() && text[j].isSpace()) ++j;
            if (j > i + 5 && word(j, QLatin1String("BY"))) {
                orderAt = i;
                termsAt = j + 2;
                // This leaves i on 'Y', so the loop's ++i resumes after "BY".
                i = j + 1;
            }
        }
    }
    // Unbalanced parentheses also make the split fail.
    if (orderAt < 0 || depth != 0) return false;
    order = text.mid(termsAt).trimmed();
    std::vector<OrderTerm> terms;
    // Text after the terms makes the last term fail: "id DESC LIMIT 5" leaves "DESC LIMIT 5",
    // which is not a direction.
    if (order.isEmpty() || !ParseOrder(order, terms)) return false;
    head = text.left(orderAt).trimmed();
    return true;
}

QString UnqualifiedOrder(const QString& order) {
    std::vector<OrderTerm> terms;
    if (!ParseOrder(order, terms)) return QString();
    QStringList out;
    // The table name is dropped and ASC is omitted because it is the default; the column is
    // requoted as an identifier.
    for (const OrderTerm& t : terms)
        out << Connection::QuoteIdentifier(t.column) +
                   (t.descending ? QStringLiteral(" DESC") : QString());
    return out.join(QStringLiteral(", "));
}

QString LimitClause(std::size_t limit, std::size_t offset, std::size_t all) {
    QString sql;
    // (20, 40, all) gives " LIMIT 20 OFFSET 40"; a limit of all with no offset gives "". With an
    // offset but every row, a LIMIT with a bound that no page reaches is still written before the
    // OFFSET.
    if (limit != all)
        sql += QStringLiteral(" LIMIT ") + QString::number(limit);
    else if (offset)
        sql += QStringLiteral(" LIMIT 18446744073709551615");
    if (offset) sql += QStringLiteral(" OFFSET ") + QString::number(offset);
    return sql;
}

QByteArray KeysetCondition(const std::vector<KeyPart>& parts, const Connection& connection,
                           bool including) {
    // There is one alternative per part: the earlier parts equal to their values AND this part
    // past its value, joined by OR. For a ASC at 5 and id ASC at 9 (both numeric), this gives "((a
    // > 5) OR (a = 5 AND id > 9))".
    QByteArrayList alternatives;
    QByteArray equalBefore;  // the earlier parts equal to their values
    for (const KeyPart& part : parts) {
        QByteArray after;
        // The unique last part at its value: the row itself (a range the index still serves).
        const QByteArray op = including && &part == &parts.back() ? "=" : "";
        // At NULL, ascending rows come after it when they are non-NULL. Descending, NULL sorts
        // last, so no row comes after it within this part and no alternative is added.
        if (!part.value) {
            // NULL sorts first: ascending, every non-NULL value comes after it.
            if (!part.descending) after = part.name + " IS NOT NULL";
        } else if (part.descending) {
            // Descending, later rows have a smaller value or NULL, which sorts after every value.
            after = "(" + part.name + " <" + op + " " + Literal(part, connection) + " OR " +
                    part.name + " IS NULL)";
        } else {
            after = part.name + " >" + op + " " + Literal(part, connection);
        }
        if (!after.isEmpty()) alternatives << "(" + equalBefore + after + ")";
        // Later parts need this part equal to its value, or IS NULL when it has none, because =
        // never matches NULL.
        const QByteArray equal =
            part.value ? part.name + " = " + Literal(part, connection) : part.name + " IS NULL";
        equalBefore += equal + " AND ";
    }
    // With no alternatives, e.g. one descending part at NULL, the condition is "0", which no row
    // meets.
    if (alternatives.isEmpty()) return "0";
    return alternatives.size() == 1 ? alternatives[0] : "(" + alternatives.join(" OR ") + ")";
}

}  // namespace db
