#pragma once
// ledgerdesk's main window: the employee navigator on the left, and on the
// right the pay-period window of the chosen employee, the employee's shift
// and the employee's leave of the year; the year box; the menus that open
// the maintenance windows.
#include "ui/forms/askingtabwidget.h"
#include "ui/forms/vlmform.h"

#include "timebill/engine/timebillmain.h"

#include <memory>

class QComboBox;
class QToolBar;
class TdmEmpShift;
class TfrmEditEmpShift;
class TfrmTimeBillEmpLocate;
class TfrmTimeBillLeave;
class TfrmTimeBillPaySchedule;

namespace ledgerdesk {
class TimeCardSession;
}

class TfrmTimeBillMain : public TVLMForm {
    Q_OBJECT
public:
    // The engine lives as long as the window.
    explicit TfrmTimeBillMain(TdmTimeBillMain &engine, QWidget *parent = nullptr);
    ~TfrmTimeBillMain() override;

    ledgerdesk::TimeCardSession &Session() { return *m_session; }
    int Year() const;
    void SetYear(int year);
    // Loads the employee into the three pages.
    void EmployeeChosen(int empId);
    int CurrentEmpID() const { return m_empId; }
    void Refresh();

    // Menu actions.
    void ShowShifts();
    void ShowLeaveTypes();
    void ShowCalendar();
    void ShowDepartments();
    void ShowGenerateSchedule();
    void ShowScheduleTypes();
    void ShowAttendance();
    void ShowExport();
    void CreateAllTimeBill();
    void SetEmpScheduleType();
    void ShowAllReports();
    // One report's criteria in the report dock (its catalogue number).
    void ShowReport(int reportNo);

    void Translate() override;

    QComboBox *YearOfKey;
    // A page holding unsaved data asks about it before another page is taken.
    kronivo::AskingTabWidget *pcMain;
    TfrmTimeBillEmpLocate *frmEmpLocate;
    TfrmTimeBillPaySchedule *frmPaySchedule;
    TfrmEditEmpShift *frmEmpShift;
    TfrmTimeBillLeave *frmEmpLeave;
    QToolBar *tbSecond;
    QMenu *mnuWork;
    QMenu *mnuData;
    QMenu *mnuPrint;
    QAction *actExport;
    QAction *actCreateAllTimeBill;
    QAction *actExit;
    QAction *actCompanyDomain;
    QAction *actShift;
    QAction *actCreateLeaveType;
    QAction *actCalendar;
    QAction *actSetEmpScheduleType;
    QAction *actGenerateSchedule;
    QAction *actAttendance;
    QAction *actCreateSchType;
    QAction *actAllReport;
    QAction *actPrintEmpList;
    QAction *actPrint;
    QAction *actPrintPunchIn;
    QAction *actPrintLateReport;
    QAction *actPrintEmpIsValid;
    QAction *actPrintEmpShift;
    QAction *actAbout;
    QAction *actSearchEmp;
    QAction *actRefresh;
    QAction *actSwitchLang;

protected:
    bool CloseQuery() override;

private:
    void FillYears();
    void SearchEmployee();
    void YearChosen();
    // Before the employee, the year or what the pages show changes, or the
    // program ends: what the pages hold unsaved (the year's leave, the
    // employee's shift, the pay-period window's tabs) is saved, dropped or
    // kept with the change called off, each page with its question. False
    // when the caller must not go on.
    bool AskToSavePages();

    TdmTimeBillMain &m_engine;
    std::unique_ptr<ledgerdesk::TimeCardSession> m_session;
    TdmEmpShift *m_empShift;
    int m_empId = 0;
    int m_paymentTypeId = 0;
    int m_loadedYear = 0;
    // Set while a change the pages were asked about goes on: its steps do not ask again.
    bool m_pagesAsked = false;
};
