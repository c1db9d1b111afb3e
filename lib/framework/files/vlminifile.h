#pragma once
// IniFile: INI files with the Windows rules. Section and key names are
// compared without regard to case; a line whose first non-blank character
// is ';' is a comment (a ';' inside a value is text); blanks around names
// and values are dropped and one pair of matching surrounding quotes (' or
// ") is stripped on read; there are no escapes. The first of two equal
// keys wins, also when their section is written twice. Files are read as
// UTF-8 (code page 874 accepted for files written on Windows; UTF-16 with a
// byte-order mark); new files are written as UTF-8.
//
// The file is read when the object is made and held in memory, comments
// and blank lines included; writes change the memory copy until
// UpdateFile() replaces the file atomically (write then rename), readable
// by the owner only for files that hold secrets. Rewriting keeps every line
// that was not changed byte for byte (a comment after a section header,
// blanks around "=", the line breaks, a section written twice) and the
// file's encoding: a file read as code page 874 is written in it again.
//
// Floats and dates are written in one invariant form (see invarianttext.h)
// and read in that form or in the user's locale.

#include "framework/files/textdecoding.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <vector>

// The longest file read as INI: settings files hold a few kilobytes.
inline constexpr qint64 kMaxIniFileBytes = 1024 * 1024;

struct IniFileOptions {
    bool acceptLegacyCodepage = true; // invalid UTF-8 is read as code page 874
    bool secret = false;              // written with mode 0600
};

class IniFile {
public:
    // An empty file name gives an INI held only in memory.
    explicit IniFile(const QString &fileName = {}, IniFileOptions options = {});

    const QString &FileName() const { return m_fileName; }
    // False when the file exists but could not be read, or is longer than
    // kMaxIniFileBytes (see ErrorString).
    bool IsValid() const { return m_error.isEmpty(); }
    const QString &ErrorString() const { return m_error; }

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList ReadSections() const;                      // in file order
    QStringList ReadSection(const QString &section) const; // key names in file order
    // The sections named as paths one level below `parent` (which ends in
    // a backslash, or is empty for the top): "A\\B\\0" is a child "0" of
    // "A\\B\\". Last names in file order; each a section's first spelling.
    QStringList ReadChildSections(const QString &parent) const;

    // The value with one pair of surrounding quotes removed; nothing when absent.
    std::optional<QString> Value(const QString &section, const QString &key) const;
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Text that is not a number gives the default.
    qint32 ReadInteger(const QString &section, const QString &key, qint32 defaultValue) const;
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    double ReadFloat(const QString &section, const QString &key, double defaultValue) const;
    TDateTime ReadDateTime(const QString &section, const QString &key, TDateTime defaultValue) const;
    TDateTime ReadDate(const QString &section, const QString &key, TDateTime defaultValue) const;
    TDateTime ReadTime(const QString &section, const QString &key, TDateTime defaultValue) const;

    // The value is stored as given (callers quote text that must keep its blanks).
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, qint32 value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void WriteFloat(const QString &section, const QString &key, double value);
    void WriteDateTime(const QString &section, const QString &key, TDateTime value);
    void WriteDate(const QString &section, const QString &key, TDateTime value);
    void WriteTime(const QString &section, const QString &key, TDateTime value);

    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &key);
    void Clear();

    QString ToText() const;
    void SetText(const QString &text);
    // Replaces the file atomically; false with ErrorString when it fails.
    bool UpdateFile();

private:
    struct Line {
        QString raw;           // the line as written, without its line break
        QString eol;           // its line break; empty for a last line without one
        QString key;           // empty for comments, blank and other lines
        qsizetype valueAt = 0; // where the value starts in raw
        QString value;         // trimmed, quotes included
        bool isValue() const { return !key.isEmpty(); }
    };
    struct Section {
        QString name;
        Line header; // "[name]" as written, a comment after it included
        std::vector<Line> lines;
    };

    // Where each section lies, so that reading a layout of thousands of
    // sections takes time in proportion to it. Made at the first lookup,
    // kept up to date as sections are added, dropped when some are removed.
    struct SectionIndex {
        QHash<QString, std::vector<size_t>> byName; // case-folded name: positions in m_sections
        QStringList names;                          // first spellings, in file order
        QHash<QString, QStringList> children;       // case-folded parent path: last names
    };
    const SectionIndex &index() const;
    void addToIndex(size_t position) const;

    const Section *findSection(const QString &name) const; // the first of that name
    Section *findSection(const QString &name);
    const Line *findLine(const QString &section, const QString &key) const;
    Line *findLine(const QString &section, const QString &key);
    Line newLine(const QString &raw) const;

    QString m_fileName;
    IniFileOptions m_options;
    QString m_error;
    kronivo::TextEncoding m_encoding = kronivo::TextEncoding::Utf8;
    QString m_lineBreak = QStringLiteral("\n"); // of the file read; for lines added
    std::vector<Line> m_preamble;               // lines before the first section
    std::vector<Section> m_sections;
    mutable std::optional<SectionIndex> m_index;
};
