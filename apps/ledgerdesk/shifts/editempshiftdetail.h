#pragma once
// The weekday editor of a shift: one row per weekday with its day start,
// offset and day off, and up to six periods shown two at a time; copy
// actions, automatic ends and clearing of single times.
#include "ui/forms/viewmode.h"
#include "ui/forms/vlmform.h"

class QTableView;
class TVLMADODataset;

namespace kronivo {
class BandStrip;
class FieldGridModel;
} // namespace kronivo

class TfrmEditEmpShiftDetail : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmEditEmpShiftDetail(QWidget *parent = nullptr);

    void SetWeekdayDataset(TVLMADODataset *days);
    // 0 all editing, 1 read-only view of an employee's shift, 2 a period's copy.
    void SetViewMode(int mode);
    int ViewMode() const { return m_viewMode; }
    static kronivo::ViewModeSet ViewModeActions(int mode);

    // The edit switch: cells are editable only while it is on.
    bool IsEditing() const;
    void SetEditing(bool on);
    // Shows periods 1-2 (0), 3-4 (1) or 5-6 (2).
    void ShowPeriodPair(int pair);
    int ShownPeriodPair() const { return m_shownPair; }

    // The actions' work.
    void SaveRow();
    void DeleteTime();
    void AutoTime();
    void CopyDay();
    void CopyMonday(bool wholeWeek);

    QList<QAction *> ToolbarActions() const;
    void Translate() override;

    QTableView *grdDays;
    kronivo::FieldGridModel *mdlDays;
    kronivo::BandStrip *bndDays;
    QAction *actEditSwitch;
    QAction *actDeleteTime;
    QAction *actAutoTime;
    QAction *actCopyDay;
    QAction *actCopyMonFri;
    QAction *actCopyAll;
    QList<QAction *> actBands;

private:
    void BuildColumns();
    void UpdateActions();
    void ReportCopy(int result);

    int m_viewMode = 0;
    int m_shownPair = 0;
};
