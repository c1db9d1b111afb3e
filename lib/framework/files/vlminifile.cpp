/*
 * IniFile keeps the whole file as Line records: m_preamble for lines before the first header, then
 * one Section per header, each line holding its raw text, its own line break and, for value lines,
 * the key and where the value starts. The constructor reads and decodes the file, and SetText
 * splits it into these records. Reads find sections through a SectionIndex that is built on first
 * use. Writes edit or insert records, ToText joins them again, and UpdateFile encodes the text in
 * the encoding it was read in. The index stores positions in m_sections, so it must grow or be
 * reset whenever that vector changes.
 */
#include "framework/files/vlminifile.h"

#include "framework/files/invarianttext.h"
#include "framework/files/textdecoding.h"
#include "zu/files/zuatomicfile.h"
#include "zu/files/zureadfile.h"

#include <algorithm>

namespace {

// Used by the linear scans over keys and sections; the index itself compares case-folded names.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One pair only, and only when both ends match: "\"abc\"" gives abc, "'x\"" stays as is, "\"\""
// gives an empty value, and a lone quote stays.
QString stripQuotes(const QString &value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

IniFile::IniFile(const QString &fileName, IniFileOptions options)
    : m_fileName(fileName)
    , m_options(options)
{
    // With no file name the INI lives in memory only: no error, UTF-8 with "\n" line breaks.
    if (m_fileName.isEmpty())
        return;
    // Only a regular file no longer than a settings file can be is read: a
    // FIFO or a device put in its place is refused at once instead of
    // holding the program, a file far longer (a wrong file, one grown
    // without end) instead of costing it its time and memory.
    const kronivo::FileReadResult read = kronivo::readRegularFile(m_fileName, kMaxIniFileBytes);
    // A missing file is not an error; the object starts empty and UpdateFile creates the file.
    if (read.missing())
        return;
    // IsValid turns false and the content stays empty.
    if (!read.ok()) {
        m_error = read.error;
        return;
    }
    const QByteArray &bytes = read.bytes;
    const kronivo::DecodedText decoded = kronivo::decodeText(bytes, m_options.acceptLegacyCodepage);
    // The encoding found here decides how UpdateFile writes the file back.
    SetText(decoded.text);
    m_encoding = decoded.encoding;
}

void IniFile::SetText(const QString &text)
{
    Clear();
    // The first line break sets the style of added lines: "a\r\nb" finds '\n' at 2, sees '\r'
    // before it, and picks "\r\n". The firstBreak > 0 test keeps text that starts with '\n' from
    // reading at index -1.
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
    m_lineBreak = firstBreak > 0 && text.at(firstBreak - 1) == QLatin1Char('\r') ? QStringLiteral("\r\n") : QStringLiteral("\n");
    // Stays null until the first header, so earlier lines go to m_preamble.
    Section *current = nullptr;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        Line line;
        line.raw = text.mid(start, end < 0 ? -1 : end - start);
        // Only a last line with no '\n' gets an empty eol; ToText relies on that to add a break
        // when lines follow it.
        if (end >= 0)
            line.eol = QStringLiteral("\n");
        // A '\r' moves from raw into eol, so "k=v\r\n" keeps raw "k=v" and eol "\r\n", and mixed
        // line breaks survive a rewrite.
        if (line.raw.endsWith(QLatin1Char('\r'))) {
            line.raw.chop(1);
            line.eol.prepend(QLatin1Char('\r'));
        }
        // Text ending in '\n' yields no empty last record, because the loop stops at the end.
        start = end < 0 ? text.size() : end + 1;
        const QString trimmed = line.raw.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'))) {
            // "[General] ; main database": what follows the bracket is kept, not read.
            const QString name = trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed();
            // A repeated header makes a second Section; the index keeps both positions under one
            // name.
            m_sections.push_back(Section{name, std::move(line), {}});
            current = &m_sections.back();
            continue;
        }
        const qsizetype eq = line.raw.indexOf(QLatin1Char('='));
        // A value line needs a non-blank key before its first '=': "=x" and " = x" stay plain
        // lines, and so does every ';' comment. For "  Path = C:\\a=b " the key is Path and the
        // value is C:\\a=b.
        if (!trimmed.startsWith(QLatin1Char(';')) && eq > 0 && !line.raw.left(eq).trimmed().isEmpty()) {
            line.key = line.raw.left(eq).trimmed();
            // valueAt skips the blanks after '=', so WriteString keeps "Path = " exactly as
            // written.
            line.valueAt = eq + 1;
            while (line.valueAt < line.raw.size() && line.raw.at(line.valueAt).isSpace())
                ++line.valueAt;
            line.value = line.raw.mid(line.valueAt).trimmed();
        }
        (current ? current->lines : m_preamble).push_back(std::move(line));
    }
}

