/*
 * Reads and corrects the punches of one device code over a time range. LoadPunchRows turns the
 * query's seven columns into PunchRow values and keeps NULL flags as null QVariants. SavePunchRows
 * walks the original and edited lists in step and writes each changed row through
 * SavePunchCorrection, guarded by the values as read. It also collects one edit-log item per
 * changed column, then appends the log and commits inside the same SaveTransaction. Every refusal
 * or error returns before the commit.
 */
#include "ledgerdesk/timecards/punchrows.h"
#include "ledgerdesk/timecards/timecardrules.h"

#include "dataset/rows/databaseerror.h"
#include "dataset/schema/sqlvalue.h"
#include "dataset/writes/savetransaction.h"
#include "timeobject/stores/editlogstore.h"
#include "timeobject/stores/timelogstore.h"
#include "zu/objects/zufail.h"

#include <QtSql/QSqlQuery>

using namespace kronivo;
using namespace kronivo::engine;

namespace ledgerdesk {

namespace {

QVariant timeValue(Database &db, Ms time)
{
    // Times are bound in the form toSqlValue gives for the connection's dialect, so the range
    // compares against WorkTime in the stored form.
    return toSqlValue(fromMs(time), ColumnType::DateTime, db.dialect());
}

PunchCorrection correctionOf(const PunchRow &row)
{
    // Only the key, time, in/out flag and the two flags take part in a correction; the device code
    // and source do not.
    return {row.pk, fromMs(row.workTime), row.inOutFlag, row.cancelled, row.processed};
}
} // namespace

bool LoadPunchRows(Database &db, const QString &deviceCode, Ms from, Ms to, std::vector<PunchRow> &rows, QString *error)
{
    rows.clear();
    QSqlQuery q = db.query(PunchGridRowsQuery(), {deviceCode, timeValue(db, from), timeValue(db, to)});
    if (!q.isActive())
        return zu::fail(error, db.errorString());
    while (q.next()) {
        PunchRow row;
        row.pk = q.value(0).toInt();
        row.deviceCode = q.value(1).toString();
        const QVariant time = fromSqlValue(q.value(2), ColumnType::DateTime);
        // A NULL WorkTime becomes kNoTime rather than 0.
        row.workTime = time.isNull() ? kNoTime : toMs(time.toDouble());
        row.inOutFlag = q.value(3).isNull() ? QVariant() : QVariant(q.value(3).toInt());
        row.source = q.value(4).toString();
        row.cancelled = q.value(5).isNull() ? QVariant() : QVariant(q.value(5).toInt());
        row.processed = q.value(6).isNull() ? QVariant() : QVariant(q.value(6).toInt());
        rows.push_back(row);
    }
    return true;
}

bool SavePunchRows(Database &db, const std::vector<PunchRow> &original, const std::vector<PunchRow> &edited, int empId,
                   const std::function<Ms(Ms)> &workDateOf, int userId, Ms now, QString *error, std::optional<PunchRow> *refused)
{
    // Cleared first, so the caller never sees a refused punch left over from an earlier call.
    if (refused)
        refused->reset();
    // Rows are paired by index, so lists of different lengths cannot be matched.
    if (original.size() != edited.size())
        return zu::fail(error, QStringLiteral("The punches changed while they were edited"));
    TVLMEditLogList log;
    const auto logChange = [&](const PunchRow &row, const char *column, const QVariant &oldValue, const QVariant &newValue) {
        TVLMEditLogItem &item = log.Add();
        item.EmpID = empId;
        // The log is dated by the work day workDateOf gives the edited time, so a punch moved into
        // another day is logged on its new day.
        item.LogicalDate = fromMs(workDateOf(row.workTime));
        item.EditAction = TVLMEditLogItem::eaEdit;
        item.SetFieldname(punchLogFieldName(QString::fromLatin1(column)));
        item.Oldvalue = oldValue;
        item.Newvalue = newValue;
        item.EditTime = fromMs(now);
        item.UserID = userId;
    };
    const auto timeText = [](Ms time) { return editLogValueText(fromMs(time), true); };
    try {
        // A save of our own, so that the edit log's append joins it.
        SaveTransaction tx(db.sql());
        for (size_t i = 0; i < edited.size(); ++i) {
            const PunchRow &before = original[i];
            const PunchRow &after = edited[i];
            // Unchanged rows are neither written nor logged.
            if (before == after)
                continue;
            // A different key at the same index means the two lists no longer line up.
            if (before.pk != after.pk)
                return zu::fail(error, QStringLiteral("The punches changed while they were edited"));
            switch (SavePunchCorrection(db, correctionOf(before), correctionOf(after), error)) {
            case RowStore::AsRead::Written: break;
            case RowStore::AsRead::ChangedMeanwhile:
                // refused receives the punch as it was read before the edit.
                if (refused)
                    *refused = before;
                return zu::fail(error, QStringLiteral("%1 %2 changed meanwhile").arg(kTimeLogTable).arg(before.pk));
            // The caller gets whatever SavePunchCorrection left in error.
            case RowStore::AsRead::Failed: return false;
            }
            if (before.workTime != after.workTime)
                logChange(after, "WorkTime", timeText(before.workTime), timeText(after.workTime));
            if (before.inOutFlag != after.inOutFlag)
                logChange(after, "InOutFlag", before.inOutFlag, after.inOutFlag);
            // Flags compare by whether they are set. For example, NULL before and 0 after are both
            // unset, so the row is still written (the variants differ) but nothing is logged;
            // logged values are 0 or 1.
            if (flagSet(before.cancelled) != flagSet(after.cancelled))
                logChange(after, "Cancelled", flagSet(before.cancelled) ? 1 : 0, flagSet(after.cancelled) ? 1 : 0);
            if (flagSet(before.processed) != flagSet(after.processed))
                logChange(after, "Processed", flagSet(before.processed) ? 1 : 0, flagSet(after.processed) ? 1 : 0);
        }
        QString logError;
        // The log is appended only when some column changed, and its own error text is the one
        // returned.
        if (log.Count() > 0 && !AppendEditLog(db, log, &logError))
            return zu::fail(error, logError);
        tx.commit();
    } catch (const EDatabaseError &e) {
        // A database error thrown inside the transaction becomes a false return carrying its
        // message, with no commit reached.
        return zu::fail(error, e.message());
    }
    return true;
}

} // namespace ledgerdesk
