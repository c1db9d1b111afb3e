#pragma once
// The rows a data view reads. The layout engine moves the cursor itself and
// knows nothing of where the rows come from (report/datasetcursor.h reads a
// module's dataset).

#include <QtCore/QString>
#include <QtCore/QVariant>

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

} // namespace kronivo::report
