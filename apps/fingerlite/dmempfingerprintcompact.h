#pragma once
// The rows fingerlite works on: the one employee named on the command line
// (the finger frame takes the employee's key from it) and that employee's
// HR_EMPFINGERPRINT rows, each change written to the database at once.
#include "ui/forms/vlmdatamodule.h"

#include <QtSql/QSqlDatabase>

class TVLMADODataset;
class TVLMDataManager;
class TWHEREItems;

class TdmEmpFingerprintCompact : public TVLMDataModule {
    Q_OBJECT
public:
    explicit TdmEmpFingerprintCompact(const QSqlDatabase &db, QObject *parent = nullptr);

    // Shows the rows of this employee (and the employee row itself).
    void OpenForEmployee(int empID);
    int EmpID() const { return m_empID; }

    TVLMADODataset *GetDataset() const { return idsEmpFingerprintCompact; }
    TWHEREItems &GetWhereItems();
    void Reopen();

    TVLMADODataset *idsEmpFingerprintCompact;
    // The employee row, for the frame (which reads its PK_EMPID).
    TVLMADODataset *idsEmpCompact;
    TVLMDataManager *idmEmpCompact;
    TVLMDataManager *idmEmpFingerprintCompact;

private:
    bool WriteChanges();

    int m_empID = -1;
};
