/*
 * Keeps the employee dock's pay type in step with the period picker. Once started with a dock, a
 * change that leaves the dock's codes different from the expected text asks the user, who can
 * either take the type back or have the codes replaced.
 */
#include "report/employees/paytypecheck.h"

#include "report/employees/empdock.h"
#include "report/employees/employeecodes.h"
#include "report/pickers/wischedule.h"
#include "report/reportstrings.h"
#include "ui/prompts/promptservice.h"

void PayTypeChangeCheck::Start(int type)
{
    m_previousType = type;
    m_started = true;
}

void PayTypeChangeCheck::Changed(TfrmWISchedule &picker)
{
    const int type = picker.GetSchTypeID();
    if (m_employees)
        m_employees->SetPayTypeID(type);
    if (m_reverting || !m_started || !m_employees) {
        if (!m_reverting)
            m_previousType = type;
        return;
    }
    const QString chosen = m_employees->GetEmpText();
    const QString firstOfType = AgainstAcceptedText ? m_acceptedText : GetFirstEmpCodeOfPayType(type);
    if (chosen != firstOfType) {
        if (!kronivo::confirmYesNo(ReportText::EmployeesNotOfPayType())) {
            // While m_reverting is set, any Changed call raised by SetSchTypeID returns at once
            // without touching m_previousType, so the user is not asked a second time.
            m_reverting = true;
            picker.SetSchTypeID(m_previousType);
            m_reverting = false;
            m_employees->SetPayTypeID(m_previousType);
            m_employees->SetEmpText(chosen);
            return;
        }
        m_employees->SetEmpText(AutoFillEmployees ? firstOfType : QString());
        m_acceptedText = m_employees->GetEmpText();
    }
    m_previousType = type;
}
