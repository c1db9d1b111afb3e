#pragma once
// The data of the shift windows: a shift row with its seven weekday rows
// edited as one unit (master and detail, saved in one transaction), the
// list of all shifts, and the shift model the rows are checked against.
// The same module serves the live shifts (HR_EMPSHIFT, HR_EMPSHIFTDETAIL)
// and the frozen copy of an employee's shift for one pay period
// (HR_EMPSHIFTREFMASTER, HR_EMPSHIFTREF).
#include "ui/forms/vlmdatamodule.h"

#include "dataset/connection/database.h"
#include "timebill/shifts/empshift.h"
#include "timebill/stores/shiftstore.h"

#include <QtCore/QPair>

class TDataSet;
class TVLMADODataset;
class TVLMDataManager;

class TdmEmpShift : public TVLMDataModule {
    Q_OBJECT
public:
    enum class Tables { Live, PeriodCopy };

    explicit TdmEmpShift(kronivo::Database &db, Tables tables = Tables::Live, QObject *parent = nullptr);
    ~TdmEmpShift() override;

    kronivo::Database &Db() const { return m_db; }
    Tables GetTables() const { return m_tables; }
    QString ShiftKeyField() const;

    // The shifts (one row per shift, narrowed by "EMPSHIFTID" on the key;
    // for copies by "EmpID" and "ScheduleID") and their weekday rows.
    TVLMADODataset *idsEmpShift;
    TVLMADODataset *idsEmpShiftDetail;
    TVLMDataManager *idmEmpShift;
    TVLMDataManager *idmEmpShiftDetail;
    // Every shift, for the list beside the editor.
    TVLMADODataset *idsShiftLocate;

    // Day names of the weekday choice, 1 Monday .. 7 Sunday.
    static QList<QPair<int, QString>> DayNameItems();
    // Shift times are stored on this date (the day before for DateOffSet -1).
    static TDateTime ReferenceDate(int dateOffset = 0);

    // The model of the shift, reloaded after the shift row moved.
    TEmpShift &Shift() { return m_shift; }
    bool NeedsReload() const { return m_reload; }
    void SetReloaded() { m_reload = false; }

    // Shows one shift (all conditions off but the key); false when absent.
    bool OpenShift(int shiftId);
    // Shows the copy of an employee's shift for a pay period.
    bool OpenPeriodCopy(int empId, int scheduleId);
    // Checks every weekday row with the shift model and, when all pass,
    // saves the shift with its weekday rows in one transaction and shows
    // them again as stored, on the same weekday. A live shift goes to the
    // shift store, which writes only the columns changed here and only
    // while they are stored as read; a period's copy to the period shift
    // store through the datasets. False with the problems (as the error box
    // shows them) when a row is invalid; database errors are raised
    // (EDatabaseError, the edit kept; EChangedMeanwhile when another desk
    // changed or deleted a row meanwhile, naming it as the operator knows
    // it, the rows then shown as stored) and nothing is kept.
    bool ValidateAndSave(QString *problems);
    // Deletes the live shift shown with its weekday rows, as read. False
    // with the reason when refused (*employees: how many are given the
    // shift); EChangedMeanwhile raised as above.
    bool DeleteShown(QString *error, int *employees);

    // The weekday rows and the shift row as the shift model reads them.
    kronivo::MemoryRows DetailRows() const;
    kronivo::MemoryRow MasterRow() const;
    // The shift shown as it was read, before the edit pending.
    kronivo::ShiftRows RowsAsRead() const;
    // The weekday the weekday rows' cursor is on, 0 with none; and moving
    // it to one.
    int CurrentWeekDay() const;
    void GoToWeekDay(int weekDay);
    // Drops the edit pending and reads the shifts again as stored, on the
    // shift with the key (when it is still there) and the weekday.
    void ShowStored(int shiftId, int weekDay);

private:
    void AddWeekdayRows(TVLMADODataset &shift);
    void SaveLiveShift(int weekDay);

    kronivo::Database &m_db;
    Tables m_tables;
    TEmpShift m_shift;
    bool m_reload = true;
};

// The search definition "sdSearchShift" over the shifts.
class TdmSearchShift : public TVLMDataModule {
    Q_OBJECT
public:
    explicit TdmSearchShift(kronivo::Database &db, QObject *parent = nullptr);
};
