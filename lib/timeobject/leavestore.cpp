/*
 * Holds the leave statements and the loaders and savers for HR_EMPLEAVE and HR_EMPLEAVETYPE. Loads
 * select through a TRowStore into memory rows, then hand the rows to the list object's
 * LoadFromDataset. On any store failure the store's error text goes to the optional error pointer
 * and false is returned.
 */
#include "timeobject/leavestore.h"

#include "timeobject/rowstore.h"

namespace kronivo {

QString LeaveWithTypesQuery()
{
    // Takes every column of both tables. A leave whose type is missing keeps the type columns
    // NULL. Rows are ordered by date and then key, so same-day leave keeps its insertion order.
    return QStringLiteral("SELECT EL.*, ELT.* FROM HR_EMPLEAVE EL LEFT OUTER JOIN HR_EMPLEAVETYPE ELT "
                          "ON EL.LeaveTypeID = ELT.PK_EmpLeaveTypeID WHERE (1=1) ORDER BY EL.LeaveDate, EL.PK_EMPLeaveID");
}

QString EmployeesWithLeaveQuery()
{
    // An employee with no leave still gives one row, with every LV column NULL.
    return QStringLiteral("SELECT EM.PK_EMPID AS EmpID, EM.EMPCode, EM.TitleTH, EM.FirstNameTH, EM.LastNameTH, EM.DomainID, "
                          "EM.ShiftID, LV.PK_EMPLeaveID, LV.LeaveTypeID, LV.LeaveDate, LV.LeavePeriodType, LV.LeaveBeginTime, "
                          "LV.LeaveEndTime, LV.LeaveAmount, LV.LeaveAmountDay, LV.LeaveDesc "
                          "FROM HR_EMP EM LEFT OUTER JOIN HR_EMPLEAVE LV ON EM.PK_EMPID = LV.EMPID "
                          "WHERE (1=1) ORDER BY EM.EMPCode, LV.LeaveDate");
}

bool LoadLeaveTimes(Database &db, int empId, TDateTime first, TDateTime last, TVLMLeaveTimes &leaves, QString *error)
{
    TRowStore store(db);
    TMemoryRows rows;
    // The whole last day: LeaveDate may carry a time of day.
    if (!store.select(kLeaveTable, QStringLiteral("EMPID = ? and LeaveDate >= ? and LeaveDate < ?"),
                      {empId, store.bindDate(zu::datePart(first)), store.bindDate(zu::datePart(last) + 1)},
                      QStringLiteral("LeaveDate, PK_EMPLeaveID"), rows)) {
        if (error)
            *error = store.errorString();
        return false;
    }
    // The list is cleared only after the select succeeds, so a failed query leaves the earlier
    // contents in place.
    leaves.Clear();
    return rows.empty() || leaves.LoadFromDataset(rows, error);
}

bool LoadLeaveTypes(Database &db, TVLMLeaveTypeItems &types, QString *error)
{
    TRowStore store(db);
    TMemoryRows rows;
    if (!store.select(QStringLiteral("HR_EMPLEAVETYPE"), QString(), {}, QStringLiteral("PK_EMPLeaveTypeID"), rows)) {
        if (error)
            *error = store.errorString();
        return false;
    }
    // The types are not cleared here, so an empty table returns true with whatever types the list
    // already held.
    return rows.empty() || types.LoadFromDataset(rows);
}

bool SaveLeaveType(Database &db, TVLMLeaveTypeItem &type, QString *error)
{
    const QString table = QStringLiteral("HR_EMPLEAVETYPE");
    const QString key = QStringLiteral("PK_EMPLeaveTypeID");
    TRowStore store(db);
    TMemoryRow row = store.blankRow(table);
    type.SaveToDataset(row);
    bool ok;
    // A positive key means a stored type: the key is written into the row and used as the match
    // column of the update.
    if (type.PK_EMPLeaveTypeID > 0) {
        row.set(key, ColumnType::Integer, type.PK_EMPLeaveTypeID);
        ok = store.update(table, row, {key});
    } else {
        ok = store.insert(table, row);
        if (ok)
            type.PK_EMPLeaveTypeID = int(readInteger(row, key));
    }
    if (!ok && error)
        *error = store.errorString();
    return ok;
}

bool DeleteEmployeeLeave(const QSqlDatabase &connection, int empId, QString *error)
{
    // Removes every leave row of the employee, whatever its date.
    return DeleteRowsWhereEqual(connection, kLeaveTable, QStringLiteral("EMPID"), empId, error);
}

int CountLeave(Database &db)
{
    // Counts the leave rows of every employee.
    return TRowStore(db).count(kLeaveTable);
}

int CountLeaveTypes(Database &db)
{
    return TRowStore(db).count(kLeaveTypeTable);
}

} // namespace kronivo
