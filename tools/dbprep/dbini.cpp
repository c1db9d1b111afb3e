#include "dbprep/dbini.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace kronivo::dbprep {

namespace {

bool isSectionHeader(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(u'[') && t.endsWith(u']');
}

bool isSection(const QString &line, const QString &section)
{
    return isSectionHeader(line) && line.trimmed().mid(1, line.trimmed().size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
}

// The line's key when it is a key=value line.
QString keyOf(const QString &line)
{
    if (line.trimmed().startsWith(u';') || !line.contains(u'='))
        return {};
    return line.section(u'=', 0, 0).trimmed();
}

// Range [begin, end) of the section's lines after its header; begin < 0 when absent.
std::pair<int, int> sectionRange(const QStringList &lines, const QString &section)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (!isSection(lines[i], section))
            continue;
        int end = i + 1;
        while (end < lines.size() && !isSectionHeader(lines[end]))
            ++end;
        return {i + 1, end};
    }
    return {-1, -1};
}

void setValue(QStringList &lines, const QString &section, const QString &key, const QString &value, bool onlyIfPresent = false)
{
    const QString entry = key + u'=' + value;
    auto [begin, end] = sectionRange(lines, section);
    if (begin < 0) {
        if (onlyIfPresent)
            return;
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << u'[' + section + u']' << entry;
        return;
    }
    for (int i = begin; i < end; ++i) {
        if (keyOf(lines[i]).compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = entry;
            return;
        }
    }
    if (onlyIfPresent)
        return;
    int at = end;
    while (at > begin && lines[at - 1].trimmed().isEmpty())
        --at;
    lines.insert(at, entry);
}

QString value(const QStringList &lines, const QString &section, const QString &key)
{
    auto [begin, end] = sectionRange(lines, section);
    for (int i = begin; i >= 0 && i < end; ++i) {
        if (keyOf(lines[i]).compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QString v = lines[i].section(u'=', 1).trimmed();
        if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        return v;
    }
    return {};
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

bool writeDbIniConnection(const QString &folder, const QString &connString, const QString &tempKey, QString *error)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(kDbIniName));
    QStringList lines = readLines(path);
    setValue(lines, QStringLiteral("General"), QStringLiteral("connString"), connString);
    // The string is written plain: a stale "enciphered" flag would garble it.
    setValue(lines, QStringLiteral("General"), QStringLiteral("connStringEncrypted"), QStringLiteral("0"), true);
    if (!tempKey.isEmpty())
        setValue(lines, QStringLiteral("Temp"), tempKey, connString);

    // A temporary file is created readable by its owner only; renaming it
    // over the old file replaces DB.ini in one step.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open()) {
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = (lines.join(u'\n') + u'\n').toUtf8();
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        *error = QStringLiteral("Cannot replace %1").arg(path);
        return false;
    }
    file.setAutoRemove(false);
    return true;
}

QString readDbIniConnection(const QString &folder, QString *error)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(kDbIniName));
    if (!QFile::exists(path)) {
        *error = QStringLiteral("%1 does not exist").arg(path);
        return {};
    }
    const QStringList lines = readLines(path);
    if (value(lines, QStringLiteral("General"), QStringLiteral("connStringEncrypted")).toInt() != 0) {
        *error = QStringLiteral("The connection string in %1 is enciphered; give it with --connection instead").arg(path);
        return {};
    }
    const QString connection = value(lines, QStringLiteral("General"), QStringLiteral("connString"));
    if (connection.isEmpty())
        *error = QStringLiteral("%1 holds no connection string ([General] connString)").arg(path);
    return connection;
}

} // namespace kronivo::dbprep
