#pragma once
// The day the time card manager's windows open on: the engine's clock
// (KRONIVO_TODAY when set, else the system's), so that the year boxes, the
// holiday calendar, period generation and the reset dialog agree with the
// day the engine builds for.
#include <QtCore/QDate>

namespace ledgerdesk {

QDate Today();

} // namespace ledgerdesk
