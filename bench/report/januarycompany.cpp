#include "januarycompany.h"

#include "benchcompany.h"

#include "timebill/engine/timebillautobuild.h"
#include "timebill/engine/timebillmain.h"

#include <QtCore/QTextStream>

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
    build.SetMaxThreads(envInt("KRONIVO_BENCH_THREADS", 4));
    if (!build.Execute(TdmTimeBillAutoBuild::Which::Current, nullptr)) {
        *error = build.ErrorString();
        return false;
    }
    return true;
}

} // namespace kronivo::bench
