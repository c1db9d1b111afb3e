#pragma once
// The writes of the enrolment window's save and delete of an employee, each
// all or nothing in one transaction on the window's connection: the stored
// rows of fingers another desk stored that this desk's rows replace, what
// goes with a removed employee, the window's own rows (its datasets write
// them: the window hands that in as a step), and the replication tasks of
// what changed. The window asks and prompts; this writes.
#include "dbsynctaskmanager.h"

#include "timebill/stores/employeeremoval.h"

#include <QtSql/QSqlDatabase>

#include <functional>
#include <vector>

class TVLMADODataset;

// The employee's fingerprint rows as the window's dataset holds them.
std::vector<SyncFingerRow> SyncFingerRowsOf(const TVLMADODataset &fingers);

class EnrolmentSave {
public:
    // What the window collects while an employee is edited (a stored finger
    // deleted in the finger frame, a new edit begun), written with the save.
    EmpSyncLog &SyncLog() { return m_syncLog; }

    struct EmployeeSave {
        int empID = 0;
        bool editing = false;   // a stored employee changed
        bool inserting = false; // a new employee
        bool recordLog = false; // replication tasks are written
        // Fingers another desk stored meanwhile that this desk's rows replace.
        std::vector<int> replaced;
    };
    // writeRows writes the window's employee and finger rows and answers
    // the employee's key as stored (a new employee has one only then);
    // fingers is the finger dataset it writes. Raises EDatabaseError
    // (EVLMException for a task row) and keeps nothing when a step is
    // refused.
    void SaveEmployee(const QSqlDatabase &connection, const TVLMADODataset &fingers, const EmployeeSave &save,
                      const std::function<int()> &writeRows);

    struct EmployeeRemoval {
        int empID = 0;
        QString deviceCode; // null when the employee has none
        kronivo::EmployeeRowsToRemove rows;
        bool recordLog = false;
    };
    // deleteRows deletes the window's employee row with its fingers; fingers
    // is the finger dataset as it stands before. Raises and keeps nothing as
    // SaveEmployee.
    void DeleteEmployee(const QSqlDatabase &connection, const TVLMADODataset &fingers, const EmployeeRemoval &removal,
                        const std::function<void()> &deleteRows);

private:
    EmpSyncLog m_syncLog;
};
