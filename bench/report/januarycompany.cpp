/*
 * Sets up the report benchmarks' company. BuildJanuary punches January 2025 for the given
 * employees, then runs the time-bill engine's build of the current periods with the engine clock
 * at 31 January 20:00, collecting the engine's log in a string. Open makes the SQLite company in
 * the temporary home and lets the caller add its calendar. It then runs BuildJanuary, and only
 * after that points the report layer at the database, its clock and the layout folder.
 */
#include "januarycompany.h"

#include "benchcompany.h"

#include "framework/config/localconfig.h"
#include "report/reportclock.h"
#include "report/reportdatabase.h"
#include "timebill/engine/timebillautobuild.h"
#include "timebill/engine/timebillmain.h"
#include "ui/language/fontmanager.h"

#include <QtCore/QTextStream>

#include <cstdio>

namespace kronivo::bench {

bool BuildJanuary(Database &db, const QString &connection, int employees, QString *error)
{
    qint64 punches = 0;
    if (!addPunches(db, employees, zu::encodeDate(2025, 1, 1), zu::encodeDate(2025, 2, 1), true, &punches)) {
        *error = db.errorString();
        return false;
    }
    TdmTimeBillMain engine(db);
    engine.SetNow(zu::encodeDateTime(2025, 1, 31, 20, 0));
    QString log;
    QTextStream stream(&log);
    TdmTimeBillAutoBuild build(engine, stream);
    build.SetConnectionText(connection);
    // The build uses 4 threads unless KRONIVO_BENCH_THREADS gives another number.
    build.SetMaxThreads(envInt("KRONIVO_BENCH_THREADS", 4));
    if (!build.Execute(TdmTimeBillAutoBuild::Which::Current, nullptr)) {
        *error = build.ErrorString();
        return false;
    }
    return true;
}

bool JanuaryCompany::Open(const std::function<bool(Database &)> &addCalendar, const QDateTime &now)
{
    TdmFontManager::Instance().SetDefaultFont(StandardFont());
    // KRONIVO_HOME points at the temporary home before the database is opened or built.
    qputenv("KRONIVO_HOME", home.path().toUtf8());
    employees = envInt("KRONIVO_BENCH_EMPLOYEES", 2000);
    const QString connection = QStringLiteral("Provider=SQLite;Data Source=") + home.filePath(QStringLiteral("bench.sqlite"));
    db = Database::open(connection, Database::OpenMode::CreateIfMissing);
    // One message covers all three steps; it prints the database's error text even when
    // addCalendar is the step that failed.
    if (!db.isOpen() || !createCompany(db, employees) || !addCalendar(db)) {
        std::fprintf(stderr, "company: %s\n", qPrintable(db.errorString()));
        return false;
    }
    QString error;
    if (!BuildJanuary(db, connection, employees, &error)) {
        std::fprintf(stderr, "build: %s\n", qPrintable(error));
        return false;
    }
    // Set only once the build has succeeded, so the report layer never sees a half-built company.
    report::setReportDatabase(db);
    report::setReportNow(now);
    GetVLMLocalConfig().SetReportPath(QStringLiteral(KRONIVO_SOURCE_DIR "/lib/report/files"));
    return true;
}

} // namespace kronivo::bench
