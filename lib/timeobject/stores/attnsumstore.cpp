#include "timeobject/stores/attnsumstore.h"

#include "dataset/writes/columnarrays.h"

#include "timeobject/stores/rowstore.h"

namespace kronivo {

QString AttnSumTypesQuery()
{
    return QStringLiteral("select * from HR_EMPATTNSUMTYPE");
}

QString AttnSumsByTypeQuery()
{
    return QStringLiteral("SELECT * FROM HR_EMPATTNSUM WHERE (1=1) ORDER BY ATTNTypeID");
}

QString PeriodSummaryRowsQuery()
{
    return QStringLiteral("SELECT ES.* FROM HR_EMPATTNSUM ES LEFT OUTER JOIN HR_PAYRLMSCHEDULE ED "
                          "ON ES.ScheduleID = ED.PK_PayRLMScheduleID WHERE (ES.isEffective = 0) AND (1=1) "
                          "ORDER BY ES.PK_EMPATTNSUMID");
}

QString SummaryReportRowsQuery()
{
    return QStringLiteral("SELECT ES.*, EM.EMPCode AS EmpCode, EM.DeviceCode AS DCode, EM.FirstNameTH AS FName, "
                          "EM.TitleTH AS TName, EM.LastNameTH AS LName, EM.ShiftID, EM.PK_EMPID "
                          "FROM HR_EMPATTNSUM ES LEFT OUTER JOIN HR_EMP EM ON ES.EmpID = EM.PK_EMPID "
                          "WHERE (ES.isEffective = 0) AND (1=1) ORDER BY EM.ShiftID, EM.EMPCode, ES.ATTNTypeID");
}

QString EmployeePeriodSummaryQuery()
{
    return QStringLiteral("SELECT t.Description, s.AmountTime, s.AmountHour, s.AmountDay FROM HR_EMPATTNSUM s "
                          "LEFT JOIN HR_EMPATTNSUMTYPE t ON t.PK_ATTNTypeID = s.ATTNTypeID "
                          "WHERE s.EmpID = ? AND s.ScheduleID = ? "
                          "ORDER BY COALESCE(s.isEffective, 0) DESC, s.ATTNTypeID");
}

SqlStatement DeleteAttnSumsStatement(const EmployeeFilter &who, int scheduleId)
{
    return {QStringLiteral("DELETE FROM HR_EMPATTNSUM WHERE EmpID %1 AND ScheduleID = ?").arg(who.condition),
            {who.value, scheduleId}};
}

bool DeleteEmployeeAttnSums(const QSqlDatabase &connection, int empId, QString *error)
{
    return DeleteRowsWhereEqual(connection, kAttnSumTable, QStringLiteral("EmpID"), empId, error);
}

const QVector<const ColumnDef *> &SummaryColumns()
{
    static const auto columns = CatalogueColumns(
        kAttnSumTable, {QStringLiteral("EmpID"), QStringLiteral("ATTNTypeID"), QStringLiteral("ScheduleID"),
                        QStringLiteral("AmountTime"), QStringLiteral("AmountHour"), QStringLiteral("AmountDay"),
                        QStringLiteral("isEffective"), QStringLiteral("Description"), QStringLiteral("DescriptionEN")});
    return columns;
}

const QString &DeleteSummaryStatement()
{
    static const QString sql = QStringLiteral("DELETE FROM %1 WHERE EmpID = ? AND ScheduleID = ?").arg(kAttnSumTable);
    return sql;
}

const QString &InsertSummaryStatement()
{
    static const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(kAttnSumTable, ColumnArrays(SummaryColumns()).names(),
                                        QStringList(SummaryColumns().size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    return sql;
}

const QString &ReplaceSummariesSetStatement()
{
    // The old rows go in the same statement as the new come: the insert
    // does not see what the delete removes, nor the other way.
    static const QString sql =
        QStringLiteral("WITH kronivo_removed AS (DELETE FROM %1 WHERE ScheduleID = ? AND EmpID = ANY(CAST(? AS INTEGER[]))) %2")
            .arg(kAttnSumTable, ColumnArrays(SummaryColumns()).insertSql(kAttnSumTable));
    return sql;
}

} // namespace kronivo
