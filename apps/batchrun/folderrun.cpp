#include "folderrun.h"

#include "dmexecutefolder.h"

#include "zu/program/zuappparams.h"

#include <QtCore/QFileInfo>

namespace batchrun {

int RunFolder(const QStringList &arguments, QTextStream &out, QTextStream &err,
              const std::function<void(qint32 milliseconds)> &pause)
{
    TdmExecuteFolder runner;
    TZuAppParams params;
    params.LoadFromArguments(arguments);
    const TZuAppParam *folder = params.FindParam(QStringLiteral("/Folder"));
    if (!folder || folder->Value.isEmpty()) {
        err << "batchrun: /Folder parameter must be specified\n";
        err.flush();
        return 2;
    }
    // A mistyped switch is said at once, not answered by a quiet run of nothing.
    if (!QFileInfo(folder->Value).isDir()) {
        err << "batchrun: the folder " << folder->Value << " does not exist\n";
        err.flush();
        return 2;
    }
    if (const TZuAppParam *delay = params.FindParam(QStringLiteral("/Delay"))) {
        // A delay that is no whole number keeps the default pause: the
        // folder's programs still start, and the note says why they wait.
        bool ok = false;
        const int value = delay->Value.toInt(&ok);
        if (ok)
            runner.SetDelay(value);
        else
            err << "batchrun: /Delay \"" << delay->Value << "\" is not a whole number of milliseconds; waiting "
                << TdmExecuteFolder::kDefaultDelayMs << " ms between starts\n";
    }
    runner.SetFolder(folder->Value);
    out << QStringLiteral("Retrieving shortcuts from %1...").arg(runner.Folder) << '\n';
    runner.CollectShortcuts();
    for (int i = 0; i < runner.Items().GetCount(); ++i)
        out << QStringLiteral("(%1) %2").arg(QString::number(i),
                                             static_cast<TZuShellExecuteItem *>(runner.Items().GetExecutable(i))->FileName)
            << '\n';
    out << QStringLiteral("%1 shortcut(s) found").arg(runner.Items().GetCount()) << '\n';
    out.flush();
    runner.Items().Pause = pause;
    // The folder is read again: what was added since the listing starts too.
    runner.Execute();
    int status = 0;
    for (int i = 0; i < runner.Items().GetCount(); ++i) {
        const auto *item = static_cast<TZuShellExecuteItem *>(runner.Items().GetExecutable(i));
        if (!item->ErrorText().isEmpty()) {
            err << "batchrun: " << item->ErrorText() << '\n';
            status = 1;
        }
    }
    err.flush();
    pause(kFinalPauseMs);
    return status;
}

} // namespace batchrun
