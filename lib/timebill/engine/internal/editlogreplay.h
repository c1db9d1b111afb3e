#pragma once
// Re-applies an operator's logged changes to a rebuilt card. Times,
// WorkingFlag and IsOTAccept survive; the status and the totals are
// computed again by the day calculation that follows.

#include "timeobject/records/enginerecords.h"

class TVLMEditLogItem;

namespace kronivo::engine {

void applyEditLogItem(DayCard &card, const TVLMEditLogItem &item);

} // namespace kronivo::engine
