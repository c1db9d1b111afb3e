/*
 * Registers the first instance constructed as the one dmGatelogGlobalInfo() answers; a later
 * instance stays unregistered.
 */
#include "gatelogglobalinfo.h"

namespace {
TdmGatelogGlobalInfo *g_instance = nullptr;
}

TdmGatelogGlobalInfo::TdmGatelogGlobalInfo()
{
    if (!g_instance)
        g_instance = this;
}

TdmGatelogGlobalInfo::~TdmGatelogGlobalInfo()
{
    // Only the registered instance clears the pointer.
    if (g_instance == this)
        g_instance = nullptr;
}

TdmGatelogGlobalInfo *dmGatelogGlobalInfo()
{
    return g_instance;
}
