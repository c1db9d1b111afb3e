#pragma once
// The command line of ledgerdesk: "/auto" or "-auto" starts the unattended
// build; "-c"/"/c" and "-prv"/"/prv" choose the period, the last one given
// winning. Words are compared whole, after lower-casing.

#include "timebill/engine/timebillautobuild.h"

#include <QtCore/QStringList>

struct LedgerdeskCommandLine {
    bool isAutoRun = false;
    TdmTimeBillAutoBuild::Which period = TdmTimeBillAutoBuild::Which::Current;
    static LedgerdeskCommandLine Parse(const QStringList &arguments);
};