QString IniFile::ToText() const
{
    // The pointers stay valid because nothing changes the vectors while this const method runs.
    std::vector<const Line *> lines;
    for (const Line &line : m_preamble)
        lines.push_back(&line);
    for (const Section &s : m_sections) {
        lines.push_back(&s.header);
        for (const Line &line : s.lines)
            lines.push_back(&line);
    }
    QString text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i]->raw;
        // A last line without a line break gets one when lines were added after it.
        text += lines[i]->eol.isEmpty() && i + 1 < lines.size() ? m_lineBreak : lines[i]->eol;
    }
    return text;
}

bool IniFile::UpdateFile()
{
    if (m_fileName.isEmpty()) {
        m_error = QStringLiteral("The INI file has no file name");
        return false;
    }
    // Written back in the encoding it was read in, so that a file in code
    // page 874 stays readable to whatever else reads it.
    const std::optional<QByteArray> bytes = kronivo::encodeText(ToText(), m_encoding);
    // Only the code page 874 conversion can refuse here: a character it lacks, or no converter.
    if (!bytes) {
        m_error = QStringLiteral("Cannot write %1: it is in code page 874, which cannot hold every character of the "
                                 "new text")
                      .arg(m_fileName);
        return false;
    }
    QString error;
    // secret makes the new file readable by the owner only.
    if (!kronivo::writeFileAtomically(m_fileName, *bytes, {.ownerOnly = m_options.secret}, &error)) {
        m_error = error;
        return false;
    }
    // A successful write also clears a read error from the constructor, so IsValid becomes true
    // again.
    m_error.clear();
    return true;
}

const IniFile::SectionIndex &IniFile::index() const
{
    // Built lazily so that const readers can build it, which is why m_index is mutable. Positions
    // are added in ascending order, so each name's list is in file order.
    if (!m_index) {
        m_index.emplace();
        for (size_t i = 0; i < m_sections.size(); ++i)
            addToIndex(i);
    }
    return *m_index;
}

void IniFile::addToIndex(size_t position) const
{
    const QString &name = m_sections[position].name;
    // Only a name's first spelling reaches names and children; a repeat only adds its position.
    std::vector<size_t> &positions = m_index->byName[name.toCaseFolded()];
    if (positions.empty()) {
        m_index->names.append(name);
        // "A\\B\\0" gives cut 4: child "0" under "a\\b\\". A name with no backslash gives cut 0:
        // the whole name under "".
        const qsizetype cut = name.lastIndexOf(QLatin1Char('\\')) + 1;
        m_index->children[name.left(cut).toCaseFolded()].append(name.mid(cut));
    }
    positions.push_back(position);
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    const auto found = index().byName.constFind(name.toCaseFolded());
    // front() is the earliest section of that name.
    return found == index().byName.constEnd() ? nullptr : &m_sections[found->front()];
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    // The cast is sound because this overload is reached only through a non-const object.
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

// A section written twice reads as one: the first of two equal keys wins.
const IniFile::Line *IniFile::findLine(const QString &section, const QString &key) const
{
    const auto found = index().byName.constFind(section.toCaseFolded());
    if (found == index().byName.constEnd())
        return nullptr;
    // Every section of the name is searched in file order, so a key in an earlier copy hides the
    // same key in a later one.
    for (const size_t position : *found) {
        const Section &s = m_sections[position];
        for (const Line &line : s.lines) {
            if (line.isValue() && sameName(line.key, key))
                return &line;
        }
    }
    return nullptr;
}

IniFile::Line *IniFile::findLine(const QString &section, const QString &key)
{
    return const_cast<Line *>(std::as_const(*this).findLine(section, key));
}

bool IniFile::SectionExists(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    return findLine(section, key) != nullptr;
}

QStringList IniFile::ReadSections() const
{
    // A name written twice appears once, in its first spelling.
    return index().names;
}

QStringList IniFile::ReadChildSections(const QString &parent) const
{
    // A parent with no children gives an empty list.
    return index().children.value(parent.toCaseFolded());
}

// Scans the sections directly. Keys are deduplicated without regard to case, and each key keeps
// its first spelling.
QStringList IniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    for (const Section &s : m_sections) {
        if (!sameName(s.name, section))
            continue;
        for (const Line &line : s.lines) {
            if (line.isValue() && !keys.contains(line.key, Qt::CaseInsensitive))
                keys << line.key;
        }
    }
    return keys;
}

std::optional<QString> IniFile::Value(const QString &section, const QString &key) const
{
    if (const Line *line = findLine(section, key))
        return stripQuotes(line->value);
    return std::nullopt;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return Value(section, key).value_or(defaultValue);
}

