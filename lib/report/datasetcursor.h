#pragma once
// The layout engine's rows read from a report module's dataset. The engine
// moves the cursor itself, so the dataset's own scroll handlers run (detail
// datasets follow their master, calculated rows are filled).

#include "reportengine/layout/reportcursor.h"

class TDataSet;
class TField;

namespace kronivo::report {

// A field's value as reports show it: dates as QDateTime, NULL as a null QVariant.
QVariant fieldReportValue(const TField *field);
QVariant cellReportValue(const QVariant &cell, const TField *field);

// A cursor over a dataset, opened on first() when it is closed.
class DataSetCursor : public ReportCursor {
public:
    explicit DataSetCursor(TDataSet *dataSet)
        : m_dataSet(dataSet)
    {}
    void first() override;
    void next() override;
    bool eof() const override;
    bool hasField(const QString &name) const override;
    QVariant value(const QString &name) const override;
    TDataSet *dataSet() const { return m_dataSet; }

private:
    TDataSet *m_dataSet;
};

} // namespace kronivo::report
