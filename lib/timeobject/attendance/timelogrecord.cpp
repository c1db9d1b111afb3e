/*
 * Moves punches between member values and rows of a punch dataset. The plain record keeps its
 * values in members: LoadFromDataset reads every column with a default, and SaveToDataset or
 * SaveBasicFields write them back. The row-bound subclass overrides each getter to read the
 * current row and each setter to update the member and then the row. Assign and CopyFields go
 * through the virtual setters, so copying into a row-bound record writes the row.
 * TVLMTimeLogRecords owns its punches.
 */
#include "timeobject/attendance/timelogrecord.h"

using namespace kronivo;

namespace col {
// Column names shared by loading, saving and the row-bound getters.
const QString kPK = QStringLiteral("PK_EMPTIMELOGID");
const QString kSourceID = QStringLiteral("SOURCEID");
const QString kProcessed = QStringLiteral("Processed");
const QString kWorkTime = QStringLiteral("WorkTime");
const QString kDeviceCode = QStringLiteral("EMPDeviceCode");
const QString kInOutFlag = QStringLiteral("InOutFlag");
const QString kSource = QStringLiteral("Source");
const QString kCancelled = QStringLiteral("Cancelled");
const QString kStoredFlag = QStringLiteral("StoredFlag");
} // namespace col

bool TVLMTimeLogRecord::LoadFromDataset(const DataRow &row)
{
    // A NULL or missing column reads as the default given, so a partly filled row still loads.
    SetPK(int(readInteger(row, col::kPK, 0)));
    SetSourceID(int(readInteger(row, col::kSourceID, 0)));
    SetProcessed(readFlag(row, col::kProcessed, false));
    SetWorkTime(readDateTime(row, col::kWorkTime, zu::kEmptyDateTime));
    SetEmpDeviceCode(readText(row, col::kDeviceCode));
    SetInOutFlag(int(readInteger(row, col::kInOutFlag, ioOther)));
    SetSource(readText(row, col::kSource));
    SetCancelled(readFlag(row, col::kCancelled, false));
    SetStoredFlag(int(readInteger(row, col::kStoredFlag, 0)));
    // Returns true even when columns are missing.
    return true;
}

bool TVLMTimeLogRecord::SaveToDataset(DataRow &row) const
{
    writeValue(row, col::kPK, GetPK()); // refused by the generated key
    writeValue(row, col::kSourceID, GetSourceID());
    writeFlag(row, col::kProcessed, GetProcessed());
    writeDateTime(row, col::kWorkTime, GetWorkTime());
    writeValue(row, col::kDeviceCode, GetEmpDeviceCode());
    writeValue(row, col::kInOutFlag, GetInOutFlag());
    writeValue(row, col::kSource, GetSource());
    writeFlag(row, col::kCancelled, GetCancelled());
    writeValue(row, col::kStoredFlag, GetStoredFlag());
    // Returns true whatever each write returned.
    return true;
}

bool TVLMTimeLogRecord::SaveBasicFields(DataRow &row) const
{
    // The && chain stops at the first failed write. If WorkTime fails, InOutFlag and Source are
    // left untouched, while EmpDeviceCode has already been written.
    return writeValue(row, col::kDeviceCode, GetEmpDeviceCode()) && writeDateTime(row, col::kWorkTime, GetWorkTime())
           && writeValue(row, col::kInOutFlag, GetInOutFlag()) && writeValue(row, col::kSource, GetSource());
}

void TVLMTimeLogRecord::CopyFields(const TVLMTimeLogRecord &source)
{
    if (&source == this)
        return;
    // Virtual setters are used, so a row-bound target writes each value into its row; SourceID is
    // not copied.
    SetPK(source.GetPK());
    SetEmpDeviceCode(source.GetEmpDeviceCode());
    SetWorkTime(source.GetWorkTime());
    SetInOutFlag(source.GetInOutFlag());
    SetSource(source.GetSource());
    SetProcessed(source.GetProcessed());
    SetCancelled(source.GetCancelled());
    SetStoredFlag(source.GetStoredFlag());
}

