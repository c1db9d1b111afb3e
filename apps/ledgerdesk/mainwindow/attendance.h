#pragma once
// The daily attendance table: every employee's time card of one date in
// the time card editor, per date and read-only (an employee without a card
// that day has an empty row).
#include "ui/forms/vlmform.h"

#include "dataset/connection/database.h"
#include "timebill/engine/timebillmain.h"

#include <QtCore/QDate>

#include <memory>

class TfrmTimeBillDetail;

namespace kronivo {
class DateBox;
}

namespace ledgerdesk {
class TimeCardSession;
}

class TfrmTimeBillAttendance : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmTimeBillAttendance(kronivo::Database &db, QWidget *parent = nullptr);
    ~TfrmTimeBillAttendance() override;
    // Shows the day (an invalid date counts as the engine's today).
    void SetDate(const QDate &date);
    QDate Date() const { return m_date; }
    // "ตารางลงเวลา - วัน<weekday>ที่ <day> <month> <year>".
    static QString CaptionFor(const QDate &date);
    void Translate() override;

    kronivo::DateBox *edtDate;
    TfrmTimeBillDetail *frmDetail;

private:
    TdmTimeBillMain m_engine;
    std::unique_ptr<ledgerdesk::TimeCardSession> m_session;
    QDate m_date;
};
