#pragma once
// The holiday calendar ("ตารางปฏิทินการทำงาน"): a month calendar with its
// holidays in bold beside the day's detail, or the year's holiday list.
#include "ui/forms/vlmform.h"

#include <QtCore/QDate>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QSpinBox;
class TDMCalendarMan;
class TfrmGrdCalenDock;
class TfrmGrdYearDock;
class TfrmMemoCalenDock;

class TfrmCalendarMan : public TVLMForm {
    Q_OBJECT
public:
    enum Mode { Monthly = 0, Yearly = 1 };

    TfrmCalendarMan(TDMCalendarMan *module, QWidget *parent = nullptr);
    ~TfrmCalendarMan() override;

    Mode GetMode() const { return m_mode; }
    void SetMonthlyMode();
    void SetYearlyMode();
    // Between the detail beside the calendar and the grid of the month.
    void ToggleDetailView();
    bool GridViewShown() const;
    // Shows the month of the date (calendar, boxes and rows).
    void ShowMonth(const QDate &date);
    void Translate() override;

    QWidget *pnCalendar;
    QCalendarWidget *jvCalendar;
    QLabel *lblYear;
    QSpinBox *spnYear;
    QLabel *lblMonth;
    QComboBox *lcbMonth;
    QWidget *pnlDockCalendar;
    QWidget *DockGrdCalen;
    QAction *actChangeView;
    QAction *actMonthly;
    QAction *actYearly;
    TfrmMemoCalenDock *frmMemo;
    TfrmGrdCalenDock *frmGrid;
    TfrmGrdYearDock *frmYear;

protected:
    bool CloseQuery() override;

private:
    // Before another month is read: the month's edits, and the year list's
    // when the year changes too, saved or dropped. Kept, the boxes and the
    // calendar go back to the month read, and the answer is false.
    bool AskBeforeMonth(const QDate &first);
    void LoadCalendarMonth();
    void BoxesChanged(bool yearChanged);
    void CalendarSelectionChanged();
    void MarkHolidays();
    void MarkCurrentDay();
    void Dock(QWidget *form, QWidget *host);

    TDMCalendarMan *m_module;
    Mode m_mode = Monthly;
    bool m_armed = false;
    QDate m_loadedMonth; // the first day of the month read
};