// Live record: unbound rows read the defaults; StoredFlag reads -1 (no
// decision) for NULL, unlike loading.
int TVLMTimeLogDBRecord::GetStoredFlag() const
{
    return m_row ? int(readInteger(*m_row, col::kStoredFlag, stNoDecision)) : stNoDecision;
}
QString TVLMTimeLogDBRecord::GetEmpDeviceCode() const
{
    return m_row ? readText(*m_row, col::kDeviceCode) : QString();
}
bool TVLMTimeLogDBRecord::GetCancelled() const
{
    return m_row && readFlag(*m_row, col::kCancelled, false);
}
TDateTime TVLMTimeLogDBRecord::GetWorkTime() const
{
    return m_row ? readDateTime(*m_row, col::kWorkTime) : zu::kEmptyDateTime;
}
int TVLMTimeLogDBRecord::GetInOutFlag() const
{
    return m_row ? int(readInteger(*m_row, col::kInOutFlag, ioOther)) : ioOther;
}
int TVLMTimeLogDBRecord::GetPK() const
{
    return m_row ? int(readInteger(*m_row, col::kPK, 0)) : 0;
}
bool TVLMTimeLogDBRecord::GetProcessed() const
{
    return m_row && readFlag(*m_row, col::kProcessed, false);
}
QString TVLMTimeLogDBRecord::GetSource() const
{
    return m_row ? readText(*m_row, col::kSource) : QString();
}
int TVLMTimeLogDBRecord::GetSourceID() const
{
    return m_row ? int(readInteger(*m_row, col::kSourceID, 0)) : 0;
}

// Without a row the write is dropped, but the base setter has already stored the member. While
// unbound, the getters return defaults rather than what was set.
void TVLMTimeLogDBRecord::write(const char *column, const QVariant &value) const
{
    if (m_row)
        writeValue(*m_row, QString::fromLatin1(column), value);
}

void TVLMTimeLogDBRecord::SetStoredFlag(int value)
{
    TVLMTimeLogRecord::SetStoredFlag(value);
    // These column names are spelled out again. They must stay equal to the col constants the
    // getters read, or a setter writes one column and the getter reads another.
    write("StoredFlag", value);
}
void TVLMTimeLogDBRecord::SetSourceID(int value)
{
    TVLMTimeLogRecord::SetSourceID(value);
    write("SOURCEID", value);
}
void TVLMTimeLogDBRecord::SetEmpDeviceCode(const QString &value)
{
    TVLMTimeLogRecord::SetEmpDeviceCode(value);
    write("EMPDeviceCode", value);
}
void TVLMTimeLogDBRecord::SetWorkTime(TDateTime value)
{
    TVLMTimeLogRecord::SetWorkTime(value);
    // The row gets the value snapped to the millisecond, while the member keeps the unsnapped
    // value; the getter returns the row's.
    write("WorkTime", zu::snapToMillisecond(value));
}
void TVLMTimeLogDBRecord::SetInOutFlag(int value)
{
    TVLMTimeLogRecord::SetInOutFlag(value);
    write("InOutFlag", value);
}
void TVLMTimeLogDBRecord::SetPK(int value)
{
    TVLMTimeLogRecord::SetPK(value);
    write("PK_EMPTIMELOGID", value);
}
void TVLMTimeLogDBRecord::SetProcessed(bool value)
{
    TVLMTimeLogRecord::SetProcessed(value);
    // Flags are written as 1 or 0.
    write("Processed", value ? 1 : 0);
}
void TVLMTimeLogDBRecord::SetSource(const QString &value)
{
    TVLMTimeLogRecord::SetSource(value);
    write("Source", value);
}
void TVLMTimeLogDBRecord::SetCancelled(bool value)
{
    TVLMTimeLogRecord::SetCancelled(value);
    write("Cancelled", value ? 1 : 0);
}

// Each punch sits behind its own unique_ptr, so references returned here survive later AddNew
// calls; Clear destroys them.
TVLMTimeLogRecord &TVLMTimeLogRecords::AddNew()
{
    m_items.push_back(std::make_unique<TVLMTimeLogRecord>());
    return *m_items.back();
}
