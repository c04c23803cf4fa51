// vCard and hotlist text of contacts, and contacts read from vCard text.
#include "crm/ContactCards.h"

#include <QStringList>
#include <QStringView>

#include "crm/ContactText.h"

namespace crm {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Character code 2. The hotlist text writes it in pairs, for line breaks and between address
// parts.
const QChar kCode2(2);

void Line(QString& out, const QString& line) {
    out += line;
    out += kCrLf;
}

// `property` carries its own trailing colon, and the value is escaped before it is appended.
void LineIfAny(QString& out, const char* property, const QString& value) {
    if (value.isEmpty()) return;
    out += QLatin1String(property);
    out += EscapeVCardValue(value);
    out += kCrLf;
}

// How many characters of `text` from `from` a physical line takes: `count`, one less when
// the last of them is a backslash, and never ending between the two halves of a character.
qsizetype Take(const QString& text, qsizetype from, qsizetype count) {
    // Precondition: text holds at least from + count characters. Example: if the 75th character is
    // the backslash of "\,", only 74 are taken, so the escape pair stays together on the next
    // line. The n > 1 guard keeps at least one character.
    qsizetype n = count;
    if (text[from + n - 1] == QLatin1Char('\\')) --n;
    if (n > 1 && text[from + n - 1].isHighSurrogate()) --n;
    return n;
}

// Every line break (CR LF, LF, CR) as two characters of code 2.
QString HotlistBreaks(const QString& text) {
    QString out = text;
    // CR LF is replaced first. Otherwise its CR and its LF would each become a pair, giving four
    // code-2 characters for one break.
    out.replace(kCrLf, QString(2, kCode2));
    out.replace(QLatin1Char('\n'), QString(2, kCode2));
    out.replace(QLatin1Char('\r'), QString(2, kCode2));
    return out;
}

// ----------------------------------------------------------------- reading

// One content line taken apart.
struct Property {
    QString name;       // upper case, without its group
    QStringList types;  // upper case: TYPE values and bare parameters
    bool quotedPrintable = false;
    QStringView value;  // as written, after the first ":" outside quotes
};

// Each double quote flips the quoted state, so the colon in TYPE="a:b" is skipped. Returns -1 when
// there is no colon outside quotes.
qsizetype ColonOutsideQuotes(QStringView line) {
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(':') && !quoted)
            return i;
    }
    return -1;
}

// Example: "item1.TEL;type=work,voice:123" gives name TEL, types WORK and VOICE, and value "123".
// A bare parameter such as CELL has an empty key and lands in types. Keys other than TYPE and
// ENCODING are dropped. Note that the split on ";" does not respect quotes.
bool ParseProperty(QStringView line, Property& p) {
    const qsizetype colon = ColonOutsideQuotes(line);
    if (colon < 0) return false;
    p.value = line.mid(colon + 1);
    const QList<QStringView> parts = line.left(colon).split(QLatin1Char(';'));
    QStringView name = parts.first().trimmed();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) name = name.mid(dot + 1);
    p.name = name.toString().toUpper();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QStringView param = parts[i].trimmed();
        const qsizetype eq = param.indexOf(QLatin1Char('='));
        const QString key =
            (eq < 0 ? QStringView() : param.left(eq)).trimmed().toString().toUpper();
        const QStringView values = eq < 0 ? param : param.mid(eq + 1);
        for (QStringView v : values.split(QLatin1Char(','))) {
            QString value = v.trimmed().toString().toUpper();
            value.remove(QLatin1Char('"'));
            if (value == QStringLiteral("QUOTED-PRINTABLE") &&
                (key.isEmpty() || key == QStringLiteral("ENCODING")))
                p.quotedPrintable = true;
            else if (key.isEmpty() || key == QStringLiteral("TYPE"))
                p.types << value;
        }
    }
    return true;
}

// A quoted-printable value's text ("=C3=A6" and the like; its bytes read as the files are).
QString QuotedPrintableText(QStringView value) {
    // The value is taken as UTF-8 bytes. Each "=" followed by two hex digits becomes one byte; an
    // "=" without two valid digits after it is kept as it is. The resulting bytes go to
    // DecodeNorwegianLetters.
    const QByteArray in = value.toUtf8();
    QByteArray bytes;
    bytes.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '=' && i + 2 < in.size()) {
            bool ok = false;
            const int byte = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                bytes += static_cast<char>(byte);
                i += 2;
                continue;
            }
        }
        bytes += c;
    }
    return DecodeNorwegianLetters(bytes);
}

