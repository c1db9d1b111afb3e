/*
 * Lists where a shipped data folder may lie, the program folder itself before the installed data
 * path reached from it, and picks the first existing folder.
 */
#include "framework/config/shippeddata.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace kronivo {

QStringList shippedDataCandidates(const QString &name, const QString &programFolder)
{
    // An empty argument means the running program's folder.
    const QDir program(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder);
    return {QDir::cleanPath(program.filePath(name)),
            QDir::cleanPath(program.filePath(QStringLiteral(KRONIVO_DATA_FROM_PROGRAMS "/") + name))};
}

QString findShippedData(const QString &name, const QString &programFolder)
{
    for (const QString &candidate : shippedDataCandidates(name, programFolder)) {
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    return {};
}

} // namespace kronivo
