#pragma once
// What report forms do when the pay-period type of their picker changes
// while employee codes are chosen: the codes may belong to the old type,
// so the user is asked whether to go on (the codes are cleared) or to take
// the change back (the old type returns without asking again).

#include <QtCore/QString>

class TfrmEmDock;
class TfrmWISchedule;

class PayTypeChangeCheck {
public:
    explicit PayTypeChangeCheck(TfrmEmDock *employees = nullptr)
        : m_employees(employees)
    {}
    void SetEmployeeDock(TfrmEmDock *employees) { m_employees = employees; }
    // The type the picker starts on; changes before this ask nothing.
    void Start(int type);
    // The picker's type-change notification.
    void Changed(TfrmWISchedule &picker);

    // Yes puts the new type's first employee code instead of clearing the codes.
    bool AutoFillEmployees = false;
    // Compare the codes with those last accepted (none at first) instead
    // of with the new type's first employee: any codes make it ask.
    bool AgainstAcceptedText = false;

private:
    TfrmEmDock *m_employees;
    int m_previousType = 0;
    bool m_started = false;
    bool m_reverting = false;
    QString m_acceptedText;
};
