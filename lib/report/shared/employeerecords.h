#pragma once
// One employee's records over a range of dates as the engine reads them:
// the employee, the shift (the pay period's copy, or the current shift),
// the time cards and the leave; and attendance summaries over them. One
// object serves a whole report run: its store keeps its prepared
// statements and shifts between employees.

#include "timebill/engine/shiftplan.h"
#include "timebill/engine/summarylist.h"
#include "zu/zudatetime.h"

#include <memory>
#include <vector>

namespace kronivo {
class Database;
namespace engine {
class PeriodStore;
}
} // namespace kronivo
class TVLMTimeBillSummary;

namespace kronivo::report {

class EmployeeRecords {
public:
    EmployeeRecords();
    ~EmployeeRecords();

    // Reads the employee's records of first..last (whole days) from the
    // report database; the shift of the pay period (0: the current shift).
    // False when there is no report database, the employee is not found or
    // a read fails.
    bool Load(int empId, int scheduleId, TDateTime first, TDateTime last);

    const engine::Employee &Employee() const { return m_employee; }
    // Null when the employee has no shift.
    const engine::ShiftPlan *Shift() const { return m_hasShift ? &m_shift : nullptr; }
    const std::vector<engine::DayCard> &Cards() const { return m_cards; }
    const std::vector<engine::Leave> &Leave() const { return m_leave; }

    // A summary over the loaded leave and the given day records (the
    // loaded time cards when null); it reads them, so it lives no longer
    // than this object's next Load.
    std::unique_ptr<TVLMTimeBillSummary> MakeSummary(const std::vector<engine::DayCard> *records = nullptr) const;

private:
    std::unique_ptr<engine::PeriodStore> m_store;
    engine::Employee m_employee;
    engine::ShiftPlan m_shift;
    bool m_hasShift = false;
    std::vector<engine::DayCard> m_cards;
    std::vector<engine::Leave> m_leave;
};

} // namespace kronivo::report
