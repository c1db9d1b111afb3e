#pragma once
// The lines of the eleven summary types, each counting its own rule over
// the day it is handed, and the report variants that count the day
// statuses of their Filter instead of a fixed set.

#include "timebill/engine/sumtimebillitem.h"

// 1 Reg Hours: present days, and half-day or field-work days with regular
// hours under a leave.
class TVLMSumWorkReg : public TVLMSumTimeBillItem {
public:
    using TVLMSumTimeBillItem::TVLMSumTimeBillItem;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
    void CalculateDay(const kronivo::engine::SummaryDay &day) override;
};

// 2 Total-Hours: worked days, day-off work included.
class TVLMSumWorkTotal : public TVLMSumTimeBillItem {
public:
    using TVLMSumTimeBillItem::TVLMSumTimeBillItem;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
    void CalculateDay(const kronivo::engine::SummaryDay &day) override;
};

// 3 Late-In: each late In, by how late against the scheduled In.
class TVLMSumLate : public TVLMSumTimeBillItem {
public:
    using TVLMSumTimeBillItem::TVLMSumTimeBillItem;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
    void CalculateDay(const kronivo::engine::SummaryDay &day) override;
};

// 4 Early-Out: each early Out, by how early against the scheduled Out.
class TVLMSumEarly : public TVLMSumTimeBillItem {
public:
    using TVLMSumTimeBillItem::TVLMSumTimeBillItem;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
    void CalculateDay(const kronivo::engine::SummaryDay &day) override;
};

// 5 Late-In(Allowance): each In late within the allowance.
class TVLMSumLateInLimit : public TVLMSumTimeBillItem {
public:
    using TVLMSumTimeBillItem::TVLMSumTimeBillItem;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
    void CalculateDay(const kronivo::engine::SummaryDay &day) override;
};

// 6 Early-Out(Allowance): each Out early within the allowance.
class TVLMSumEarlyInLimit : public TVLMSumTimeBillItem {
public:
    using TVLMSumTimeBillItem::TVLMSumTimeBillItem;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
    void CalculateDay(const kronivo::engine::SummaryDay &day) override;
};

// 7 Absence: absent days, by the scheduled net hours.
class TVLMSumAbsent : public TVLMSumTimeBillItem {
public:
    using TVLMSumTimeBillItem::TVLMSumTimeBillItem;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
    void CalculateDay(const kronivo::engine::SummaryDay &day) override;
};

// 8 Overtime: approved overtime.
class TVLMSumOT : public TVLMSumTimeBillItem {
public:
    using TVLMSumTimeBillItem::TVLMSumTimeBillItem;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
    void CalculateDay(const kronivo::engine::SummaryDay &day) override;
};

// 9 Vacation & Time-Off: leave days (leave records counted as leave).
class TVLMSumLeave : public TVLMSumTimeBillItem {
public:
    using TVLMSumTimeBillItem::TVLMSumTimeBillItem;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
    void CalculateDay(const kronivo::engine::SummaryDay &day) override;
    bool Accepts(kronivo::DayStatus status) const override;
};

// 10 Field Work: field-work days (records counted as field work).
class TVLMSumOperation : public TVLMSumTimeBillItem {
public:
    using TVLMSumTimeBillItem::TVLMSumTimeBillItem;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
    void CalculateDay(const kronivo::engine::SummaryDay &day) override;
    bool Accepts(kronivo::DayStatus status) const override;
};

// 11 All Overtime: overtime, approved or not.
class TVLMSumAllOT : public TVLMSumTimeBillItem {
public:
    using TVLMSumTimeBillItem::TVLMSumTimeBillItem;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
    void CalculateDay(const kronivo::engine::SummaryDay &day) override;
};

// Leave counted on the statuses of the Filter.
class TVLMSumLeaveFilter : public TVLMSumLeave {
public:
    using TVLMSumLeave::TVLMSumLeave;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
    bool Accepts(kronivo::DayStatus status) const override { return Filter().Contains(kronivo::codeOf(status)); }
};

// Field work counted on the statuses of the Filter.
class TVLMSumOperationFilter : public TVLMSumOperation {
public:
    using TVLMSumOperation::TVLMSumOperation;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
    bool Accepts(kronivo::DayStatus status) const override { return Filter().Contains(kronivo::codeOf(status)); }
};
