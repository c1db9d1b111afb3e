#pragma once
// The base module of the punch reports of one day: the employees, the
// punches or time cards of the day window (the calendar day, or the
// shift's logical day), and the memory table the layout prints.
//
// Punches belong to employees by device code (HR_EMPTIMELOG.EMPDeviceCode =
// HR_EMP.DeviceCode), as the time-bill engine places them. The raw punch
// window is half-open, [00:00, next 00:00) or [shift day start, next shift
// day start): a punch at midnight belongs to one day only.

#include "report/vlmreportdm.h"

#include "zu/values/zudatetime.h"

class TVLMADODataset;
class TVLMMemoryData;

class DayPunchDM : public TVLMReportDM {
    Q_OBJECT
public:
    explicit DayPunchDM(QObject *parent = nullptr);

    TVLMADODataset *adsEmp;         // items ShiftID, EmpCode (IN), DomainID
    TVLMADODataset *adsUseTimeLog;  // the day's punches (raw); items ShiftID, beginWT, endWT (<), EmpCode, DomainID
    TVLMADODataset *adsUseTimebill; // the day's time cards; items ShiftID, beginWT, endWT (<=), EmpCode, DomainID
    TVLMADODataset *adsEmpShiftLP;
    TVLMMemoryData *Rows = nullptr; // what the layout prints

    struct Choice {
        bool rawPunches = false;
        TDateTime date = 0;
        bool shiftDayStart = false; // raw punches only
        QVariant shiftId;           // null: every shift
    };
    // Builds the rows for the employees adsEmp selects (armed by the
    // caller). False when no employee matches; a shift whose definition
    // does not load is reported in an error box and its employees get no rows.
    bool BuildRows(const Choice &choice);
    // No rows (a run refused before building).
    void ClearRows();
    TVLMADODataset *Source(bool rawPunches) const { return rawPunches ? adsUseTimeLog : adsUseTimebill; }
    TDateTime WindowBegin = 0, WindowEnd = 0;

protected:
    // The row table and its connection.
    void MakeRowTable(const QString &name, const QString &connection, const std::vector<TFieldDef> &fields);
    // Fills Rows from the opened source.
    virtual void FillRows(TVLMADODataset *source, bool rawPunches) = 0;
    // Adds the day columns of a time-card query and the employee columns.
    static QString TimeCardSql(const QString &orderBy);
};

// The first filled In1..In6 (first) or the last filled Out6..Out1 of the
// current time card row; null for none.
QVariant TimeCardEdge(const TDataSet &timeCard, bool first);
