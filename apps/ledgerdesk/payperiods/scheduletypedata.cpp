/*
 * Holds the data the type wizard fills, and the rules the type windows share: how many period
 * editors a kind shows, how a weekly type's four rules come from its first one, and the check that
 * period ends keep their order.
 */
#include "payperiods/scheduletypedata.h"

TVLMScheduleTypeWizard::TVLMScheduleTypeWizard()
{
    // A new type starts with four rule items, so every editor index up to 3 has an item.
    m_item.Rules().InitFourItems();
}

namespace ledgerdesk {

int VisiblePeriods(int schType)
{
    switch (schType) {
    case TVLMScheduleTypeItem::schMonthly: return 1;
    case TVLMScheduleTypeItem::schTwiceMonthly: return 2;
    case TVLMScheduleTypeItem::schWeekly: return 1;
    default: return 0;
    }
}

int PeriodsOfType(int schType)
{
    return TVLMScheduleTypeItem::RuleCount(schType);
}

void CopyWeeklyRules(TVLMScheduleTypeItem &type)
{
    TVLMSchDayDefList &rules = type.Rules();
    while (rules.Count() < TVLMScheduleTypeItem::kMaxRules)
        rules.Add();
    // Every later item becomes a copy of item 0 and then gets its own week, index i getting week
    // i+1; for example, index 2 gets week 3, and item 0 itself gets week 1.
    for (int i = 1; i < TVLMScheduleTypeItem::kMaxRules; ++i) {
        rules.GetItem(i).AssignFrom(&rules.GetItem(0));
        rules.GetItem(i).GetPayDayDef().Weeks = i + 1;
        rules.GetItem(i).GetEndDayDef().Weeks = i + 1;
    }
    rules.GetItem(0).GetPayDayDef().Weeks = 1;
    rules.GetItem(0).GetEndDayDef().Weeks = 1;
}

bool EndRulesInOrder(const QList<TVLMDayDef> &ends, bool dateRules)
{
    // Only neighbours with the same offset are compared; a change of offset skips the check. Ends
    // of day 15 and then day 10 at offset 0 fail, and so do equal days. Day 25 at offset 0
    // followed by day 10 at offset 1 passes. No ends or a single end pass.
    for (int i = 1; i < ends.size(); ++i) {
        const TVLMDayDef &previous = ends[i - 1];
        const TVLMDayDef &current = ends[i];
        if (current.OffSet != previous.OffSet)
            continue;
        const int before = dateRules ? previous.Day : previous.Weeks;
        const int after = dateRules ? current.Day : current.Weeks;
        if (after <= before)
            return false;
    }
    return true;
}

bool EndRulesInOrder(const TVLMScheduleTypeItem &type)
{
    QList<TVLMDayDef> ends;
    // Only the shown periods are checked, so a weekly type, which shows one period, always passes.
    for (int i = 0; i < VisiblePeriods(type.SchType) && i < type.Rules().Count(); ++i)
        ends << type.Rules().GetItem(i).GetEndDayDef();
    return EndRulesInOrder(ends, type.SchSpecDateType == TVLMDayDef::defDayOfMonth);
}

} // namespace ledgerdesk
