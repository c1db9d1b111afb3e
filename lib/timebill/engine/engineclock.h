#pragma once
// The engine's clock. KRONIVO_TODAY ("yyyy-MM-dd" or "yyyy-MM-dd HH:mm")
// fixes it for tests and demonstrations; otherwise it is the system clock.

#include "timeobject/records/enginerecords.h"

namespace kronivo::engine {

inline constexpr const char *kTodayVariable = "KRONIVO_TODAY";

// nullopt when the variable is unset; an unreadable value is an error.
std::optional<Ms> fixedTimeFromEnvironment(QString *error);
Ms systemNow();

} // namespace kronivo::engine
