#pragma once
// The holiday calendar window and its module on the demonstration company,
// opened on a day of the month view, for the calendar's own tests and for
// those of its questions.
#include "windowfixture.h"

#include "ledgerdesk/masterdata/calendarman.h"
#include "ledgerdesk/masterdata/dmcalendarman.h"

#include <QtCore/QDate>

#include <memory>

namespace ledgerdesk::test {

class CalendarWindowTest : public DemoWindowTest {
protected:
    explicit CalendarWindowTest(const QDate &opened = QDate(2025, 1, 15))
        : m_opened(opened)
    {}
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        module = std::make_unique<TDMCalendarMan>(db());
        form.reset(kronivo::makeForm<TfrmCalendarMan>(module.get()));
        form->ShowMonth(m_opened);
    }
    void TearDown() override
    {
        form.reset();
        module.reset();
    }

    std::unique_ptr<TDMCalendarMan> module;
    std::unique_ptr<TfrmCalendarMan> form;

private:
    QDate m_opened;
};

} // namespace ledgerdesk::test
