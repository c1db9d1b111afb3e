#pragma once
// What the pay-period type windows share: the new type the type wizard
// fills, the weekly type's four rules made from one, and the order its
// period ends must keep.
#include "ui/forms/wizardsubform.h"

#include "timebill/payperiods/scheduletype.h"

// The type wizard's data: a new type with its four rule items.
class TVLMScheduleTypeWizard : public TVLMWizardData {
public:
    TVLMScheduleTypeWizard();
    TVLMScheduleTypeItem &Item() { return m_item; }
    const TVLMScheduleTypeItem &Item() const { return m_item; }

private:
    TVLMScheduleTypeItem m_item;
};

namespace ledgerdesk {

// Period editors shown for a type: 1, 2 and 1 (one for all four weeks).
int VisiblePeriods(int schType);
// Periods described and stored: 1, 2 or 4.
int PeriodsOfType(int schType);
// A weekly type's first rules copied onto items 2 to 4, whose rules get
// the weeks 2, 3 and 4.
void CopyWeeklyRules(TVLMScheduleTypeItem &type);
// Walking the period ends in order, one that lies in the same month
// (offset) as the previous one must come later: on a later day for date
// rules, in a later week for weekday rules.
bool EndRulesInOrder(const QList<TVLMDayDef> &ends, bool dateRules);
// The same for the shown periods of a type.
bool EndRulesInOrder(const TVLMScheduleTypeItem &type);

} // namespace ledgerdesk
