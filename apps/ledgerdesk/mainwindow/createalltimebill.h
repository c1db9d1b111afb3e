#pragma once
// The all-employee build: a pay period is picked, and every employee of its
// type is built over it, with progress and a way to stop. It holds the
// lock of the unattended build while it runs, so that the two never write
// the same period at once.
#include "ui/forms/vlmbasicform.h"

#include "timebill/engine/timebillmain.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class TfrmWISchedule;
class TVLMGUIProgressMan;

class TfrmCreateAllTimeBill : public TVLMBasicForm {
    Q_OBJECT
public:
    // Builds with an engine of its own over the main engine's database and clock.
    explicit TfrmCreateAllTimeBill(TdmTimeBillMain &engine, QWidget *parent = nullptr);
    ~TfrmCreateAllTimeBill() override;

    // The picker starts on the period the main window shows (0: none).
    void ChoosePeriod(int year, int typeId, int scheduleId);
    // "OK": builds the chosen period; accepted on success, otherwise the
    // dialog stays open with the error shown.
    bool Run();
    bool IsRunning() const { return m_running; }

    void Translate() override;

    TfrmWISchedule *frmSchedule;
    QCheckBox *cbIsImportNotStart;
    QLabel *lblProgress;
    QProgressBar *pbEmployees;
    // The phase of the employee being built.
    QLabel *lblStep;
    TVLMGUIProgressMan *pmAllEmp;
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    // While building, closing asks the build to stop instead.
    bool CloseQuery() override;

private:
    void CancelClicked();

    TdmTimeBillMain &m_engine;
    bool m_running = false;
};
