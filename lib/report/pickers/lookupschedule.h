#pragma once
// The pay periods of one pay-period type and year (the pay-period picker's
// list), and the pay-period types (one process-wide module). Changing the
// type and the year inside one update bracket reopens the periods once.

#include "ui/forms/vlmdatamodule.h"

#include "dataset/filtering/datasetcomponents.h"

class TVLMADODataset;

class TdmLookupSchedule : public TVLMDataModule {
    Q_OBJECT
public:
    explicit TdmLookupSchedule(QObject *parent = nullptr);
    ~TdmLookupSchedule() override;

    TVLMADODataset *idsSchedule;

    int SchTypeID() const { return m_schTypeId; }
    int Year() const { return m_year; }
    void SetSchTypeID(int id);
    void SetYear(int year);
    void BeginUpdate();
    void EndUpdate();
    // Arms "SchTypeID" and "YearOF" with the type and year and reopens the periods.
    void Refresh();
    int RefreshCount() const { return m_refreshes; }

    // "" for no month, the Thai month name for 1 to 12, "N/A" for any other number.
    static QString MonthName(const QVariant &monthOf);
    // The calculated field "xfMonthName" of pay-period rows, from their MonthOf.
    static void AddMonthNameField(TVLMExtraFields &fields);

private:
    void Changed();
    TVLMExtraFields m_extraFields;
    int m_schTypeId = -1;
    int m_year;
    int m_updateDepth = 0;
    int m_startTypeId = -1;
    int m_startYear = 0;
    int m_refreshes = 0;
};

class TdmLookupScheduleType : public TVLMDataModule {
    Q_OBJECT
public:
    explicit TdmLookupScheduleType(QObject *parent = nullptr);
    TVLMADODataset *idsScheduleType;
};
