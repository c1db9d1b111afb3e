#pragma once
// TdmGatelogData: the terminal's datasets on one connection: the
// employees, the usable enrolled fingerprints (in G order) and the lookup
// of one employee with the photo. The connection is the caller's: the
// main one for the lookup, a worker's own for a reload.

#include "biometrics/stores/empfingerprints.h"
#include "dataset/filtering/vlmadodataset.h"

class TdmGatelogData {
public:
    explicit TdmGatelogData(const QSqlDatabase &connection);

    TVLMADODataset &GetEmployeesDataset() { return m_employees; }
    TVLMADODataset &GetFingerprintsDataset() { return m_fingerprints.GetFingerprintsDataset(); }
    // The employee with that key, for one open; the value is bound.
    TVLMADODataset &EmployeeById(int empId);

private:
    TVLMADODataset m_employees;
    TdmEmpFingerprints m_fingerprints;
    TVLMADODataset m_employee;
};
