/*
 * Scans a folder for .so files in name order, hidden and system files included, and builds one
 * plug-in peer per file with the controller as its QObject owner.
 */
#include "doorpost/outputs/gatelogloadplugins.h"

#include "doorpost/gatelogglobalinfo.h"
#include "doorpost/outputs/gatelogplugin.h"
#include "doorpost/punchroad/controller/timeiocontroller.h"

#include "framework/config/initconfig.h"

#include <QtCore/QDir>

QString TdmGatelogLoadPlugins::PlugInFolder()
{
    return QDir(kronivo::dataFolder()).filePath(QStringLiteral("plugins"));
}

int TdmGatelogLoadPlugins::LoadPlugins(TVLMTimeIOController *controller, const QString &folder)
{
    if (!controller)
        return 0;
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.so")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    int loaded = 0;
    for (const QString &file : files) {
        auto *peer = new TVLMTimeIOPlugInV1Peer(controller);
        TkviPlugInLoadingResult result;
        // A peer that fails to load is deleted at once, so the controller keeps no child for it.
        if (!peer->Load(dir.filePath(file), result)) {
            delete peer;
            continue;
        }
        controller->AddPlugInPeer(peer);
        // Without a global info object the name is not recorded, but the peer is still counted.
        if (TdmGatelogGlobalInfo *info = dmGatelogGlobalInfo())
            info->GetPlugInNames().append(peer->GetFileName());
        ++loaded;
    }
    return loaded;
}
