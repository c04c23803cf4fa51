/*
 * Holds an ini file as a list of sections, each a list of lines that keep their raw text, so that
 * writing it back reproduces what was read. Load reads a file and hands the bytes to Parse;
 * ToBytes and Save write it out with the line ending and byte order mark the file had. Lookups go
 * through FindSection and FindLine, which compare names without regard to case and take the first
 * match. SetValue and RemoveKey edit lines in place and set modified_. A Section pointer stays
 * valid only until the next push_back into sections_, so every push_back is followed by taking the
 * address of back() again.
 */
#include "frame/IniFile.h"

#include <QFile>
#include <iterator>

#include "platform/AtomicFile.h"
#include "platform/TextEncoding.h"

using namespace platform;

namespace frame {

namespace {
bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

// modified_ is reset as well, so a freshly loaded or parsed file counts as unchanged.
void IniFile::Clear() {
    sections_.clear();
    crlf_ = false;
    bom_ = false;
    modified_ = false;
}

bool IniFile::Load(const QString& path) {
    // Clearing before the open means a file that cannot be read leaves the object empty.
    Clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    Parse(file.readAll());
    return true;
}

void IniFile::Parse(const QByteArray& bytes) {
    Clear();
    // DecodeText reports through the pointer whether the bytes began with a byte order mark.
    const QString text = platform::DecodeText(bytes, &bom_);
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
    // Only the first line break decides the line ending; text without any break is written back
    // with "\n". The check firstBreak > 0 keeps at(firstBreak - 1) in range.
    crlf_ = firstBreak > 0 && text.at(firstBreak - 1) == QLatin1Char('\r');

    QStringList lines = text.split(QLatin1Char('\n'));
    // For example, "a\nb\n" splits into "a", "b", "", and dropping the last entry keeps ToBytes
    // from adding a blank line. Empty text leaves no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the final line break

    Section* section = nullptr;
    for (QString raw : lines) {
        // Every carriage return before the break: one left on the line would be written
        // back as part of a "\r\n" and read as a different line the next time.
        while (raw.endsWith(QLatin1Char('\r'))) raw.chop(1);
        const QString trimmed = raw.trimmed();
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        // A header needs a leading '[' and a ']' after it, so "[a" is an ordinary line. For "[]"
        // the name is empty. Text after ']' is not part of the name but stays in the raw header.
        if (trimmed.startsWith(QLatin1Char('[')) && close > 0) {
            const QString name = trimmed.mid(1, close - 1).trimmed();
            section = FindSection(name);
            if (!section) {
                sections_.push_back(Section{name, true, raw, {}});
                section = &sections_.back();
            }
            continue;  // a repeated header is merged into the first section of that name
        }
        // Lines before the first header go into one headerless section at the front; it is created
        // once, because `section` stays set afterwards.
        if (!section) {
            sections_.push_back(Section{QString(), false, QString(), {}});
            section = &sections_.back();
        }
        Line line;
        line.raw = raw;
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        // A line whose first character is '=' holds no key, and neither does a ';' comment that
        // contains '='.
        if (eq > 0 && !trimmed.startsWith(QLatin1Char(';'))) {
            line.key = raw.left(eq).trimmed();
            line.value = raw.mid(eq + 1).trimmed();
        }
        section->lines.push_back(line);
    }
}

// Every line, the last included, gets the line ending, so the written file always ends with a line
// break.
QByteArray IniFile::ToBytes() const {
    const QString eol = crlf_ ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const Section& section : sections_) {
        if (section.hasHeader) text += section.headerRaw + eol;
        for (const Line& line : section.lines) text += line.raw + eol;
    }
    QByteArray bytes = text.toUtf8();
    // These are the UTF-8 byte order mark bytes, put back only when the file was read with them.
    if (bom_) bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

// The failure text from WriteFileAtomic becomes the Error's message; the file is untouched when
// the write fails before its rename.
Status IniFile::Save(const QString& path) const {
    QString error;
    if (platform::WriteFileAtomic(path, ToBytes(), &error)) return {};
    return Error{error, 0, QString()};
}

// The headerless section is skipped, so no name, not even an empty one, finds the lines before the
// first header.
IniFile::Section* IniFile::FindSection(const QString& name) {
    for (Section& section : sections_) {
        if (section.hasHeader && SameName(section.name, name)) return &section;
    }
    return nullptr;
}

// The const overload reuses the non-const search, which changes nothing.
const IniFile::Section* IniFile::FindSection(const QString& name) const {
    return const_cast<IniFile*>(this)->FindSection(name);
}

// The first line with the key wins, which is why only the first of duplicate keys is read and
// changed.
const IniFile::Line* IniFile::FindLine(const Section& section, const QString& key) {
    for (const Line& line : section.lines) {
        if (!line.key.isEmpty() && SameName(line.key, key)) return &line;
    }
    return nullptr;
}

bool IniFile::HasKey(const QString& section, const QString& key) const {
    const Section* s = FindSection(section);
    return s && FindLine(*s, key);
}

QString IniFile::Value(const QString& section, const QString& key) const {
    const Section* s = FindSection(section);
    if (!s) return QString();
    const Line* line = FindLine(*s, key);
    return line ? line->value : QString();
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value) {
    // Keys and values are one line each: a line break would split the key.
    QString clean = value;
    // For example, "a\r\nb" is stored as "a  b".
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString cleanKey = key.trimmed();
    // An empty key is ignored without any change; the section name is used as given.
    if (cleanKey.isEmpty()) return;

    Section* s = FindSection(section);
    if (!s) {
        // A new section after a blank line, like the ones written before it.
        if (!sections_.empty() && !sections_.back().lines.empty() &&
            !sections_.back().lines.back().raw.trimmed().isEmpty()) {
            sections_.back().lines.push_back(Line{});
        }
        sections_.push_back(
            Section{section, true, QLatin1Char('[') + section + QLatin1Char(']'), {}});
        s = &sections_.back();
    }
    // The const_cast is sound because `s` points into this object's own sections.
    if (Line* line = const_cast<Line*>(FindLine(*s, cleanKey))) {
        // Setting the same value leaves modified_ unchanged.
        if (line->value == clean) return;
        modified_ = true;
        line->value = clean;
        // The line is rebuilt from the key as first spelled; its original spacing around '=' is
        // lost.
        line->raw = line->key + QLatin1Char('=') + clean;
        return;
    }
    modified_ = true;
    // New keys go after the last key line, before trailing blank lines.
    auto at = s->lines.end();
    while (at != s->lines.begin() && std::prev(at)->raw.trimmed().isEmpty()) --at;
    s->lines.insert(at, Line{cleanKey, clean, cleanKey + QLatin1Char('=') + clean});
}

// Every duplicate of the key is removed, not just the first.
bool IniFile::RemoveKey(const QString& section, const QString& key) {
    Section* s = FindSection(section);
    if (!s) return false;
    bool removed = false;
    for (auto it = s->lines.begin(); it != s->lines.end();) {
        if (!it->key.isEmpty() && SameName(it->key, key)) {
            it = s->lines.erase(it);
            removed = modified_ = true;
        } else {
            ++it;
        }
    }
    return removed;
}

bool IniFile::HasSection(const QString& section) const { return FindSection(section) != nullptr; }

QStringList IniFile::SectionNames() const {
    QStringList names;
    for (const Section& section : sections_) {
        if (section.hasHeader) names << section.name;
    }
    return names;
}

// Duplicates are found by a case-insensitive scan of the keys collected so far, and the first
// spelling is kept.
QStringList IniFile::Keys(const QString& section) const {
    QStringList keys;
    const Section* s = FindSection(section);
    if (!s) return keys;
    for (const Line& line : s->lines) {
        if (line.key.isEmpty()) continue;
        bool seen = false;
        for (const QString& k : keys) seen = seen || SameName(k, line.key);
        if (!seen) keys << line.key;
    }
    return keys;
}

}  // namespace frame
