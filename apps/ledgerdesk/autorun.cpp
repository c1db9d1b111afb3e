#include "autorun.h"

#include "dataset/database.h"
#include "framework/initconfig.h"
#include "timebill/engine/engineclock.h"
#include "commandline.h"
#include "timebill/specworkflags.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>

namespace ledgerdesk {

namespace {

// The registry's caption; codes outside it (a day off, an unknown leave)
// have none.
QString statusCaption(int status)
{
    const TVLMSpecWorkFlag *entry = GetSpecWorkFlags().FindByCode(status);
    return entry ? QStringLiteral(" ") + entry->GetCaption() : QString();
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
    // A relative database file is found beside DB.ini, from whatever folder the build runs.
    QString iniError;
    const QString connString = TVLMInitConfig(iniFile).GetConnStringToOpen(&iniError);
    if (connString.isEmpty()) {
        err << "ledgerdesk: " << iniError << "\n";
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
    const bool built = build.Execute(line.period, &counts);
    out.flush();
    for (const QString &warning : build.Warnings())
        err << "ledgerdesk: warning: " << warning << "\n";
    if (!built) {
        err << "ledgerdesk: " << (build.Refused() ? "nothing built: " : "the build stopped: ") << build.ErrorString() << "\n";
        return kExitFailed;
    }
    out << "built " << counts.employees << " employee(s), " << counts.days << " day(s), " << counts.punchesPlaced
        << " punch(es) placed in " << timer.elapsed() << " ms on " << counts.threads << " thread(s)\n";
    for (const auto &[status, days] : counts.statuses)
        out << "  status " << status << statusCaption(status) << ": " << days << " day(s)\n";
    out << "  hours worked: " << QString::number(counts.hoursWorked, 'f', 2)
        << ", overtime: " << QString::number(counts.hoursOT, 'f', 2) << "\n";
    return kExitOk;
}

} // namespace ledgerdesk
