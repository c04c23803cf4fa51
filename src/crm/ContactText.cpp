// The contact exchange files' text helpers and the address formatting's text steps.
#include "crm/ContactText.h"

#include <array>

#include "platform/TextEncoding.h"

using namespace platform;

namespace crm {

namespace {

// The characters of the bytes 80 to FF read as Windows-1252.
const std::array<char16_t, 128>& HighWindows1252() {
    // Converts contact text between exchange-file bytes and QString, escapes and unescapes vCard
    // values, and reshapes names and telephone numbers. Writing always produces UTF-8. Reading
    // takes a wholly valid UTF-8 buffer directly; otherwise it decodes byte by byte, keeping valid
    // UTF-8 sequences and mapping every other high byte through a Windows-1252 table built once on
    // first use. The other functions are plain string transformations with no shared state.
    static const std::array<char16_t, 128> table = [] {
        std::array<char16_t, 128> t{};
        QByteArray bytes(128, '\0');
        for (int i = 0; i < 128; ++i) bytes[i] = static_cast<char>(0x80 + i);
        const QString text = DecodeWindows1252(bytes);
        // If the decoder yields fewer characters than bytes, the remaining entries stay 0.
        for (int i = 0; i < 128 && i < text.size(); ++i)
            t[static_cast<std::size_t>(i)] = text[i].unicode();
        return t;
    }();
    return table;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence that starts at `i` (0 when there is none).
int Utf8SequenceAt(const unsigned char* p, qsizetype i, qsizetype n) {
    // The lead byte decides the length. ASCII, continuation bytes, C0, C1 and F5 to FF return 0. A
    // sequence cut off by the end of the buffer also returns 0. For example, C3 A5 gives 2, while
    // C3 followed by 41 gives 0.
    const unsigned char c = p[i];
    int length = 0;
    if (c >= 0xC2 && c <= 0xDF)
        length = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        length = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        length = 4;
    else
        return 0;
    if (i + length > n) return 0;
    for (int k = 1; k < length; ++k)
        if (!IsContinuation(p[i + k])) return 0;
    const unsigned char second = p[i + 1];
    if (c == 0xE0 && second < 0xA0) return 0;  // overlong
    if (c == 0xED && second > 0x9F) return 0;  // surrogate
    if (c == 0xF0 && second < 0x90) return 0;  // overlong
    if (c == 0xF4 && second > 0x8F) return 0;  // beyond U+10FFFF
    return length;
}

bool IsSeparator(QChar c) {
    static const QString separators = QStringLiteral(" \"'()*+,-./:;=[\\]^_{}");
    return c.unicode() <= 255 && separators.contains(c);
}

// Puts a blank before the `position`th character (1-based); past the end it goes at the end.
void BlankBefore(QString& text, int position) {
    // Callers insert at the highest position first, so earlier blanks do not shift later
    // positions. For mobile "12345678": before the 6th gives "12345 678", then before the 4th
    // gives "123 45 678".
    const qsizetype at = position - 1;
    if (at >= text.size())
        text.append(QLatin1Char(' '));
    else
        text.insert(at, QLatin1Char(' '));
}

}  // namespace

QString EscapeVCardValue(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case ',':
                out += QStringLiteral("\\,");
                break;
            case ';':
                out += QStringLiteral("\\;");
                break;
            case '\r':
                // CR LF is consumed as one break, so it yields a single "\n".
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
                out += QStringLiteral("\\n");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            default:
                out += c;
        }
    }
    return out;
}

QString VCardValue(const QString& line) {
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"')) quoted = !quoted;
        if (c == QLatin1Char(':') && !quoted) {
            colon = i;
            break;
        }
    }
    // A line with no colon outside quotes gives an empty value. Quoted parameter values may hold
    // ":" without ending the name part.
    QString value = colon < 0 ? QString() : line.mid(colon + 1);
    // For example, "N:Nordmann;Ola" gives "Nordmann". A value holding "\;" is kept whole.
    if (value.contains(QLatin1Char(';')) && !value.contains(QStringLiteral("\\;")))
        value.truncate(value.indexOf(QLatin1Char(';')));
    return UnescapeVCardText(value);
}

