#include "support/folderincludes.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace kronivo::test {

namespace {

// The name the build gives the header an include reaches from a file in
// `beside`: a quoted include found beside the file by that file's path below
// `names`, any other by its path as written, cleaned.
QString reachedHeader(const QDir &beside, const QString &written, bool quoted, const QDir &names)
{
    const QString besideFile = QDir::cleanPath(beside.filePath(written));
    if (quoted && QFileInfo(besideFile).isFile())
        return names.relativeFilePath(besideFile);
    return QDir::cleanPath(written);
}

// A name that climbs out of the folder headers are named from, or an
// absolute one: nothing the rules name.
bool outsideTheNames(const QString &name)
{
    return QDir::isAbsolutePath(name) || name == QLatin1String("..") || name.startsWith(QLatin1String("../"));
}

} // namespace

QStringList forbiddenIncludes(const QString &folder, const QString &files, const QRegularExpression &forbidden,
                              const QString &namesFrom)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"),
                                            QRegularExpression::MultilineOption);
    QStringList found;
    const QString root = QDir(folder).absolutePath();
    const QDir names(QDir::cleanPath(QDir(namesFrom).absolutePath()));
    QDirIterator matching(root, {files}, QDir::Files, QDirIterator::Subdirectories);
    while (matching.hasNext()) {
        QFile file(matching.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QDir beside = QFileInfo(file.fileName()).absoluteDir();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = include.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch next = match.next();
            const QString written = next.captured(2);
            const QString reached = reachedHeader(beside, written, next.captured(1) == u'"', names);
            QString breach;
            if (outsideTheNames(reached))
                breach = QStringLiteral(" (outside %1)").arg(names.dirName());
            else if (forbidden.match(reached).hasMatch())
                breach = reached == written ? QString() : QStringLiteral(" (%1)").arg(reached);
            else
                continue;
            found << file.fileName().mid(root.size() + 1) + QStringLiteral(": ") + written + breach;
        }
    }
    return found;
}

QStringList sourcesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files);
}

QStringList foldersWithSources(const QString &root)
{
    QStringList found;
    const QDir top(root);
    QDirIterator folders(top.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (folders.hasNext()) {
        const QString folder = folders.next();
        if (!sourcesIn(folder).isEmpty())
            found << top.relativeFilePath(folder);
    }
    return found;
}

} // namespace kronivo::test
