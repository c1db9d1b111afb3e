#pragma once
// A punch (a row of HR_EMPTIMELOG): the moment, the employee's device code,
// how it was meant and what the engine made of it.

#include "timeobject/attendance/daystatus.h"
#include "timeobject/rows/datarow.h"

#include <memory>
#include <vector>

class TVLMTimeLogRecord {
public:
    // InOutFlag: what the punch was meant as.
    enum InOut {
        ioIn = kronivo::codeOf(kronivo::PunchInOut::In),
        ioOut = kronivo::codeOf(kronivo::PunchInOut::Out),
        ioOther = kronivo::codeOf(kronivo::PunchInOut::Other),
        ioAutomatic = kronivo::codeOf(kronivo::PunchInOut::Automatic)
    };
    // StoredFlag: what the engine made of it (5 only on a caller's object).
    enum Stored {
        stIn = kronivo::codeOf(kronivo::PunchStored::In),
        stOut = kronivo::codeOf(kronivo::PunchStored::Out),
        stNeither = kronivo::codeOf(kronivo::PunchStored::Neither),
        stDuplicate = kronivo::codeOf(kronivo::PunchStored::Duplicate),
        stNoDecision = kronivo::codeOf(kronivo::PunchStored::NoDecision)
    };

    virtual ~TVLMTimeLogRecord() = default;

    virtual int GetStoredFlag() const { return m_storedFlag; }
    virtual void SetStoredFlag(int value) { m_storedFlag = value; }
    virtual QString GetEmpDeviceCode() const { return m_empDeviceCode; }
    virtual bool GetCancelled() const { return m_cancelled; }
    virtual TDateTime GetWorkTime() const { return m_workTime; }
    virtual int GetInOutFlag() const { return m_inOutFlag; }
    virtual int GetPK() const { return m_pk; }
    virtual bool GetProcessed() const { return m_processed; }
    virtual QString GetSource() const { return m_source; }
    virtual int GetSourceID() const { return m_sourceId; }
    virtual void SetSourceID(int value) { m_sourceId = value; }
    virtual void SetEmpDeviceCode(const QString &value) { m_empDeviceCode = value; }
    virtual void SetWorkTime(TDateTime value) { m_workTime = value; }
    virtual void SetInOutFlag(int value) { m_inOutFlag = value; }
    virtual void SetPK(int value) { m_pk = value; }
    virtual void SetProcessed(bool value) { m_processed = value; }
    virtual void SetSource(const QString &value) { m_source = value; }
    virtual void SetCancelled(bool value) { m_cancelled = value; }

    // NULL or missing columns read as their defaults: InOutFlag 2 (other),
    // WorkTime -1 (before every day window), StoredFlag 0.
    virtual bool LoadFromDataset(const kronivo::DataRow &row);
    // The key is the database's: writing it is refused and skipped.
    virtual bool SaveToDataset(kronivo::DataRow &row) const;
    // EmpDeviceCode, WorkTime, InOutFlag and Source; false when one is missing.
    bool SaveBasicFields(kronivo::DataRow &row) const;

    // Everything but SourceID, through the getters and setters.
    void Assign(const TVLMTimeLogRecord &source) { CopyFields(source); }
    void CopyFields(const TVLMTimeLogRecord &source);

private:
    bool m_processed = false;
    int m_inOutFlag = 0;
    int m_pk = 0;
    QString m_source;
    TDateTime m_workTime = 0.0;
    QString m_empDeviceCode;
    bool m_cancelled = false;
    int m_sourceId = 0;
    int m_storedFlag = 0;
};

// A live view on the current row of a punch dataset: getters read the row,
// setters keep the value and write it into the row (which must be in edit).
class TVLMTimeLogDBRecord : public TVLMTimeLogRecord {
public:
    explicit TVLMTimeLogDBRecord(kronivo::DataRow *row = nullptr) { SetDataSet(row); }
    void SetDataSet(kronivo::DataRow *row) { m_row = row; }
    kronivo::DataRow *GetDataSet() const { return m_row; }

    int GetStoredFlag() const override;
    QString GetEmpDeviceCode() const override;
    bool GetCancelled() const override;
    TDateTime GetWorkTime() const override;
    int GetInOutFlag() const override;
    int GetPK() const override;
    bool GetProcessed() const override;
    QString GetSource() const override;
    int GetSourceID() const override;

    void SetStoredFlag(int value) override;
    void SetSourceID(int value) override;
    void SetEmpDeviceCode(const QString &value) override;
    void SetWorkTime(TDateTime value) override;
    void SetInOutFlag(int value) override;
    void SetPK(int value) override;
    void SetProcessed(bool value) override;
    void SetSource(const QString &value) override;
    void SetCancelled(bool value) override;

private:
    void write(const char *column, const QVariant &value) const;
    kronivo::DataRow *m_row = nullptr; // not owned
};

class TVLMTimeLogRecords {
public:
    TVLMTimeLogRecord &AddNew();
    TVLMTimeLogRecord &GetItem(int index) const { return *m_items.at(size_t(index)); }
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TVLMTimeLogRecord>> m_items;
};
