#pragma once
// A pay-period type (a row of HR_PAYRLMSCHTYPE): how many periods a month
// has and the day rules of each.

#include "timebill/payperiods/daydef.h"
#include "timeobject/rows/datarow.h"

class TVLMScheduleTypeItem {
public:
    enum SchTypeCode : quint8 { schMonthly = 0, schTwiceMonthly = 1, schWeekly = 2 };
    static constexpr int kMaxRules = 4;

    // 1, 2 or 4 periods a month for types 0, 1, 2; 0 for any other.
    static int RuleCount(int schType);

    bool LoadFromDataset(const kronivo::DataRow &row);
    bool SaveToDataset(kronivo::DataRow &row) const;
    // The older layout: SchSubType, IsDateName and one column per rule part.
    void SetUseSubTypeColumns(bool use) { UseSubTypeColumns = use; }
    void LoadRulesFromTexts(const kronivo::DataRow &row);
    void LoadRulesFromColumns(const kronivo::DataRow &row);

    TVLMSchDayDefList &Rules() { return m_rules; }
    const TVLMSchDayDefList &Rules() const { return m_rules; }

    int PK_SCHTypeID = 0;
    QString SchTypeName;
    QString SchTypeDesc;
    quint8 SchType = schMonthly;
    qint8 SchSpecDateType = TVLMDayDef::defDayOfMonth; // -1 for an unreadable older row
    bool UseSubTypeColumns = false;

private:
    TVLMSchDayDefList m_rules;
};
