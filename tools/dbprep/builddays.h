#pragma once
// The days to run the unattended build on ("today") so that every pay period
// holding punches gets built: the build takes the period of each type that
// holds today, so the last day of each such period, taken in order, builds
// them all, each last on a day when all of it lies in the past. The period
// the punches stop in is taken on the day of the last punch instead.

#include "dataset/connection/database.h"

#include <QtCore/QDate>
#include <QtCore/QList>

namespace kronivo::dbprep {

// Those days, ascending, each once (none without punches in a pay period);
// false with *error set when the database refused.
bool punchedPeriodEnds(Database &db, QList<QDate> *days, QString *error);

} // namespace kronivo::dbprep
