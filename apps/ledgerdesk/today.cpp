/*
 * Today's date from the engine's clock: the fixed time from fixedTimeFromEnvironment when it
 * yields one, else systemNow.
 */
#include "ledgerdesk/today.h"

#include "timebill/engine/engineclock.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QDateTime>

namespace ledgerdesk {

QDate Today()
{
    using namespace kronivo::engine;
    const auto fixed = fixedTimeFromEnvironment(nullptr);
    return zu::toQDateTime(fromMs(fixed ? *fixed : systemNow())).date();
}

} // namespace ledgerdesk