QString UnescapeVCardText(const QString& value) {
    // Without any backslash the input is returned unchanged.
    if (!value.contains(QLatin1Char('\\'))) return value;
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++i >= value.size()) break;  // a lone backslash at the end
        const QChar next = value[i];
        if (next == QLatin1Char('n') || next == QLatin1Char('N'))
            out += QStringLiteral("\r\n");
        else
            out += next;
    }
    return out;
}

QByteArray EncodeNorwegianLetters(const QString& text) { return text.toUtf8(); }

QString DecodeNorwegianLetters(const QByteArray& bytes) {
    qsizetype start = 0;
    // A UTF-8 byte-order mark is skipped before any decoding.
    if (bytes.startsWith("\xEF\xBB\xBF")) start = 3;
    const QByteArrayView view(bytes.constData() + start, bytes.size() - start);
    // The common case: the whole buffer is valid UTF-8 and is decoded in one call.
    if (IsValidUtf8(view.toByteArray())) return QString::fromUtf8(view);
    const auto* p = reinterpret_cast<const unsigned char*>(view.data());
    const qsizetype n = view.size();
    const std::array<char16_t, 128>& high = HighWindows1252();
    QString out;
    out.reserve(n);
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            out += QChar(c);
            ++i;
            continue;
        }
        const int length = Utf8SequenceAt(p, i, n);
        if (length > 0) {
            out += QString::fromUtf8(reinterpret_cast<const char*>(p + i), length);
            i += length;
        } else {
            // A byte that starts no valid sequence, such as a lone E9, is read as its Windows-1252
            // character.
            out += QChar(high[c - 0x80]);
            ++i;
        }
    }
    return out;
}

QString CapitalizeWords(const QString& text) {
    if (text.isEmpty()) return text;
    QString out = text.toLower();
    // The first character is raised even when it follows nothing.
    out[0] = out[0].toUpper();
    for (qsizetype i = 1; i < out.size(); ++i)
        if (IsSeparator(out[i - 1])) out[i] = out[i].toUpper();
    return out;
}

QString FormatPhoneNumber(const QString& number, bool mobile) {
    // Numbers beginning with 0 keep their own grouping.
    if (number.isEmpty() || number.startsWith(QLatin1Char('0'))) return number;
    QString digits = number;
    digits.remove(QLatin1Char('-'));
    digits.remove(QLatin1Char(' '));
    QString prefix;
    if (digits.startsWith(QLatin1Char('+'))) {
        // For example, "+47 12345678" loses its blanks, giving prefix "+47" and digits "12345678".
        // Landline grouping then gives "12 34 56 78", and the result is "+47 12 34 56 78".
        prefix = digits.left(3);
        digits.remove(0, 3);
    }
    if (mobile) {
        for (int position : {6, 4}) BlankBefore(digits, position);
    } else {
        for (int position : {7, 5, 3}) BlankBefore(digits, position);
    }
    return prefix.isEmpty() ? digits : prefix + QLatin1Char(' ') + digits;
}

QString AddCountryPrefix(const QString& number) {
    if (number.isEmpty() || number.startsWith(QLatin1Char('+')) ||
        number.startsWith(QLatin1Char('0')))
        return number;
    return QStringLiteral("+47 ") + number;
}

QString RemoveCountryPrefix(const QString& number) {
    if (number.isEmpty()) return number;
    QString out = number;
    // Only +47 is removed; any other country prefix stays.
    if (out.startsWith(QStringLiteral("+47"))) out.remove(0, 3);
    if (out.startsWith(QLatin1Char(' '))) out.remove(0, 1);
    return out;
}

QString FormatCompanyName(const QString& name) {
    // For example, "berg bygg as" gives "berg bygg AS": the rest keeps its own case and is not
    // capitalized.
    if (name.right(3).toUpper() == QStringLiteral(" AS"))
        return name.left(name.size() - 2) + QStringLiteral("AS");
    return CapitalizeWords(name);
}

}  // namespace crm
