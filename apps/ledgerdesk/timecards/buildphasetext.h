#pragma once
// What the progress displays say while the engine builds a period.
#include "timebill/engine/timebillmain.h"

#include <QtCore/QString>

namespace ledgerdesk {

QString BuildPhaseText(TdmBasicTimeBillMain::BuildPhase phase);

} // namespace ledgerdesk
