#pragma once
// TdmGatelogGlobalInfo: what the terminal knows for the whole run and shows
// in its configuration dialog: the file names of the plug-ins it loaded.
// One instance exists while the terminal runs (dmGatelogGlobalInfo()).

#include <QtCore/QStringList>

class TdmGatelogGlobalInfo {
public:
    TdmGatelogGlobalInfo();
    ~TdmGatelogGlobalInfo();
    TdmGatelogGlobalInfo(const TdmGatelogGlobalInfo &) = delete;
    TdmGatelogGlobalInfo &operator=(const TdmGatelogGlobalInfo &) = delete;

    QStringList &GetPlugInNames() { return m_plugInNames; }

private:
    QStringList m_plugInNames;
};

// The running instance; null when there is none.
TdmGatelogGlobalInfo *dmGatelogGlobalInfo();
