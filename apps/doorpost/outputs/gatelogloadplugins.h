#pragma once
// TdmGatelogLoadPlugins: loads every plug-in library of the "plugins"
// folder (of the data folder, KRONIVO_HOME) in name order, adds each one
// that loads to the controller's plug-in peers and its file name to the
// list the configuration dialog shows. A file that cannot be trusted, or
// that offers no plug-in interface, is refused before anything of it runs,
// with a line in the log (see trustedlibrary.h); one that does not load is
// skipped.

#include <QtCore/QStringList>

class TVLMTimeIOController;

class TdmGatelogLoadPlugins {
public:
    // The folder searched: <data folder>/plugins.
    static QString PlugInFolder();
    // The peers are children of the controller. Answers how many loaded.
    static int LoadPlugins(TVLMTimeIOController *controller, const QString &folder = PlugInFolder());
};
