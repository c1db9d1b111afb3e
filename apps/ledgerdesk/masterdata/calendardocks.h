#pragma once
// The parts of the holiday calendar: the day detail (description and the
// holiday box) beside the month, the same with the month's days as a grid,
// the yearly holiday list and the dialog that adds a holiday to it.
#include "ui/forms/vlmform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class TDMCalendarMan;

namespace kronivo {
class DateBox;
class FieldBinder;
class FieldGridModel;
} // namespace kronivo

// The description and holiday box of the current day; the panel says so
// when the month has no calendar rows.
class TfrmMemoCalenDock : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmMemoCalenDock(TDMCalendarMan *module, QWidget *parent = nullptr);
    ~TfrmMemoCalenDock() override;
    void Translate() override;
    // The detail is shown only for a month with rows.
    void ShowContents(bool hasRows);
    bool ContentsShown() const;

    QLabel *lblDescription;
    QPlainTextEdit *mmDescription;
    QCheckBox *chkHoliday;
    QLabel *lblNoData;
    kronivo::FieldBinder *Binder;

protected:
    QWidget *m_contents;
    QStackedWidget *m_pages;
};

// The month's days as a grid above the same detail.
class TfrmGrdCalenDock : public TfrmMemoCalenDock {
    Q_OBJECT
public:
    explicit TfrmGrdCalenDock(TDMCalendarMan *module, QWidget *parent = nullptr);
    ~TfrmGrdCalenDock() override;
    void Translate() override;

    QTableView *grdDays;
    kronivo::FieldGridModel *mdlDays;
};

class TfrmAddHoliday : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmAddHoliday(QWidget *parent = nullptr);
    void Translate() override;

    QLabel *lblCaption;
    QLabel *lblDate;
    kronivo::DateBox *edtHoliday;
    QLabel *lblNote;
    QLineEdit *edtDescription;
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    void showEvent(QShowEvent *event) override;
};

// The holidays of the year in the year box.
class TfrmGrdYearDock : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmGrdYearDock(TDMCalendarMan *module, QWidget *parent = nullptr);
    ~TfrmGrdYearDock() override;
    void Translate() override;
    // Asks for a date and a note and marks that day of the month last
    // loaded as a holiday.
    void AddHoliday();
    bool SaveHolidays();

    QTableView *grdYear;
    kronivo::FieldGridModel *mdlYear;

protected:
    bool SaveChanges() override { return SaveHolidays(); }

private:
    TDMCalendarMan *m_module;
};
