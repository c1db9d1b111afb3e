/*
 * Keeps an INI text in memory as a preamble of lines before any header and an ordered list of
 * sections, each an ordered list of lines, so comments, blank lines and order survive a read and
 * write. The constructor or SetText parses the text. The Read methods look up the first section
 * and key matching without regard to case and convert the value, and the Write methods edit lines
 * in place. ToText and UpdateFile turn the lines back into text, and nothing reaches the disk
 * until UpdateFile.
 */
#include "framework/vlminifile.h"

#include "framework/invarianttext.h"
#include "framework/textdecoding.h"
#include "zu/zuatomicfile.h"

#include <QtCore/QFile>

#include <algorithm>

namespace {

bool sameName(const QString &a, const QString &b)
{
    // Section and key names compare without regard to case, so [Main] and [MAIN] are one section.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString stripQuotes(const QString &value)
{
    // Only a value quoted at both ends with the same mark loses its quotes: 'abc' gives abc, while
    // "abc' and a lone " stay as written.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

TVLMIniFile::TVLMIniFile(const QString &fileName, TVLMIniFileOptions options)
    : m_fileName(fileName), m_options(options)
{
    // No file name or no file gives an empty INI with no error, which UpdateFile can create; only
    // a file that exists but cannot be opened sets the error.
    if (m_fileName.isEmpty() || !QFile::exists(m_fileName))
        return;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Cannot read %1: %2").arg(m_fileName, file.errorString());
        return;
    }
    // Decoding is left to decodeTextFile, which is told whether the legacy code page is accepted.
    SetText(kronivo::decodeTextFile(file.readAll(), m_options.acceptLegacyCodepage));
}

void TVLMIniFile::SetText(const QString &text)
{
    // Parsing replaces the current content; it never merges into it.
    Clear();
    Section *current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString raw = lines.at(i);
        // For CRLF text the carriage return is dropped, so keys and raw lines carry no trailing
        // \r.
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        // Text ending in a newline splits into one extra empty piece, and skipping it keeps ToText
        // from adding a blank line on each round trip: "a=1\n" gives the pieces a=1 and an empty
        // one, so one line.
        if (i == lines.size() - 1 && raw.isEmpty())
            break; // the newline that ends the last line
        const QString trimmed = raw.trimmed();
        // A header is a trimmed line that starts with [ and holds a ]; its name is what lies
        // before the first ], trimmed, so "[ Main ] x" names Main.
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'))) {
            const QString name = trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed();
            current = findSection(name); // a repeated section adds to the first
            if (!current) {
                m_sections.push_back(Section{name, {}});
                current = &m_sections.back();
            }
            continue;
        }
        Line line;
        const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
        // A value line has an = after a non-blank key and does not start with ;. "a = b" gives key
        // a and value b, while "=b", "; a=b" and text without = are kept as raw text.
        if (!trimmed.startsWith(QLatin1Char(';')) && eq > 0 && !trimmed.left(eq).trimmed().isEmpty()) {
            line.key = trimmed.left(eq).trimmed();
            line.value = trimmed.mid(eq + 1).trimmed();
        } else {
            // Raw lines keep their own spacing; value lines are written back as key=value with no
            // spaces around the =.
            line.raw = raw;
        }
        (current ? current->lines : m_preamble).push_back(std::move(line));
    }
}

QString TVLMIniFile::ToText() const
{
    QString text;
    auto writeLines = [&text](const std::vector<Line> &lines) {
        for (const Line &line : lines) {
            text += line.isValue() ? line.key + QLatin1Char('=') + line.value : line.raw;
            text += QLatin1Char('\n');
        }
    };
    writeLines(m_preamble);
    for (const Section &s : m_sections) {
        // Headers are written with the stored, trimmed name, so any text after the ] of a read
        // header is not written back.
        text += QLatin1Char('[') + s.name + QLatin1String("]\n");
        writeLines(s.lines);
    }
    return text;
}

bool TVLMIniFile::UpdateFile()
{
    if (m_fileName.isEmpty()) {
        m_error = QStringLiteral("The INI file has no file name");
        return false;
    }
    QString error;
    // The text is always written as UTF-8, whatever encoding it was read in; the secret option
    // asks for a file only its owner can read.
    if (!kronivo::writeFileAtomically(m_fileName, ToText().toUtf8(), {.ownerOnly = m_options.secret}, &error)) {
        m_error = error;
        return false;
    }
    // A success clears an error left by the constructor or by an earlier write.
    m_error.clear();
    return true;
}

const TVLMIniFile::Section *TVLMIniFile::findSection(const QString &name) const
{
    // Returns the first section of that name; SetText and WriteString add a section only when this
    // finds none.
    const auto it = std::find_if(m_sections.begin(), m_sections.end(), [&name](const Section &s) { return sameName(s.name, name); });
    return it == m_sections.end() ? nullptr : &*it;
}

TVLMIniFile::Section *TVLMIniFile::findSection(const QString &name)
{
    // The mutable lookup reuses the const one and casts the constness back off.
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

const TVLMIniFile::Line *TVLMIniFile::findLine(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        return nullptr;
    for (const Line &line : s->lines) {
        // Only the first line of a key counts; later duplicates stay in the text but are never
        // read.
        if (line.isValue() && sameName(line.key, key))
            return &line;
    }
    return nullptr;
}

bool TVLMIniFile::SectionExists(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool TVLMIniFile::ValueExists(const QString &section, const QString &key) const
{
    return findLine(section, key) != nullptr;
}

QStringList TVLMIniFile::ReadSections() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names << s.name;
    return names;
}

QStringList TVLMIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const Section *s = findSection(section)) {
        for (const Line &line : s->lines) {
            // A key repeated in a section is listed once, in the spelling of its first line.
            if (line.isValue() && !keys.contains(line.key, Qt::CaseInsensitive))
                keys << line.key;
        }
    }
    return keys;
}

