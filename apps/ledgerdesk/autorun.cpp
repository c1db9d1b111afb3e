#include "autorun.h"

#include "dataset/database.h"
#include "framework/initconfig.h"
#include "timebill/engine/engineclock.h"
#include "timebill/engine/timebillautobuild.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>

namespace ledgerdesk {

namespace {

QString statusName(int status)
{
    switch (status) {
    case 1: return QStringLiteral("present");
    case 2: return QStringLiteral("absent");
    case 3: return QStringLiteral("leave");
    case 4: return QStringLiteral("worked on a day off");
    case 5: return QStringLiteral("before start");
    case 6: return QStringLiteral("leave (hours)");
    case 7: return QStringLiteral("leave (morning)");
    case 8: return QStringLiteral("leave (afternoon)");
    case 9: return QStringLiteral("not yet");
    case 10: return QStringLiteral("field work");
    case 11: case 12: case 13: return QStringLiteral("field work (part)");
    case 255: return QStringLiteral("day off");
    default: return QStringLiteral("unknown");
    }
}

} // namespace

int runUnattended(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const TLedgerdeskCommandLine line = TLedgerdeskCommandLine::Parse(arguments);
    if (!line.isAutoRun) {
        err << "ledgerdesk: only the unattended build is available; run \"ledgerdesk -auto\" "
               "(\"-prv\" for the previous pay period)\n";
        return kExitUsage;
    }
    QString clockError;
    const auto fixed = kronivo::engine::fixedTimeFromEnvironment(&clockError);
    if (!clockError.isEmpty()) {
        err << "ledgerdesk: " << clockError << "\n";
        return kExitFailed;
    }
    const QString iniFile = QDir(kronivo::dataFolder()).filePath(kronivo::kDBIniFileName);
    if (!QFileInfo::exists(iniFile)) {
        err << "ledgerdesk: " << iniFile << " not found (set KRONIVO_HOME to the folder of DB.ini)\n";
        return kExitFailed;
    }
    const QString connString = TVLMInitConfig(iniFile).GetConnString();
    if (connString.isEmpty()) {
        err << "ledgerdesk: " << iniFile << " names no database ([General] connString)\n";
        return kExitFailed;
    }
    kronivo::Database db = kronivo::Database::open(connString);
    if (!db.isOpen()) {
        err << "ledgerdesk: " << db.errorString() << "\n";
        return kExitFailed;
    }
    TdmTimeBillMain engine(db);
    if (fixed)
        engine.SetNow(kronivo::engine::fromMs(*fixed));
    const auto today = zu::toQDateTime(kronivo::engine::fromMs(engine.Now()));
    out << "ledgerdesk: unattended build of the "
        << (line.period == TdmTimeBillAutoBuild::Which::Previous ? "previous" : "current") << " pay periods, today "
        << today.toString(QStringLiteral("yyyy-MM-dd HH:mm")) << ", database " << db.displayName() << "\n";
    QElapsedTimer timer;
    timer.start();
    TdmTimeBillAutoBuild build(engine, out);
    build.SetConnectionText(connString);
    TTimeBillBuildCounts counts;
    if (!build.Execute(line.period, &counts)) {
        out.flush();
        err << "ledgerdesk: the build stopped: " << build.ErrorString() << "\n";
        return kExitFailed;
    }
    out << "built " << counts.employees << " employee(s), " << counts.days << " day(s), " << counts.punchesPlaced
        << " punch(es) placed in " << timer.elapsed() << " ms on " << counts.threads << " thread(s)\n";
    for (const auto &[status, days] : counts.statuses)
        out << "  status " << status << " " << statusName(status) << ": " << days << " day(s)\n";
    out << "  hours worked: " << QString::number(counts.hoursWorked, 'f', 2)
        << ", overtime: " << QString::number(counts.hoursOT, 'f', 2) << "\n";
    return kExitOk;
}

} // namespace ledgerdesk
