/*
 * Declares the three row-bound parts of a day record: the totals, one In/Out pair and the record
 * itself. The record creates its periods through NewSpan as TVLMTimeDBPeriod, and every
 * static_cast down to that type depends on this. Each part keeps a row pointer it does not own,
 * and the record's SetDataSet rebinds all of them together. Getters and setters go through the
 * bound fields, so they act on whichever row is current.
 */
#pragma once
// A day record that reads and writes the current row of a time card
// dataset directly: moving the row moves the record.

#include "timeobject/attendance/timerecord.h"
#include "timeobject/rows/timedbvalue.h"

// Totals kept in hour columns of the row; they read nothing until SetDataSet binds a row.
class TVLMTimeDBRecordSummary : public TVLMTimeRecordSummary {
public:
    TVLMTimeDBRecordSummary();
    void SetDataSet(kronivo::DataRow *row);
    TVLMTimeValue &GetRegular() override { return m_regular; }
    TVLMTimeValue &GetOT() override { return m_ot; }
    TVLMTimeValue &GetWork() override { return m_work; }
    TVLMTimeValue &GetOp() override { return m_op; }

private:
    // Bound in the constructor to TotalRegularTime, TotalOT, TotalWorkTime and TotalOpTime.
    TVLMTimeDBValue m_regular, m_ot, m_work, m_op;
};

// One pair bound to the columns IN<n>/IN<n>flag and OUT<n>/OUT<n>flag.
class TVLMTimeDBPeriod : public TVLMTimePeriod {
public:
    TVLMTimeDBPeriod();
    // Swapping the row keeps the column names; a null row leaves both values unbound.
    void SetDataSet(kronivo::DataRow *row)
    {
        m_row = row;
        rebind();
    }
    // Zero-based: index 2 binds IN3/IN3flag and OUT3/OUT3flag.
    void SetIndex(int index)
    {
        m_index = index;
        rebind();
    }
    // Replaces IN and OUT; prefixes A and B at index 0 bind A1, A1flag, B1 and B1flag.
    void SetPrefixes(const QString &inPrefix, const QString &outPrefix);
    int GetIndex() const { return m_index; }

private:
    void rebind();
    // These casts hold because the constructor hands the base two TVLMTimeDBValue objects for In
    // and Out.
    TVLMTimeDBValue &in() { return static_cast<TVLMTimeDBValue &>(Start()); }
    TVLMTimeDBValue &out() { return static_cast<TVLMTimeDBValue &>(Stop()); }

    kronivo::DataRow *m_row = nullptr;
    int m_index = 0;
    QString m_inPrefix = QStringLiteral("IN");
    QString m_outPrefix = QStringLiteral("OUT");
};

class TVLMTimeDBRecord : public TVLMTimeRecord {
public:
    // With a null row every field stays unbound until SetDataSet.
    explicit TVLMTimeDBRecord(kronivo::DataRow *row = nullptr);

    void SetDataSet(kronivo::DataRow *row);
    kronivo::DataRow *GetDataSet() const { return m_row; }

    bool GetIsValid() const override { return m_isValid.GetAsBoolean(); }
    void SetIsValid(bool value) override { m_isValid.SetAsBoolean(value); }
    bool GetIsOTAccept() const override { return m_isOTAccept.GetAsBoolean(); }
    void SetIsOTAccept(bool value) override { m_isOTAccept.SetAsBoolean(value); }
    TVLMTimeRecordSummary &GetSummary() override { return m_summary; }
    int GetEmpID() const override { return int(m_empId.GetAsInteger()); }
    int GetPK() const override { return int(m_pk.GetAsInteger()); }
    TVLMTimeValue &GetWorkDate() override { return m_workDate; }
    void SetWorkingFlag(int value) override { m_workingFlag.SetAsInteger(value); }
    void SetEmpID(int value) override { m_empId.SetAsInteger(value); }
    void SetSpecWorkFlag(int value) override { m_specWorkFlag.SetAsInteger(value); }
    void SetPK(int value) override { m_pk.SetAsInteger(value); }
    int GetWorkingFlag() const override { return int(m_workingFlag.GetAsInteger()); }
    int GetSpecWorkFlag() const override { return int(m_specWorkFlag.GetAsInteger()); }

    // The row goes into edit on the first BeginUpdate and is posted when the
    // last EndUpdate leaves it in edit.
    void BeginUpdate() override;
    void EndUpdate() override;

protected:
    // Returning TVLMTimeDBPeriod is what makes the casts in SpanAdded and SetDataSet valid.
    std::unique_ptr<TVLMTimeSpan> NewSpan() const override { return std::make_unique<TVLMTimeDBPeriod>(); }
    void SpanAdded(TVLMTimeSpan &span, int index) override;

private:
    kronivo::DataRow *m_row = nullptr; // not owned
    TVLMVirtualField m_empId{QStringLiteral("EMPID")};
    TVLMVirtualField m_pk{QStringLiteral("PK_EMPTIMEBILLID")};
    TVLMVirtualField m_workingFlag{QStringLiteral("WorkingFlag")};
    TVLMVirtualField m_specWorkFlag{QStringLiteral("SpecWorkFlag")};
    TVLMVirtualField m_isValid{QStringLiteral("IsValid")};
    TVLMVirtualField m_isOTAccept{QStringLiteral("IsOTAccept")};
    // Holds pointers to the six fields above, filled in the constructor, so one call binds them
    // all.
    TVLMVirtualFieldList m_fields;
    TVLMTimeDBValue m_workDate;
    TVLMTimeDBRecordSummary m_summary;
};
