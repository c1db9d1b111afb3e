#pragma once
// File routines of the base library and the program's version information.

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zu {

// Which directory entries BuildFileList takes besides plain files.
enum FileAttribute : int {
    faNormal = 0,
    faHidden = 0x02,
    faDirectory = 0x10,
    faAnyFile = faHidden | faDirectory,
};

// Appends to list the names (without folder) of the entries matching
// pattern ("folder/*.so"), in name order, "." and ".." left out. Answers
// true when something matched.
bool BuildFileList(const QString &pattern, int attributes, QStringList &list);

} // namespace zu

// Version information of a program. On this platform it comes from the
// build (kronivo_version.h), not from a resource inside the executable.
struct FileVersionFlags {
    bool debug = false;
    bool infoInferred = false;
    bool patched = false;
    bool preRelease = false;
    bool privateBuild = false;
    bool specialBuild = false;
};

class TZuFileVersionInfo {
public:
    using Flags = FileVersionFlags;

    TZuFileVersionInfo(quint16 major, quint16 minor, quint16 release, quint16 build, Flags flags = {},
                       QMap<QString, QString> strings = {});

    // The version of the running suite; fileDescription names the program.
    static TZuFileVersionInfo ForThisProgram(const QString &fileDescription = {});

    QString GetFileVersion() const; // "major.minor.release.build"
    quint16 Major() const { return m_major; }
    quint16 Minor() const { return m_minor; }
    quint16 Release() const { return m_release; }
    quint16 Build() const { return m_build; }
    const Flags &GetFlags() const { return m_flags; }
    // String entries such as "CompanyName", "FileVersion", "ProductName".
    QString StringValue(const QString &name) const { return m_strings.value(name); }
    const QMap<QString, QString> &Strings() const { return m_strings; }

private:
    quint16 m_major, m_minor, m_release, m_build;
    Flags m_flags;
    QMap<QString, QString> m_strings;
};
