#pragma once
// A time card row (HR_EMPTIMEBILL): one employee's work date with six
// In/Out pairs, the day's status and four totals. A span set with a fixed
// count, so all span algebra applies to it.

#include "timeobject/attendance/timelogrecord.h"
#include "timeobject/values/timespanset.h"

// The four totals of a row, each a time value holding days.
class TVLMTimeRecordSummary {
public:
    virtual ~TVLMTimeRecordSummary() = default;
    virtual TVLMTimeValue &GetRegular() = 0;
    virtual TVLMTimeValue &GetOT() = 0;
    virtual TVLMTimeValue &GetWork() = 0;
    virtual TVLMTimeValue &GetOp() = 0;
    void AssignRegular(const TVLMTimeValue &value) { GetRegular().Assign(value); }
    void AssignOT(const TVLMTimeValue &value) { GetOT().Assign(value); }
    void AssignWork(const TVLMTimeValue &value) { GetWork().Assign(value); }
    void AssignOp(const TVLMTimeValue &value) { GetOp().Assign(value); }
    void Assign(TVLMTimeRecordSummary &source);
};

class TVLMTimeMemRecordSummary : public TVLMTimeRecordSummary {
public:
    TVLMTimeValue &GetRegular() override { return m_regular; }
    TVLMTimeValue &GetOT() override { return m_ot; }
    TVLMTimeValue &GetWork() override { return m_work; }
    TVLMTimeValue &GetOp() override { return m_op; }

private:
    TVLMTimeValue m_regular, m_ot, m_work, m_op;
};

// One In/Out pair of a day record.
class TVLMTimePeriod : public TVLMTimeSpan {
public:
    using TVLMTimeSpan::TVLMTimeSpan;
};

class TVLMTimeRecord : public TVLMTimeSpanSet {
public:
    static constexpr int kPeriods = 6;

    TVLMTimeRecord();

    virtual void AssignWorkDate(TDateTime value) { GetWorkDate().SetTime(value); }
    virtual void AssignPeriod(int index, const TVLMTimeSpan &span) { GetPeriod(index).Assign(span); }
    virtual bool GetIsValid() const = 0;
    virtual void SetIsValid(bool value) = 0;
    virtual bool GetIsOTAccept() const = 0;
    virtual void SetIsOTAccept(bool value) = 0;
    virtual TVLMTimeRecordSummary &GetSummary() = 0;
    virtual int GetEmpID() const = 0;
    virtual int GetPK() const = 0;
    virtual TVLMTimeValue &GetWorkDate() = 0;
    virtual void SetWorkingFlag(int value) = 0;
    virtual void SetEmpID(int value) = 0;
    virtual void SetSpecWorkFlag(int value) = 0;
    virtual void SetPK(int value) = 0;
    virtual TVLMTimeSpan &GetPeriod(int index) const { return *GetSpan(index); }
    virtual int GetPeriodCount() const { return GetCount(); }
    virtual int GetWorkingFlag() const = 0;
    virtual int GetSpecWorkFlag() const = 0;
    virtual void BeginUpdate();
    virtual void EndUpdate();
    bool IsUpdating() const { return m_updateCount > 0; }
    int GetUpdateCount() const { return m_updateCount; }

    // From another day record: keys, work date, flags, totals, then periods.
    void Assign(const TVLMTimeSpanSet &source) override;
    void ClearAllPeriods();
    // Set's span i into period start + i with AssignSpan(mode); n < 0: all.
    void AssignPeriods(const TVLMTimeSpanSet &set, int start, int mode, int n);
    // Each set In and Out, in order, as a punch of the device code.
    void AppendTimeLogs(TVLMTimeLogRecords &list, const QString &deviceCode) const;
    TVLMTimeValue *GetValueByIndex(int index) const { return GetTimeValue(index); }
    int ValueCount() const { return 2 * GetCount(); }

protected:
    std::unique_ptr<TVLMTimeSpan> NewSpan() const override { return std::make_unique<TVLMTimePeriod>(); }

private:
    int m_updateCount = 0;
};

// A day record held in memory; read from rows, never written.
class TVLMTimeMemRecord : public TVLMTimeRecord {
public:
    TVLMTimeMemRecord();

    bool GetIsValid() const override { return m_isValid; }
    void SetIsValid(bool value) override { m_isValid = value; }
    bool GetIsOTAccept() const override { return m_isOTAccept; }
    void SetIsOTAccept(bool value) override { m_isOTAccept = value; }
    TVLMTimeRecordSummary &GetSummary() override { return m_summary; }
    int GetEmpID() const override { return m_empId; }
    int GetPK() const override { return m_pk; }
    TVLMTimeValue &GetWorkDate() override { return m_workDate; }
    void SetWorkingFlag(int value) override { m_workingFlag = value; }
    void SetEmpID(int value) override { m_empId = value; }
    void SetSpecWorkFlag(int value) override { m_specWorkFlag = value; }
    void SetPK(int value) override { m_pk = value; }
    int GetWorkingFlag() const override { return m_workingFlag; }
    int GetSpecWorkFlag() const override { return m_specWorkFlag; }

    bool LoadFromDataset(const kronivo::DataRow &row) override;

private:
    int m_empId = 0, m_pk = 0, m_workingFlag = 0, m_specWorkFlag = 0;
    bool m_isValid = false, m_isOTAccept = false;
    TVLMTimeValue m_workDate;
    TVLMTimeMemRecordSummary m_summary;
};

// The day records of a period, owned, in the order added.
template <class Record>
class RecordList {
public:
    Record &Add()
    {
        m_items.push_back(std::make_unique<Record>());
        return *m_items.back();
    }
    void Add(std::unique_ptr<Record> record) { m_items.push_back(std::move(record)); }
    int Count() const { return int(m_items.size()); }
    Record &GetItem(int index) const { return *m_items.at(size_t(index)); }
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<Record>> m_items;
};

using TVLMTimeMemRecordList = RecordList<TVLMTimeMemRecord>;

// Records of any kind (memory or bound to rows); add them as made.
using TVLMTimeRecordList = RecordList<TVLMTimeRecord>;
