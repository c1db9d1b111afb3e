#pragma once
// The report benchmarks' company: bench/timebill's company (its employees,
// shift and January pay period) with January punched and built by the
// time-bill engine, so the reports read real time cards and summaries.

#include "dataset/connection/database.h"

#include <QtCore/QDateTime>
#include <QtCore/QTemporaryDir>

#include <functional>

namespace kronivo::bench {

// On the company (createCompany): January's punches, then the engine's build of the current pay periods
// (KRONIVO_BENCH_THREADS threads, 4 by default). False with the reason.
bool BuildJanuary(Database &db, const QString &connection, int employees, QString *error);

// A report benchmark's set-up, made after its QApplication: the company
// (KRONIVO_BENCH_EMPLOYEES employees, 2,000 by default) in a SQLite file of
// a temporary home (KRONIVO_HOME), the calendar addCalendar writes, January
// built, and the report layer on it: the standard font, the clock at now,
// the layouts of the source tree. Open prints what failed.
class JanuaryCompany {
public:
    bool Open(const std::function<bool(Database &)> &addCalendar, const QDateTime &now);

    QTemporaryDir home; // first: removed after the database is closed
    int employees = 0;
    Database db;
};

} // namespace kronivo::bench
