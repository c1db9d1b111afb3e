#pragma once
// The rows a data view reads. The layout engine moves the cursor itself, so
// a cursor over a module's dataset runs the dataset's own scroll handlers
// (detail datasets follow their master, calculated rows are filled).

#include <QtCore/QString>
#include <QtCore/QVariant>

class TDataSet;
class TField;

namespace kronivo::report {

class ReportCursor {
public:
    virtual ~ReportCursor() = default;
    // To the first row (opening the rows when needed).
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual bool hasField(const QString &name) const = 0;
    // The current row's value; dates as QDateTime, NULL as a null QVariant.
    virtual QVariant value(const QString &name) const = 0;
};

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
