#include "autorun.h"

#include "commandline.h"

#include "dataset/connection/dbconns.h"
#include "framework/config/initconfig.h"
#include "timebill/engine/engineclock.h"
#include "timebill/status/specworkflags.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>

namespace ledgerdesk {

namespace {

// The registry's caption. The codes the engine gives outside the registry
// have no caption on screen, but a count without a name tells the reader of
// the build's summary nothing, so they are named here.
QString statusCaption(kronivo::DayStatus status)
{
    if (const TVLMSpecWorkFlag *entry = GetSpecWorkFlags().FindByCode(kronivo::codeOf(status)))
        return QStringLiteral(" ") + entry->GetCaption();
    const char *name = nullptr;
    switch (status) {
    case kronivo::DayStatus::DayOff: name = QT_TRANSLATE_NOOP("ledgerdesk", "วันหยุดที่ไม่มีการลงเวลา"); break;
    case kronivo::DayStatus::Unclassified: name = QT_TRANSLATE_NOOP("ledgerdesk", "ยังไม่ระบุสถานะ"); break;
    case kronivo::DayStatus::Unknown: name = QT_TRANSLATE_NOOP("ledgerdesk", "การลาที่ไม่รู้จักประเภท"); break;
    default: return QString();
    }
    return QStringLiteral(" ") + QCoreApplication::translate("ledgerdesk", name);
}

// Why the build stopped, in one line. The client library's text of a
// server that went away runs over several lines (its first says what
// happened, the rest that it was unexpected), and the driver's after it.
QString failureLine(const QString &error, const kronivo::Database &db)
{
    if (db.dialect() == kronivo::SqlDialect::PostgreSQL && db.connectionBroken())
        return QStringLiteral("the connection to the database server was lost: ")
               + error.section(u'\n', 0, 0, QString::SectionSkipEmpty).simplified();
    return error.simplified();
}

} // namespace

int checkClock(QTextStream &err)
{
    QString clockError;
    kronivo::engine::fixedTimeFromEnvironment(&clockError);
    if (clockError.isEmpty())
        return kExitOk;
    err << "ledgerdesk: " << clockError << "\n";
    return kExitFailed;
}

int checkUnattended(TVLMInitConfig &config, QTextStream &err)
{
    if (checkClock(err) != kExitOk)
        return kExitFailed;
    const QString iniFile = config.FileName();
    if (!QFileInfo::exists(iniFile)) {
        err << "ledgerdesk: " << iniFile << " not found (set KRONIVO_HOME to the folder of DB.ini)\n";
        return kExitFailed;
    }
    // Checked before the connection module sees DB.ini: a build run by the
    // scheduler must never write the default connection into it.
    QString iniError;
    if (config.GetConnStringToOpen(&iniError).isEmpty()) {
        err << "ledgerdesk: " << iniError << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

int runUnattended(const QStringList &arguments, TDMDBConns &connections, QTextStream &out, QTextStream &err)
{
    const LedgerdeskCommandLine line = LedgerdeskCommandLine::Parse(arguments);
    const auto fixed = kronivo::engine::fixedTimeFromEnvironment(nullptr);
    kronivo::Database &db = connections.connMain();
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
    build.SetConnectionText(connections.ConnectionString());
    TimeBillBuildCounts counts;
    const bool built = build.Execute(line.period, &counts);
    out.flush();
    for (const QString &warning : build.Warnings())
        err << "ledgerdesk: warning: " << warning << "\n";
    if (!built) {
        err << "ledgerdesk: " << (build.Refused() ? "nothing built: " : "the build stopped: ")
            << failureLine(build.ErrorString(), db) << "\n";
        return kExitFailed;
    }
    out << "built " << counts.employees << " employee(s), " << counts.days << " day(s), " << counts.punchesPlaced
        << " punch(es) placed in " << timer.elapsed() << " ms on " << counts.threads << " thread(s)\n";
    for (const auto &[status, days] : counts.statuses)
        out << "  status " << kronivo::codeOf(status) << statusCaption(status) << ": " << days << " day(s)\n";
    out << "  hours worked: " << QString::number(counts.hoursWorked, 'f', 2)
        << ", overtime: " << QString::number(counts.hoursOT, 'f', 2) << "\n";
    return kExitOk;
}

} // namespace ledgerdesk