// The value as VCardValue reads a line.
QString ValueOf(const Property& p) {
    // VCardValue reads a whole line, so a ":" is put in front of the value. In the plain branch a
    // null result becomes an empty, non-null string, which marks the property as present on the
    // card.
    if (p.quotedPrintable) return VCardValue(QStringLiteral(":") + QuotedPrintableText(p.value));
    QString line;
    line.reserve(p.value.size() + 1);
    line += QLatin1Char(':');
    line += p.value;
    const QString value = VCardValue(line);
    return value.isNull() ? QStringLiteral("") : value;
}

// ORG: the company up to the first ";" that is not escaped, the department after it.
void ReadOrg(const Property& p, ImportedCard& card) {
    // A backslash skips the character after it, so "\;" never cuts. Example: "Firma;Avd;;" gives
    // company "Firma" and department "Avd". The chopping loop stops at an escaped "\;".
    const QString raw = p.quotedPrintable ? QuotedPrintableText(p.value) : p.value.toString();
    card.hasOrg = true;
    qsizetype cut = -1;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == QLatin1Char('\\')) {
            ++i;
        } else if (raw[i] == QLatin1Char(';')) {
            cut = i;
            break;
        }
    }
    card.companyName = UnescapeVCardText(cut < 0 ? raw : raw.left(cut)).trimmed();
    // Empty units after the department ("ORG:Firma;Avdeling;") are left out.
    QString rest = cut < 0 ? QString() : raw.mid(cut + 1);
    while (rest.endsWith(QLatin1Char(';')) && !rest.endsWith(QStringLiteral("\\;"))) rest.chop(1);
    card.department = cut < 0 ? QString() : UnescapeVCardText(rest);
    // Whenever the text has a ";", the department is non-null, even when it is empty.
    if (cut >= 0 && card.department.isNull()) card.department = QStringLiteral("");
}

// Physical lines are gathered into one logical line in logical_. That line is parsed by Flush when
// the next line that does not continue it begins, and again at the end of the text.
class Reader {
  public:
    VCardFile Read(const QString& text) {
        qsizetype pos = 0;
        int lineNo = 0;
        while (pos < text.size()) {
            // Lines split only at LF, and a CR before that LF is dropped. CR LF and LF therefore
            // both work, but a lone CR is not a line break.
            qsizetype end = text.indexOf(QLatin1Char('\n'), pos);
            if (end < 0) end = text.size();
            QStringView physical = QStringView(text).mid(pos, end - pos);
            if (physical.endsWith(QLatin1Char('\r'))) physical.chop(1);
            pos = end + 1;
            ++lineNo;
            const bool continues = !physical.isEmpty() && (physical[0] == QLatin1Char(' ') ||
                                                           physical[0] == QLatin1Char('\t'));
            // A line beginning with a blank or tab continues the previous line only when a line is
            // pending. Its first character is dropped.
            if (continues && haveLine_) {
                logical_ += physical.mid(1);
                continue;
            }
            // Joins a quoted-printable soft break: the trailing "=" is removed and the next
            // physical line is appended whole, leading blanks included.
            if (haveLine_ && softBreak_ && logical_.endsWith(QLatin1Char('='))) {
                // A quoted-printable value goes on after a "=" at the end of the line.
                logical_.chop(1);
                logical_ += physical;
                continue;
            }
            Flush();
            logical_ = physical.toString();
            logicalNo_ = lineNo;
            haveLine_ = true;
            const qsizetype colon = ColonOutsideQuotes(logical_);
            // The soft-break check looks, case-insensitively, only at the name and parameters
            // before the colon. A line that starts with a colon is never treated as a soft break.
            softBreak_ = colon > 0 && logical_.left(colon).contains(
                                          QStringLiteral("QUOTED-PRINTABLE"), Qt::CaseInsensitive);
        }
        Flush();
        // A last card without END:VCARD is kept, with finished false.
        if (inCard_) EndCard(false);
        return std::move(file_);
    }

