#include "timeobject/stores/timelogstore.h"

#include "timeobject/stores/rowstore.h"
#include "zu/objects/zufail.h"

namespace kronivo {

namespace {
const QString &kPunchTable = kTimeLogTable;

using zu::fail;

int countOf(Database &db, const QString &statement, const QVariantList &values = {})
{
    QSqlQuery query = db.query(statement, values);
    return query.next() ? query.value(0).toInt() : -1;
}
} // namespace

QString DayPunchReportPunchesQuery()
{
    return QStringLiteral("SELECT HG.PK_EMPTIMELOGID, HG.WorkTime, HG.InOutFlag, HG.Processed, HG.Cancelled, "
                          "HG.SOURCEID, HG.EMPDeviceCode, HM.EMPCode, HM.FirstNameTH AS FName, HM.LastNameTH AS LName, "
                          "HM.FirstNameEN, HM.LastNameEN, HM.ShiftID, HM.DomainID, HS.SHIFTNAME "
                          "FROM HR_EMP HM INNER JOIN HR_EMPTIMELOG HG ON HM.DeviceCode = HG.EMPDeviceCode "
                          "LEFT OUTER JOIN HR_EMPSHIFT HS ON HS.PK_EMPSHIFTID = HM.ShiftID "
                          "WHERE (1=1) ORDER BY HM.ShiftID, HM.EMPCode, HG.WorkTime");
}

bool LoadTimeLogs(Database &db, const QString &deviceCode, TDateTime from, TDateTime to, TVLMTimeLogRecords &records,
                  QString *error)
{
    records.Clear();
    RowStore store(db);
    MemoryRows rows;
    if (!store.select(kPunchTable, QStringLiteral("EMPDeviceCode = ? and WorkTime >= ? and WorkTime < ?"),
                      {deviceCode, store.bindDate(from), store.bindDate(to)},
                      QStringLiteral("EMPDeviceCode, WorkTime, PK_EMPTIMELOGID"), rows))
        return fail(error, store.errorString());
    for (const MemoryRow &row : rows)
        records.AddNew().LoadFromDataset(row);
    return true;
}

bool InsertTimeLog(Database &db, TVLMTimeLogRecord &record, QString *error)
{
    const RowStore store(db);
    const QVariant inOut = record.GetInOutFlag();
    QSqlQuery q = db.query(InsertPunchStatement(),
                           {record.GetSourceID(), record.GetEmpDeviceCode(), record.GetSource(), record.GetCancelled() ? 1 : 0,
                            store.bindDate(record.GetWorkTime()), record.GetProcessed() ? 1 : 0, inOut, record.GetStoredFlag()});
    if (!q.isActive() || !q.next())
        return fail(error, db.errorString());
    const int key = q.value(0).toInt();
    QString failure;
    if (!stepToEnd(q, &failure))
        return fail(error, failure); // not committed
    record.SetPK(key);
    return true;
}

const QString &InsertPunchStatement()
{
    static const QString sql = QStringLiteral(
        "INSERT INTO HR_EMPTIMELOG (SOURCEID, EMPDeviceCode, Source, Cancelled, WorkTime, Processed, InOutFlag, StoredFlag, "
        "UseCodeType, IsFromServer) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0) RETURNING PK_EMPTIMELOGID");
    return sql;
}

QString PunchesOfWindowQuery(SqlDialect dialect)
{
    return QStringLiteral("SELECT PK_EMPTIMELOGID, %1, InOutFlag, Cancelled, Processed, StoredFlag FROM HR_EMPTIMELOG "
                          "WHERE EMPDeviceCode = ? AND WorkTime >= ? AND WorkTime < ? ORDER BY WorkTime, PK_EMPTIMELOGID")
        .arg(FastTimeColumn(dialect, QStringLiteral("WorkTime")));
}

const QString &PunchMarksStatement()
{
    static const QString sql = QStringLiteral(
                                   "UPDATE HR_EMPTIMELOG SET Processed = ?, StoredFlag = ? WHERE PK_EMPTIMELOGID IN (%1)")
                                   .arg(QStringList(kPunchMarkKeys, QStringLiteral("?")).join(u','));
    return sql;
}

const QString &PunchesUnprocessedStatement()
{
    static const QString sql = QStringLiteral("UPDATE HR_EMPTIMELOG SET Processed = 0 WHERE PK_EMPTIMELOGID IN (%1)")
                                   .arg(QStringList(kPunchMarkKeys, QStringLiteral("?")).join(u','));
    return sql;
}

const QString &PunchesUnprocessedSetStatement()
{
    static const QString sql = QStringLiteral(
        "UPDATE HR_EMPTIMELOG SET Processed = 0 WHERE PK_EMPTIMELOGID = ANY(CAST(? AS INTEGER[]))");
    return sql;
}

const QVector<const ColumnDef *> &PunchMarkColumns()
{
    static const auto columns = CatalogueColumns(
        kPunchTable, {QStringLiteral("PK_EMPTIMELOGID"), QStringLiteral("Processed"), QStringLiteral("StoredFlag")});
    return columns;
}

const QString &PunchMarksSetStatement()
{
    static const QString sql = ColumnArrays(PunchMarkColumns()).updateByKeySql(kPunchTable);
    return sql;
}

int CountTimeLogs(Database &db)
{
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG"));
}

int CountLocalTimeLogs(Database &db)
{
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE IsFromServer = 0"));
}

int CountSentTimeLogs(Database &db)
{
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM VLM_KEYMAP WHERE LOCAL_TAB_NAME = ?"), {kPunchTable});
}

namespace {
// The SET list and the condition that finds the rows it would change.
std::pair<QString, QString> markResetParts(PunchMarkReset marks)
{
    QStringList assignments, changes;
    if (marks.processed) {
        assignments << QStringLiteral("Processed = 0");
        changes << QStringLiteral("Processed IS NULL OR Processed <> 0");
    }
    if (marks.inOutFlag) {
        assignments << QStringLiteral("InOutFlag = NULL");
        changes << QStringLiteral("InOutFlag IS NOT NULL");
    }
    return {assignments.join(QStringLiteral(", ")), changes.join(QStringLiteral(" OR "))};
}
} // namespace

SqlStatement ResetPunchMarksStatement(Database &db, PunchMarkReset marks, const QString &deviceCode, TDateTime from, TDateTime to)
{
    const RowStore store(db);
    const auto [assignments, changes] = markResetParts(marks);
    return {QStringLiteral("UPDATE HR_EMPTIMELOG SET %1 WHERE EMPDeviceCode = ? AND WorkTime >= ? AND WorkTime <= ? AND (%2)")
                .arg(assignments, changes),
            {deviceCode, store.bindDate(from), store.bindDate(to)}};
}

ColumnArrays PunchWindows()
{
    static const auto columns = [] {
        const TableDef *punches = mainSchema().table(kPunchTable);
        return QVector<const ColumnDef *>{punches->column(QStringLiteral("EMPDeviceCode")),
                                          punches->column(QStringLiteral("WorkTime")),
                                          punches->column(QStringLiteral("WorkTime"))};
    }();
    return ColumnArrays(columns);
}

SqlStatement ResetPunchMarksStatement(PunchMarkReset marks, ColumnArrays &windows)
{
    const auto [assignments, changes] = markResetParts(marks);
    return {QStringLiteral("UPDATE HR_EMPTIMELOG SET %1 FROM %2 AS w(device, from_time, to_time) WHERE EMPDeviceCode = "
                           "w.device AND WorkTime >= w.from_time AND WorkTime <= w.to_time AND (%3)")
                .arg(assignments, windows.unnestSql(), changes),
            windows.takeValues()};
}

QString PunchGridRowsQuery()
{
    return QStringLiteral("SELECT PK_EMPTIMELOGID, EMPDeviceCode, WorkTime, InOutFlag, Source, Cancelled, Processed "
                          "FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ? AND WorkTime >= ? AND WorkTime < ? "
                          "ORDER BY WorkTime, PK_EMPTIMELOGID");
}

bool SavePunchCorrection(Database &db, int key, TDateTime workTime, const QVariant &inOutFlag, bool cancelled, bool processed,
                         QString *error)
{
    const RowStore store(db);
    const QVariant flag = inOutFlag.isNull() ? QVariant(QMetaType(QMetaType::Int)) : inOutFlag;
    const QSqlQuery q = db.query(QStringLiteral("UPDATE HR_EMPTIMELOG SET WorkTime = ?, InOutFlag = ?, Cancelled = ?, "
                                                "Processed = ? WHERE PK_EMPTIMELOGID = ?"),
                                 {store.bindDate(workTime), flag, cancelled ? 1 : 0, processed ? 1 : 0, key});
    return q.isActive() || fail(error, db.errorString());
}

QString ExportPunchesQuery(const QString &selectList)
{
    // IX_HR_EMPTIMELOG_TIME holds this order, whichever way the database reads it.
    return QStringLiteral("SELECT %1 FROM HR_EMPTIMELOG WHERE (1=1) ORDER BY WorkTime, PK_EMPTIMELOGID").arg(selectList);
}

QString TimeLogColumnsQuery()
{
    return QStringLiteral("SELECT * FROM HR_EMPTIMELOG WHERE (1=0)");
}

bool DeleteEmployeeTimeLogs(const QSqlDatabase &connection, const QString &deviceCode, QString *error)
{
    return DeleteRowsWhereEqual(connection, kPunchTable, QStringLiteral("EmpDeviceCode"), deviceCode, error);
}

} // namespace kronivo