qint32 IniFile::ReadInteger(const QString &section, const QString &key, qint32 defaultValue) const
{
    const auto text = Value(section, key);
    // An absent key and text that is not a number both give the default.
    return text ? kronivo::parseIntegerText(*text).value_or(defaultValue) : defaultValue;
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Any non-zero number is true: "2" reads true. Text that is not a number falls back through
    // ReadInteger's default, so "yes" with default true gives 1, which is true.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const QString &section, const QString &key, double defaultValue) const
{
    const auto text = Value(section, key);
    return text ? kronivo::parseFloatText(*text).value_or(defaultValue) : defaultValue;
}

TDateTime IniFile::ReadDateTime(const QString &section, const QString &key, TDateTime defaultValue) const
{
    const auto text = Value(section, key);
    return text ? kronivo::parseDateTimeText(*text, kronivo::DateTimePart::DateTime).value_or(defaultValue) : defaultValue;
}

TDateTime IniFile::ReadDate(const QString &section, const QString &key, TDateTime defaultValue) const
{
    const auto text = Value(section, key);
    return text ? kronivo::parseDateTimeText(*text, kronivo::DateTimePart::Date).value_or(defaultValue) : defaultValue;
}

TDateTime IniFile::ReadTime(const QString &section, const QString &key, TDateTime defaultValue) const
{
    const auto text = Value(section, key);
    return text ? kronivo::parseDateTimeText(*text, kronivo::DateTimePart::Time).value_or(defaultValue) : defaultValue;
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // Checked in debug builds only. A blank key would write "=v", which SetText does not read back
    // as a value.
    Q_ASSERT(!key.trimmed().isEmpty());
    // Values lose line breaks: the format has no escapes.
    QString flat = value;
    // "a\r\nb" becomes "a  b"; a break left in would split the value into a second line when read.
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (Line *line = findLine(section, key)) {
        // Only the value changes: the key's spelling and the blanks around
        // "=" stay as they were written.
        line->raw = line->raw.left(line->valueAt) + flat;
        // raw keeps the value untrimmed while value is trimmed, just as SetText would compute it
        // from the new raw.
        line->value = flat.trimmed();
        return;
    }
    Section *s = findSection(section);
    if (!s) {
        // A blank line goes before the new header only when the line before it has text. A last
        // section with no lines adds nothing.
        std::vector<Line> &previous = m_sections.empty() ? m_preamble : m_sections.back().lines;
        if (!previous.empty() && !previous.back().raw.trimmed().isEmpty())
            previous.push_back(newLine({}));
        m_sections.push_back(Section{section.trimmed(), newLine(u'[' + section.trimmed() + u']'), {}});
        // With no index yet, the next lookup builds one that already includes this section.
        if (m_index)
            addToIndex(m_sections.size() - 1);
        // Taken after push_back, so the reallocation cannot leave it pointing at old storage.
        s = &m_sections.back();
    }
    Line line = newLine(key.trimmed() + u'=' + flat);
    line.key = key.trimmed();
    // Just past the '=': key "Port" and value "80" give raw "Port=80" and valueAt 5.
    line.valueAt = line.key.size() + 1;
    line.value = flat.trimmed();
    // After the section's last value, before the blank lines and comments
    // that separate it from the next one.
    auto at = s->lines.begin();
    for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
        if (it->isValue())
            at = it + 1;
    }
    s->lines.insert(at, std::move(line));
}

IniFile::Line IniFile::newLine(const QString &raw) const
{
    Line line;
    line.raw = raw;
    // Added lines use the file's own break style.
    line.eol = m_lineBreak;
    return line;
}

void IniFile::WriteInteger(const QString &section, const QString &key, qint32 value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    WriteString(section, key, kronivo::formatInvariantFloat(value));
}

void IniFile::WriteDateTime(const QString &section, const QString &key, TDateTime value)
{
    WriteString(section, key, kronivo::formatInvariantDateTime(value, kronivo::DateTimePart::DateTime));
}

void IniFile::WriteDate(const QString &section, const QString &key, TDateTime value)
{
    WriteString(section, key, kronivo::formatInvariantDateTime(value, kronivo::DateTimePart::Date));
}

void IniFile::WriteTime(const QString &section, const QString &key, TDateTime value)
{
    WriteString(section, key, kronivo::formatInvariantDateTime(value, kronivo::DateTimePart::Time));
}

void IniFile::EraseSection(const QString &section)
{
    // Removes every section of that name; the preamble stays. The index is reset because the
    // positions after a removed section shift.
    std::erase_if(m_sections, [&section](const Section &s) { return sameName(s.name, section); });
    m_index.reset();
}

void IniFile::DeleteKey(const QString &section, const QString &key)
{
    for (Section &s : m_sections) {
        // Removes the key from every section of that name. Sections keep their positions, so the
        // index stays valid.
        if (sameName(s.name, section))
            std::erase_if(s.lines, [&key](const Line &l) { return l.isValue() && sameName(l.key, key); });
    }
}

// File name, encoding, line-break style and error are kept; only the content and the index go.
void IniFile::Clear()
{
    m_preamble.clear();
    m_sections.clear();
    m_index.reset();
}