  private:
    void Flush() {
        if (!haveLine_) return;
        haveLine_ = false;
        // Blank logical lines are dropped and are not counted as stray. A line without a colon is
        // ignored silently inside a card and counted as stray outside one.
        if (logical_.trimmed().isEmpty()) return;
        Property p;
        if (!ParseProperty(logical_, p)) {
            if (!inCard_) ++file_.strayLines;
            return;
        }
        if (p.name == QStringLiteral("BEGIN") &&
            p.value.trimmed().compare(QStringLiteral("VCARD"), Qt::CaseInsensitive) == 0) {
            // A BEGIN inside an open card closes that card as unfinished. The new card records the
            // physical line number where its BEGIN line started.
            if (inCard_) EndCard(false);
            inCard_ = true;
            plainUrl_ = false;
            card_ = ImportedCard();
            card_.line = logicalNo_;
            return;
        }
        if (!inCard_) {
            ++file_.strayLines;
            return;
        }
        if (p.name == QStringLiteral("END") &&
            p.value.trimmed().compare(QStringLiteral("VCARD"), Qt::CaseInsensitive) == 0) {
            EndCard(true);
            return;
        }
        Apply(p);
    }

    // A later property of the same kind overwrites an earlier one, and unknown names are ignored.
    // A TEL typed both WORK and HOME sets both phones.
    void Apply(const Property& p) {
        const auto has = [&p](const char* type) { return p.types.contains(QLatin1String(type)); };
        if (p.name == QStringLiteral("NOTE")) {
            card_.note = ValueOf(p);
        } else if (p.name == QStringLiteral("FN")) {
            card_.realname = ValueOf(p);
        } else if (p.name == QStringLiteral("ORG")) {
            ReadOrg(p, card_);
        } else if (p.name == QStringLiteral("TITLE")) {
            card_.title = ValueOf(p);
        } else if (p.name == QStringLiteral("EMAIL")) {
            (has("HOME") ? card_.homeEmail : card_.email) = ValueOf(p);
        } else if (p.name == QStringLiteral("TEL")) {
            // A fax number is not a telephone of the contact's (our own cards write the
            // company's fax as TEL;TYPE=WORK;TYPE=FAX).
            if (has("FAX")) return;
            if (has("WORK")) card_.internalPhone = ValueOf(p);
            if (has("HOME")) card_.homePhone = ValueOf(p);
            if (has("CELL")) card_.mobilePhone = ValueOf(p);
        } else if (p.name == QStringLiteral("URL")) {
            // URL;TYPE=WORK is the company's homepage in our own cards.
            if (!has("WORK")) {
                card_.homepage = ValueOf(p);
                plainUrl_ = true;
            } else if (!plainUrl_) {
                card_.homepage = ValueOf(p);
            }
        }
    }

    void EndCard(bool finished) {
        // card_ is reset after the move, so the moved-from object is never reused as it stands.
        card_.finished = finished;
        file_.cards.push_back(std::move(card_));
        card_ = ImportedCard();
        inCard_ = false;
    }

    VCardFile file_;
    ImportedCard card_;
    bool inCard_ = false;
    bool plainUrl_ = false;
    QString logical_;
    int logicalNo_ = 0;
    bool haveLine_ = false;
    bool softBreak_ = false;
};

}  // namespace

QString FoldedNoteLine(const QString& note) {
    const QString line = QStringLiteral("NOTE:") + EscapeVCardValue(note);
    if (line.size() <= 75) return line;
    QString out;
    // Example with a 200-character line: 75 characters are taken first, leaving 125. Since more
    // than 75 remain, 74 more are taken, leaving 51. The loop then stops and " " plus those 51
    // characters ends the text. The last line can hold up to 75 characters after its blank.
    out.reserve(line.size() + line.size() / 37 + 8);
    qsizetype at = Take(line, 0, 75);
    out += QStringView(line).left(at);
    while (line.size() - at > 75) {
        const qsizetype n = Take(line, at, 74);
        out += kCrLf;
        out += QLatin1Char(' ');
        out += QStringView(line).mid(at, n);
        at += n;
    }
    out += kCrLf;
    out += QLatin1Char(' ');
    out += QStringView(line).mid(at);
    return out;
}

