// The day the windows open on is the engine's day, not the machine's: a
// site demonstrating 2023 (KRONIVO_TODAY) sees 2023 in every year box, in
// the holiday calendar and in the reset dialog.
#include "windowfixture.h"

#include "ledgerdesk/mainwindow/timebillmain.h"
#include "ledgerdesk/masterdata/calendardocks.h"
#include "ledgerdesk/masterdata/calendarman.h"
#include "ledgerdesk/masterdata/dmcalendarman.h"
#include "ledgerdesk/payperiods/dmscheduledef.h"
#include "ledgerdesk/payperiods/editschedule.h"
#include "ledgerdesk/payperiods/genschedule.h"
#include "ledgerdesk/timecards/timebillreset.h"

#include "timebill/engine/engineclock.h"
#include "ui/forms/datebox.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>
#include <gtest/gtest.h>

using namespace kronivo;
using ledgerdesk::test::DemoWindowTest;

namespace {

// A day far from the machine's clock, so that a window reading the machine
// shows another year.
const QDate kEngineDay(2023, 6, 15);

class EngineClockTest : public DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        m_previous = qgetenv(kronivo::engine::kTodayVariable);
        qputenv(kronivo::engine::kTodayVariable, kEngineDay.toString(Qt::ISODate).toLatin1());
    }
    void TearDown() override
    {
        if (m_previous.isEmpty())
            qunsetenv(kronivo::engine::kTodayVariable);
        else
            qputenv(kronivo::engine::kTodayVariable, m_previous);
    }

private:
    QByteArray m_previous;
};

TEST_F(EngineClockTest, EveryWindowOpensOnTheEnginesDay)
{
    // The main window's year box lists the years that have periods.
    ASSERT_TRUE(db().query(QStringLiteral("INSERT INTO HR_PAYRLMSCHEDULE (PaymentSchTypeID, YearOf, MonthOf, ScheduleNo, "
                                          "BeginDate, EndDate, PaymentDate) "
                                          "SELECT PaymentSchTypeID, 2023, MonthOf, ScheduleNo, BeginDate, EndDate, PaymentDate "
                                          "FROM HR_PAYRLMSCHEDULE WHERE PK_PayRLMScheduleID = 1"))
                    .isActive());
    TdmTimeBillMain engine(db());
    {
        std::unique_ptr<TfrmTimeBillMain> main(makeForm<TfrmTimeBillMain>(engine));
        EXPECT_EQ(main->YearOfKey->currentData().toInt(), 2023);
    }
    {
        std::unique_ptr<TfrmTimeBillReset> reset(makeForm<TfrmTimeBillReset>(engine));
        EXPECT_EQ(reset->spnYear->value(), 2023);
    }
    {
        TDMCalendarMan module(db());
        std::unique_ptr<TfrmCalendarMan> calendar(makeForm<TfrmCalendarMan>(&module));
        EXPECT_EQ(calendar->spnYear->value(), 2023);
        EXPECT_EQ(calendar->lcbMonth->currentIndex(), 5) << "June";
        std::unique_ptr<TfrmAddHoliday> holiday(makeForm<TfrmAddHoliday>());
        holiday->show();
        EXPECT_EQ(holiday->edtHoliday->date(), kEngineDay);
    }
    {
        TdmScheduleDef module(db());
        std::unique_ptr<TfrmGenSchedule> generate(makeForm<TfrmGenSchedule>(&module));
        EXPECT_EQ(generate->cbYear->currentData().toInt(), 2023);
        TdmPaySchedule periods(db());
        std::unique_ptr<TfrmEditSchedule> edit(makeForm<TfrmEditSchedule>(&periods));
        EXPECT_EQ(edit->cbYear->currentData().toInt(), 2023);
    }
}

} // namespace