std::optional<QString> TVLMIniFile::Value(const QString &section, const QString &key) const
{
    // Values come back trimmed and with matching outer quotes removed; a key present with an empty
    // value gives an empty string, not nullopt.
    if (const Line *line = findLine(section, key))
        return stripQuotes(line->value);
    return std::nullopt;
}

QString TVLMIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return Value(section, key).value_or(defaultValue);
}

qint32 TVLMIniFile::ReadInteger(const QString &section, const QString &key, qint32 defaultValue) const
{
    const auto text = Value(section, key);
    // A value that is present but does not parse gives the default, just as a missing one does.
    return text ? kronivo::parseIntegerText(*text).value_or(defaultValue) : defaultValue;
}

bool TVLMIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Any nonzero integer reads as true; a value that is not an integer falls back to the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double TVLMIniFile::ReadFloat(const QString &section, const QString &key, double defaultValue) const
{
    const auto text = Value(section, key);
    return text ? kronivo::parseFloatText(*text).value_or(defaultValue) : defaultValue;
}

TDateTime TVLMIniFile::ReadDateTime(const QString &section, const QString &key, TDateTime defaultValue) const
{
    const auto text = Value(section, key);
    return text ? kronivo::parseDateTimeText(*text, kronivo::DateTimePart::DateTime).value_or(defaultValue) : defaultValue;
}

TDateTime TVLMIniFile::ReadDate(const QString &section, const QString &key, TDateTime defaultValue) const
{
    const auto text = Value(section, key);
    return text ? kronivo::parseDateTimeText(*text, kronivo::DateTimePart::Date).value_or(defaultValue) : defaultValue;
}

TDateTime TVLMIniFile::ReadTime(const QString &section, const QString &key, TDateTime defaultValue) const
{
    const auto text = Value(section, key);
    return text ? kronivo::parseDateTimeText(*text, kronivo::DateTimePart::Time).value_or(defaultValue) : defaultValue;
}

void TVLMIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // A blank key would not parse back as a value line.
    Q_ASSERT(!key.trimmed().isEmpty());
    Section *s = findSection(section);
    if (!s) {
        // A new section goes at the end. A blank line is first added after the preceding lines
        // unless the last of them already is blank, so sections stay apart.
        std::vector<Line> &previous = m_sections.empty() ? m_preamble : m_sections.back().lines;
        if (!previous.empty() && !(previous.back().raw.trimmed().isEmpty() && !previous.back().isValue()))
            previous.push_back(Line{});
        m_sections.push_back(Section{section.trimmed(), {}});
        s = &m_sections.back();
    }
    // Values lose line breaks: the format has no escapes.
    QString flat = value;
    // Each carriage return and each newline becomes one space: "a\r\nb" is stored as "a  b".
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    auto lastValue = s->lines.end();
    // A new key goes right after the last value line of the section, ahead of any trailing
    // comments or blanks; with no value line it goes first.
    for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
        if (!it->isValue())
            continue;
        if (sameName(it->key, key)) {
            // An existing key keeps its position and spelling; only its value changes.
            it->value = flat;
            return;
        }
        lastValue = it;
    }
    Line line{key.trimmed(), flat, {}};
    if (lastValue == s->lines.end())
        s->lines.insert(s->lines.begin(), std::move(line));
    else
        s->lines.insert(lastValue + 1, std::move(line));
}

void TVLMIniFile::WriteInteger(const QString &section, const QString &key, qint32 value)
{
    WriteString(section, key, QString::number(value));
}

void TVLMIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    // Booleans are stored as 1 or 0, which ReadBool reads back through ReadInteger.
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TVLMIniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    // Numbers and dates go through the invariant formatters, so the text does not depend on the
    // locale.
    WriteString(section, key, kronivo::formatInvariantFloat(value));
}

void TVLMIniFile::WriteDateTime(const QString &section, const QString &key, TDateTime value)
{
    WriteString(section, key, kronivo::formatInvariantDateTime(value, kronivo::DateTimePart::DateTime));
}

void TVLMIniFile::WriteDate(const QString &section, const QString &key, TDateTime value)
{
    WriteString(section, key, kronivo::formatInvariantDateTime(value, kronivo::DateTimePart::Date));
}

void TVLMIniFile::WriteTime(const QString &section, const QString &key, TDateTime value)
{
    WriteString(section, key, kronivo::formatInvariantDateTime(value, kronivo::DateTimePart::Time));
}

void TVLMIniFile::EraseSection(const QString &section)
{
    // Every section of that name is removed with its lines; the preamble stays.
    std::erase_if(m_sections, [&section](const Section &s) { return sameName(s.name, section); });
}

void TVLMIniFile::DeleteKey(const QString &section, const QString &key)
{
    // Removes every value line of that key in the section, duplicates included.
    if (Section *s = findSection(section))
        std::erase_if(s->lines, [&key](const Line &l) { return l.isValue() && sameName(l.key, key); });
}

void TVLMIniFile::Clear()
{
    m_preamble.clear();
    m_sections.clear();
}
