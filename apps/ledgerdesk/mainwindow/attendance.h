#pragma once
// The daily attendance table: every employee with the day's time card row
// (empty where the employee has none), read-only.
#include "ui/vlmform.h"

#include "dataset/database.h"

#include <QtCore/QDate>

class QDateEdit;
class QStandardItemModel;
class QTableView;

class TfrmTimeBillAttendance : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmTimeBillAttendance(kronivo::Database &db, QWidget *parent = nullptr);
    // Shows the day (an invalid date counts as today).
    void SetDate(const QDate &date);
    QDate Date() const { return m_date; }
    // "ตารางลงเวลา - วัน<weekday>ที่ <day> <month> <year>".
    static QString CaptionFor(const QDate &date);
    void Translate() override;

    QDateEdit *edtDate;
    QTableView *grdAttendance;
    QStandardItemModel *mdlAttendance;

private:
    void Reload();
    kronivo::Database &m_db;
    QDate m_date;
};
