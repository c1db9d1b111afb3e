#pragma once
// The grid of pay periods used by generation: in selection mode each period
// can be chosen (all, the opposite, the selected rows) and every change of
// the choice is announced period by period; in list mode it only shows.
// TfrmShowDeleteList shows the periods about to be deleted and asks.
#include "ui/forms/vlmbasicform.h"

#include <functional>

class QAction;
class QLabel;
class QPushButton;
class QTableView;
class TVLMPayScheduleColumns;
class TVLMPayScheduleItem;
class TVLMPayScheduleList;

class TfrmResultGenSchedule : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmResultGenSchedule(QWidget *parent = nullptr);

    void SetPayScheduleList(TVLMPayScheduleList *list);
    TVLMPayScheduleList *PayScheduleList() const { return m_list; }
    void SetSelectionMode(bool selection);
    bool SelectionMode() const { return m_selection; }
    void SetButtonsVisible(bool visible);
    // Run once before the periods, then once per period as it becomes current.
    std::function<void()> OnBeginSelection;
    std::function<void(TVLMPayScheduleItem &)> OnPeriod;
    TVLMPayScheduleItem *CurrentPeriod() const { return m_current; }

    void Select();
    void InverseSelect();
    void MultiSelect();
    void NotifySelection();
    // The grid shows the periods again (marks and colours).
    void Refresh();
    void Translate() override;

    QLabel *capResult;
    QTableView *gResultScheduleView;
    TVLMPayScheduleColumns *Columns;
    QWidget *pnButtons;
    QPushButton *btnSelect;
    QPushButton *btnInverSelect;
    QPushButton *btnMultiSelect;
    QAction *actSelect;
    QAction *actInverSelect;
    QAction *actMultiSelect;

private:
    void UpdateActions();
    void SetColumns();

    TVLMPayScheduleList *m_list = nullptr;
    TVLMPayScheduleItem *m_current = nullptr;
    bool m_selection = true;
};

class TfrmShowDeleteList : public TVLMBasicForm {
    Q_OBJECT
public:
    // Shows the marked periods of `periods` (a copy of the list).
    explicit TfrmShowDeleteList(const TVLMPayScheduleList &periods, QWidget *parent = nullptr);
    ~TfrmShowDeleteList() override;
    void Translate() override;
    // Asks; closes with OK on Yes, with Cancel otherwise.
    void actOK();

    TfrmResultGenSchedule *frmList;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    std::unique_ptr<TVLMPayScheduleList> m_marked;
};
