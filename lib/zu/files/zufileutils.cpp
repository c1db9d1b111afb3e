/*
 * Lists directory entries that match a wildcard pattern, and builds the program's version record
 * from build-time version macros. BuildFileList splits the pattern into a folder and a name filter
 * and appends the sorted matches. ForThisProgram fills a fixed table of strings and the debug
 * flag, and GetFileVersion joins the four numbers.
 */
#include "zu/files/zufileutils.h"

#include "kronivo_version.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace zu {

bool BuildFileList(const QString &pattern, int attributes, QStringList &list)
{
    const QFileInfo info(pattern);
    QDir dir = info.dir();
    // Files and system entries are always taken, and faDirectory and faHidden only widen the
    // filter. So faNormal (0) yields plain files only, and "." and ".." never appear, even with
    // faDirectory.
    QDir::Filters filters = QDir::Files | QDir::System | QDir::NoDotAndDotDot;
    if (attributes & faDirectory)
        filters |= QDir::Dirs;
    if (attributes & faHidden)
        filters |= QDir::Hidden;
    const QStringList names = dir.entryList({info.fileName()}, filters, QDir::Name);
    list += names;
    // The answer covers this call's matches only; entries already in list don't count.
    return !names.isEmpty();
}

} // namespace zu

TZuFileVersionInfo::TZuFileVersionInfo(quint16 major, quint16 minor, quint16 release, quint16 build, Flags flags,
                                       QMap<QString, QString> strings)
    : m_major(major)
    , m_minor(minor)
    , m_release(release)
    , m_build(build)
    , m_flags(flags)
    , m_strings(std::move(strings))
{}

TZuFileVersionInfo TZuFileVersionInfo::ForThisProgram(const QString &fileDescription)
{
    QMap<QString, QString> strings{
        {QStringLiteral("CompanyName"), QStringLiteral("Velmora")},
        {QStringLiteral("ProductName"), QStringLiteral("Kronivo")},
        {QStringLiteral("FileVersion"), QStringLiteral(KRONIVO_FILE_VERSION_STRING)},
        {QStringLiteral("ProductVersion"), QStringLiteral(KRONIVO_VERSION_STRING)},
    };
    // An empty description leaves the key out of the table rather than storing an empty value.
    if (!fileDescription.isEmpty())
        strings.insert(QStringLiteral("FileDescription"), fileDescription);
    Flags flags;
#ifndef NDEBUG
    // Only builds without NDEBUG set the debug flag; every other flag stays false.
    flags.debug = true;
#endif
    return TZuFileVersionInfo(KRONIVO_VERSION_MAJOR, KRONIVO_VERSION_MINOR, KRONIVO_VERSION_PATCH, KRONIVO_VERSION_BUILD, flags,
                              strings);
}

QString TZuFileVersionInfo::GetFileVersion() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(m_major).arg(m_minor).arg(m_release).arg(m_build);
}
