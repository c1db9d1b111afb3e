#include "support/folderincludes.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>

namespace kronivo::test {

QStringList forbiddenIncludes(const QString &folder, const QString &files, const QRegularExpression &forbidden)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"),
                                            QRegularExpression::MultilineOption);
    QStringList found;
    const QString root = QDir(folder).absolutePath();
    QDirIterator matching(root, {files}, QDir::Files, QDirIterator::Subdirectories);
    while (matching.hasNext()) {
        QFile file(matching.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = include.globalMatch(text); match.hasNext();) {
            const QString included = match.next().captured(1);
            if (forbidden.match(included).hasMatch())
                found << file.fileName().mid(root.size() + 1) + QStringLiteral(": ") + included;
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
