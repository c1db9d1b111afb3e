/*
 * Registers the executable item classes and starts shell items. The file name and parameters have
 * environment variables expanded. Then a desktop entry contributes its Exec command and Path
 * folder, an executable file is started itself, and any other file is handed to xdg-open. The
 * process is started detached under the umask from kronivo::startedUmask. ExecuteAll runs list
 * items in order with pauses between them.
 */
#include "zu/program/zuexecutable.h"

#include "zu/files/zuownerfiles.h"
#include "zu/files/zureadfile.h"
#include "zu/objects/zuclassbuilder.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <sys/stat.h>

const ClassInfo &TZuExecutableItem::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TZuExecutableItem>(QStringLiteral("TZuExecutableItem"), TZuPersistent::staticClass()).build();
    return cls;
}

const ClassInfo &TZuShellExecuteItem::staticClass()
{
    // These published fields are what the inherited Assign copies between shell items, by name.
    static const ClassInfo cls = ClassBuilder<TZuShellExecuteItem>(QStringLiteral("TZuShellExecuteItem"),
                                                                   TZuExecutableItem::staticClass())
                                     .property("Parameters", &TZuShellExecuteItem::Parameters)
                                     .property("FileName", &TZuShellExecuteItem::FileName)
                                     .property("Verb", &TZuShellExecuteItem::Verb)
                                     .property("ShowCmd", &TZuShellExecuteItem::ShowCmd)
                                     .build();
    return cls;
}

const ClassInfo &TZuExecutableItemList::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TZuExecutableItemList>(QStringLiteral("TZuExecutableItemList"),
                                                                     TZuBasicList::staticClass())
                                     .property("Delay", &TZuExecutableItemList::Delay)
                                     .build();
    return cls;
}

void TZuExecutableItemList::ExecuteAll()
{
    // A null item is skipped but still counts as a position for pausing.
    for (int i = 0; i < GetCount(); ++i) {
        if (TZuExecutableItem *item = GetExecutable(i))
            item->Run();
        // Three items with Delay 500 give two pauses, one after the first item and one after the
        // second. A Delay of 0 or below gives none.
        if (i < GetCount() - 1 && Delay > 0)
            Pause(Delay);
    }
}

namespace zu {

QString expandEnvironment(const QString &text)
{
    // Group 1 captures the braced form and group 2 the bare one. "${HOME}bin" reads HOME, but
    // "$HOMEbin" reads a variable named HOMEbin. A "$" not followed by a letter or underscore
    // stays as it is.
    static const QRegularExpression variable(QStringLiteral("\\$(?:\\{([A-Za-z_][A-Za-z0-9_]*)\\}|([A-Za-z_][A-Za-z0-9_]*))"));
    QString result;
    qsizetype last = 0;
    for (auto it = variable.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Copies the text between the previous match and this one unchanged; the tail after the
        // last match is added on return.
        result += text.mid(last, match.capturedStart() - last);
        const QString name = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
        result += qEnvironmentVariable(name.toLocal8Bit().constData());
        last = match.capturedEnd();
    }
    return result + text.mid(last);
}

DesktopEntryCommand readDesktopEntry(const QString &fileName)
{
    DesktopEntryCommand command;
    // A shortcut is a few lines: only a regular file of reasonable length
    // is read as one (a pipe in the folder would hold the runner for good).
    constexpr qint64 kMaxDesktopEntryBytes = 1024 * 1024;
    const kronivo::FileReadResult file = kronivo::readRegularFile(fileName, kMaxDesktopEntryBytes);
    if (!file.ok()) {
        command.error = file.error;
        return command;
    }
    bool inEntry = false;
    QString exec;
    QString type;
    for (const QByteArray &raw : file.bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[')) {
            // Only keys inside the [Desktop Entry] group count. Any other group header stops
            // reading until that group appears again. A repeated key keeps its last value.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Exec"))
            exec = value;
        else if (key == QLatin1String("Path"))
            command.workingFolder = value;
        else if (key == QLatin1String("Type"))
            type = value;
    }
    // A missing Type counts as an application. Type=Link gives an empty program with no error, so
    // Execute reports that the file starts no program.
    if (exec.isEmpty() || (!type.isEmpty() && type != QLatin1String("Application")))
        return command;
    QStringList arguments;
    for (QString argument : QProcess::splitCommand(exec)) {
        // Field codes are cut out of each argument. "--file=%f" becomes "--file=", while an
        // argument that was only "%U" becomes empty and is dropped.
        static const QRegularExpression fieldCode(QStringLiteral("%[fFuUdDnNickvm]"));
        argument.remove(fieldCode);
        argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
        if (!argument.isEmpty())
            arguments << argument;
    }
    if (arguments.isEmpty())
        return command;
    command.program = arguments.takeFirst();
    command.arguments = arguments;
    return command;
}

} // namespace zu

bool TZuShellExecuteItem::Execute()
{
    m_error.clear();
    const QString file = zu::expandEnvironment(FileName);
    const QFileInfo info(file);
    QStringList arguments = QProcess::splitCommand(zu::expandEnvironment(Parameters));
    QString program;
    QString folder;
    if (!info.exists()) {
        m_error = QStringLiteral("%1 does not exist").arg(file);
        return false;
    }
    if (info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0) {
        const zu::DesktopEntryCommand command = zu::readDesktopEntry(file);
        if (command.program.isEmpty()) {
            m_error = command.error.isEmpty() ? QStringLiteral("%1 starts no program").arg(file) : command.error;
            return false;
        }
        program = command.program;
        // The entry's own arguments come first, and the item's Parameters follow them.
        arguments = command.arguments + arguments;
        folder = command.workingFolder;
    } else if (info.isFile() && info.isExecutable()) {
        // Started by its absolute path with the item's Parameters; the folder stays empty, so no
        // working folder is set.
        program = info.absoluteFilePath();
    } else {
        // Anything else opens in the desktop's application for it.
        program = QStringLiteral("xdg-open");
        // xdg-open receives only the file, so Parameters are not passed on.
        arguments = QStringList{info.absoluteFilePath()};
    }
    // What is started works for the user as they started this program: with
    // their own umask, not the owner-only one the suite's files are made with.
    const mode_t ours = ::umask(kronivo::startedUmask());
    const bool started = QProcess::startDetached(program, arguments, folder);
    ::umask(ours);
    if (!started) {
        m_error = QStringLiteral("%1 could not be started").arg(file);
        return false;
    }
    return true;
}
