#pragma once
// The value texts of the edit log and the kinds of time card columns.

#include "zu/values/zudatetime.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

namespace kronivo {

// The text that stands for NULL in Oldvalue/Newvalue.
QString editLogNullText();
// NULL "ค่าว่าง"; a date-time "yyyymmdd,hhnnss"; an integer its decimal
// text; a float the shortest text that reads back the same (2.17, not
// 2.1699999999999999). A double is taken for a date-time when dateTime is set.
QString editLogValueText(const QVariant &value, bool dateTime = false);
// "yyyymmdd,hhnnss" back to a time; nullopt for NULL or an impossible
// date or time. A part that is no number counts as 0.
std::optional<TDateTime> parseEditLogDateTime(const QVariant &value);

} // namespace kronivo

// The kind of a time card column, and the period of an In/Out column.
class TFieldNameToClassField {
public:
    enum Kind {
        fkNone = 0,
        fkWorkingFlag = 1,
        fkSpecWorkFlag = 2,
        fkIn = 3,
        fkOut = 4,
        fkTotalWorkTime = 5,
        fkTotalRegularTime = 6,
        fkTotalOpTime = 7,
        fkTotalOT = 8,
        fkIsOTAccept = 9,
    };
    void SetFieldName(const QString &name);
    Kind GetKind() const { return m_kind; }
    int GetPeriodIndex() const { return m_periodIndex; }

private:
    Kind m_kind = fkNone;
    int m_periodIndex = -1;
};