QString VCardText(const ExchangeContact& c) {
    QString out;
    out.reserve(512 + c.note.size());
    Line(out, QStringLiteral("BEGIN:VCARD"));
    Line(out, QStringLiteral("VERSION:3.0"));
    const QString name = EscapeVCardValue(c.realname);
    Line(out, QStringLiteral("FN:") + name);
    QString surname = name;
    QString given;
    // Splits at the last blank of the escaped name. "Kari Nordmann" gives surname "Nordmann" and
    // given name "Kari". A name with no blank goes whole into the surname.
    const qsizetype blank = name.lastIndexOf(QLatin1Char(' '));
    if (blank >= 0) {
        surname = name.mid(blank + 1);
        given = name.left(blank);
    }
    Line(out, QStringLiteral("N:") + surname + QLatin1Char(';') + given + QStringLiteral(";;;"));
    LineIfAny(out, "NICKNAME:", c.initials);
    LineIfAny(out, "TITLE:", c.title);
    LineIfAny(out, "EMAIL;TYPE=INTERNET;TYPE=WORK:", c.email);
    LineIfAny(out, "EMAIL;TYPE=INTERNET;TYPE=HOME:", c.homeEmail);
    LineIfAny(out, "TEL;TYPE=WORK:", c.internalPhone);
    LineIfAny(out, "TEL;TYPE=CELL:", c.mobilePhone);
    LineIfAny(out, "TEL;TYPE=HOME:", c.homePhone);
    LineIfAny(out, "URL:", c.homepage);
    // ADR is written even when every part is empty, as "ADR;TYPE=HOME:;;;;;;". The postal address
    // goes in the first slot, then the street, city and postal code in their vCard positions.
    Line(out, QStringLiteral("ADR;TYPE=HOME:") + EscapeVCardValue(c.postalAddress) +
                  QStringLiteral(";;") + EscapeVCardValue(c.streetAddress) + QLatin1Char(';') +
                  EscapeVCardValue(c.city) + QStringLiteral(";;") + EscapeVCardValue(c.postalCode) +
                  QLatin1Char(';'));
    if (!c.note.isEmpty()) Line(out, FoldedNoteLine(c.note));
    Line(out, QStringLiteral("UID:VL6-") + QString::number(c.id));
    // With a department but no company, the company part is left empty: "ORG:;Salg".
    if (c.hasCompany || !c.department.isEmpty()) {
        QString org =
            QStringLiteral("ORG:") + EscapeVCardValue(c.hasCompany ? c.companyName : QString());
        if (!c.department.isEmpty()) org += QLatin1Char(';') + EscapeVCardValue(c.department);
        Line(out, org);
    }
    if (c.hasCompany) {
        LineIfAny(out, "TEL;TYPE=WORK;TYPE=FAX:", c.companyTelefax);
        LineIfAny(out, "URL;TYPE=WORK:", c.companyHomepage);
    }
    Line(out, QStringLiteral("END:VCARD"));
    return out;
}

QString HotlistText(const ExchangeContact& c) {
    QString out;
    Line(out, QStringLiteral("Opera Hotlist version 2.0"));
    Line(out, QStringLiteral("Options: encoding = utf8, version=3"));
    Line(out, QString());
    Line(out, QStringLiteral("#CONTACT"));
    // Each field is one line: a tab, the name, "=" and the value unescaped, ended by CR LF.
    const auto field = [&out](const char* name, const QString& value) {
        out += QLatin1Char('\t');
        out += QLatin1String(name);
        out += QLatin1Char('=');
        out += value;
        out += kCrLf;
    };
    const QString pair(2, kCode2);
    field("ID", QString::number(c.id));
    field("NAME", c.realname);
    field("URL", c.homepage);
    field("CREATED", QString());
    field("DESCRIPTION", HotlistBreaks(c.note));
    field("SHORTNAME", c.initials);
    field("ACTIVE", QStringLiteral("YES"));
    // Two addresses are joined by a pair of code-2 characters. When there is no home address, only
    // the work address is written.
    field("MAIL", c.homeEmail.isEmpty() ? c.email : c.email + pair + c.homeEmail);
    field("PHONE", c.mobilePhone);
    field("FAX", c.hasCompany ? c.companyTelefax : QString());
    QString address =
        c.postalAddress + pair + c.streetAddress + pair + c.postalCode + QLatin1Char(' ') + c.city;
    const QString three(3, kCode2);
    while (address.contains(three)) address.remove(address.indexOf(three), 1);
    field("POSTALADDRESS", address);
    field("PICTUREURL", QString());
    field("ICON", QString());
    field("M2INDEXID", QString());
    return out;
}

// A new Reader is made on each call, so no parsing state carries over between texts.
VCardFile ReadVCards(const QString& text) { return Reader().Read(text); }

}  // namespace crm
