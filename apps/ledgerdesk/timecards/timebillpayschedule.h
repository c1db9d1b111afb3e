#pragma once
// The pay-period window: one employee's pay period with its header, the
// six tabs (time cards, punches, the period's leave, the period's shift
// copy, the edit log, the summary) and the processing actions that drive
// the engine: build, clear and rebuild, summarise, and the period reset.
#include "ui/forms/askingtabwidget.h"
#include "ui/forms/vlmform.h"

#include "timebill/engine/timebillmain.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QMenu;
class TdmEmpShift;
class TfrmAttnSum;
class TfrmEditEmpShift;
class TfrmTimeBillDetail;
class TfrmTimeBillEditLog;
class TfrmTimeBillLeave;
class TfrmTimeBillTimeLog;

namespace ledgerdesk {
class TimeCardSession;
}

class TfrmTimeBillPaySchedule : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmTimeBillPaySchedule(ledgerdesk::TimeCardSession &session, QWidget *parent = nullptr);
    ~TfrmTimeBillPaySchedule() override;

    ledgerdesk::TimeCardSession &Session() { return m_session; }
    // Lists the periods of the employee's type in the year and loads the
    // period holding today (else the last one begun, else the first), or
    // the period given when it is listed.
    void SetEmployee(int empId, int paymentTypeId, int year, int scheduleId = 0);
    // Loads one of the listed periods.
    void ChoosePeriod(int scheduleId);
    int CurrentScheduleId() const;
    // Before the employee or period changes, the program ends or the period
    // is rebuilt: what the tabs hold unsaved (punches, the period's leave,
    // the period's shift, the time card corrections) is saved (Yes) or
    // dropped (No), or kept with the change called off (Cancel, Escape).
    // False when the caller must not go on: Cancel, or a save that failed
    // (said).
    bool AskToSavePending();
    // Before the window is left for another page of the main window: as
    // AskToSavePending, and the corrections answered No are dropped, as
    // nothing loads the period again afterwards.
    bool AskToLeave();
    void SetOnAfterReset(std::function<void()> handler) { m_onAfterReset = std::move(handler); }

    // The processing actions.
    void ResetSchedule();
    bool Reprocess();
    bool DoAll();
    // The build's steps one at a time: the day rows; the punches placed
    // (with the logged corrections when build-all was told to keep them);
    // every day worked out and the period summary written.
    bool CreateTimeBill();
    bool ImportTimeLog();
    bool SummaryAll();

    void Translate() override;

    QComboBox *cboSchedule;
    QLineEdit *edtMonth;
    QLineEdit *edtPaymentDate;
    QLineEdit *edtBeginDate;
    QLineEdit *edtEndDate;
    QLineEdit *edtType;
    // Each tab holding entries asks about them before another tab is taken.
    kronivo::AskingTabWidget *pcMain;
    TfrmTimeBillDetail *frmDetail;
    TfrmTimeBillTimeLog *frmTimeLog;
    TfrmTimeBillLeave *frmLeave;
    TfrmEditEmpShift *frmShiftRef;
    TfrmTimeBillEditLog *frmEditLog;
    TfrmAttnSum *frmAttnSum;
    QMenu *mnuProcess;
    QAction *actResetSchedule;
    QAction *ActDoAllAction;
    QAction *actCreateTimeBill;
    QAction *actimportTimeLog;
    QAction *actSchSummary;
    QAction *actDoAll;

private:
    void LoadChosen();
    // The tab "ตารางอ้างอิง" reads the period's copy of the shift as stored:
    // on every period loaded and after every build or reset, which make,
    // remake or delete it.
    void ShowShiftCopy();
    void ShowHeader();
    void UpdateActions();
    bool ReportFailure(bool ok);
    // The tabs that take entries of their own, saved apart from the time cards.
    QList<TVLMForm *> EntryTabs() const;
    // The entry tabs' questions, then the question about the time card
    // corrections; No drops those only when `dropCorrections`.
    bool AskAboutPending(bool dropCorrections);
    bool AskToSaveCorrections(bool dropOnNo);
    // Whether a rebuild re-applies the period's logged corrections (asked
    // only when there are some).
    bool AskToKeepCorrections();
    bool RunSteps(bool keepCorrections, TdmBasicTimeBillMain::BuildSteps steps);
    bool LeaveForDay(int row, int specialFlag, int periodType);
    void DeleteLeaveOfDay(int row);

    ledgerdesk::TimeCardSession &m_session;
    TdmEmpShift *m_shiftCopy;
    int m_empId = 0;
    int m_typeId = 0;
    int m_year = 0;
    bool m_keepCorrections = false; // the answer of build-all's question
    std::function<void()> m_onAfterReset;
};
