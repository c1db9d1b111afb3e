#pragma once
// The employee lists the employee pickers read: candidates narrowed by
// shift and pay-period type, the shifts, and the plain employee,
// department and shift lookups of the condition form.

#include "ui/forms/vlmdatamodule.h"

class TVLMADODataset;

// Employees ("ShiftID", "PayTypeID" conditions) and the shift list. One
// process-wide instance (GetDMSelectEmp) hands report forms their
// candidates; each picker makes its own for its shift list.
class TDMSelectEmp : public TVLMDataModule {
    Q_OBJECT
public:
    explicit TDMSelectEmp(QObject *parent = nullptr);
    TVLMADODataset *adsSelectEmp;
    TVLMADODataset *adsShiftTypeLP;
};

TDMSelectEmp *GetDMSelectEmp();

// The same lists for the time-log export's picker; the shifts open at once.
class TDMWIEmpSelect : public TDMSelectEmp {
    Q_OBJECT
public:
    explicit TDMWIEmpSelect(QObject *parent = nullptr);
};

class TdmLookupEmp : public TVLMDataModule {
    Q_OBJECT
public:
    explicit TdmLookupEmp(QObject *parent = nullptr);
    TVLMADODataset *idsEmp;
};

class TdmLookupDomain : public TVLMDataModule {
    Q_OBJECT
public:
    explicit TdmLookupDomain(QObject *parent = nullptr);
    TVLMADODataset *idsDomain;
};

class TdmLookupShift : public TVLMDataModule {
    Q_OBJECT
public:
    explicit TdmLookupShift(QObject *parent = nullptr);
    TVLMADODataset *idsShift;
};
