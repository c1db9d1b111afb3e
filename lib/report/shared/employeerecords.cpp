#include "report/shared/employeerecords.h"

#include "report/reportdatabase.h"
#include "timebill/engine/periodstore.h"
#include "timebill/engine/timebillsummary.h"

namespace kronivo::report {

EmployeeRecords::EmployeeRecords() = default;
EmployeeRecords::~EmployeeRecords() = default;

bool EmployeeRecords::Load(int empId, int scheduleId, TDateTime first, TDateTime last)
{
    Database *db = reportMainDatabase();
    if (!db)
        return false;
    if (!m_store || &m_store->db() != db)
        m_store = std::make_unique<engine::PeriodStore>(*db);
    m_cards.clear();
    m_leave.clear();
    m_hasShift = false;
    bool found = false;
    const engine::Ms begin = engine::toMs(zu::datePart(first));
    const engine::Ms end = engine::toMs(zu::datePart(last));
    return m_store->loadEmployee(empId, m_employee, &found) && found
           && m_store->loadShiftPlan(m_employee, scheduleId, m_shift, &m_hasShift)
           && m_store->loadCards(empId, begin, end, m_cards) && m_store->loadLeave(empId, begin, end, m_leave);
}

std::unique_ptr<TVLMTimeBillSummary> EmployeeRecords::MakeSummary(const std::vector<engine::DayCard> *records) const
{
    return std::make_unique<TVLMTimeBillSummary>(nullptr, &m_employee, Shift(), &m_leave, records ? records : &m_cards);
}

} // namespace kronivo::report
