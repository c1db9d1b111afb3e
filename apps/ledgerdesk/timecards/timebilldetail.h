#pragma once
// The time card editor: the days of one employee's pay period in a banded
// grid (status, day type, six In/Out pairs, totals, overtime approval),
// row and time colours, footer sums and the colour legend. Corrections go
// through the session: logged, recalculated at once, stored by "จัดเก็บ".
#include "ledgerdesk/timecards/timecardmodel.h"

#include "ui/forms/vlmform.h"

#include <functional>

class ColourLegend;
class QLabel;
class QMenu;
class QTableView;

namespace kronivo {
class BandStrip;
}

namespace ledgerdesk {
class TimeCardSession;
}

class TfrmTimeBillDetail : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmTimeBillDetail(ledgerdesk::TimeCardSession &session, QWidget *parent = nullptr);

    ledgerdesk::TimeCardSession &Session() { return m_session; }
    bool GetImportNotStart() const;
    // The rows of every employee for one date, to read: the editing actions
    // go, the day columns give way to the employee ("พนักงาน").
    void SetPerDateMode(bool on);
    bool PerDateMode() const { return m_perDate; }
    bool IsEditing() const;
    void SetEditing(bool on);
    // Shows periods 4 to 6 in place of 1 to 3, or back.
    void SwitchBands();
    bool ShowsLaterPeriods() const { return m_laterShown; }
    void SetMinutes(bool on);

    void DeleteTime();
    // Stores the pending corrections; refused because another desk changed
    // a corrected day meanwhile, the editor shows the cards as stored, out
    // of editing.
    bool Save();
    void CancelChanges();
    // The grid's change of a day's status: questions, leave entry, save.
    void ChangeStatus(int row, kronivo::DayStatus status);
    // The grid's change of a day's type: stored at once.
    void ChangeDayType(int row, kronivo::DayKind kind);
    void ExportExcel();

    // The footer's text (sums and the OT-accepted count).
    QString FooterText() const;

    // Opens the leave entry for a day given a leave status; true when the
    // operator saved it. Set by the host (the pay-period window).
    std::function<bool(int row, int specialFlag, int periodType)> onLeaveForDay;
    // Deletes the leave of a day whose leave status was taken away.
    std::function<void(int row)> onDeleteLeaveOfDay;
    // Asks where to save the export (empty: cancelled).
    std::function<QString(const QString &proposed)> chooseExportFile;

    void Translate() override;

    QTableView *grdTimeBill;
    ledgerdesk::TimeCardModel *mdlTimeBill;
    kronivo::BandStrip *bndTimeBill;
    QLabel *lblFooter;
    ColourLegend *lblLegendTimes;
    ColourLegend *lblLegendRows;
    QAction *actDeleteTime;
    QAction *actEditSwitch;
    QAction *actCancel;
    QAction *actSave;
    QAction *actBands;
    QAction *actExcel;
    QAction *actMinutes;
    QAction *actImportNotStart;
    // The grid cells' pop-up menu: the edit switch and deleting a time.
    QMenu *pmCell;

private:
    void UpdateActions();
    void UpdateFooter();
    void ApplyBands();
    std::optional<kronivo::engine::Ms> ChooseDay(kronivo::engine::Ms workDate, kronivo::engine::Ms timeOfDay);

    ledgerdesk::TimeCardSession &m_session;
    bool m_laterShown = false;
    bool m_perDate = false;
};
