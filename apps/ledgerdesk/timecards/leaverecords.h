#pragma once
// The leave records the leave editors write (HR_EMPLEAVE), and the two
// lists of leave types they choose from: ordinary leave (SpecialFlag 0)
// and field work (SpecialFlag 1); a type of any other kind is in neither.
#include "dataset/database.h"
#include "timeobject/leavetime.h"
#include "timeobject/leavetype.h"

#include <QtCore/QList>
#include <QtCore/QPair>

namespace ledgerdesk {

// A new record (no key) is inserted and gets its key; a known one updated.
bool SaveLeaveRecord(kronivo::Database &db, TVLMLeaveTime &leave, QString *error);
bool DeleteLeaveRecord(kronivo::Database &db, int leaveId, QString *error);

class TdmTimeBillLookup {
public:
    // Reads HR_EMPLEAVETYPE again; false with error.
    bool Reload(kronivo::Database &db, QString *error = nullptr);
    // (key, name) of the types of one kind, by key.
    QList<QPair<int, QString>> TypesOfKind(int specialFlag) const;
    // The first type of the kind, 0 when it has none.
    int FirstTypeOfKind(int specialFlag) const;
    QString CodeOf(int typeId) const;
    QString NameOf(int typeId) const;

private:
    struct Type {
        int id = 0;
        int specialFlag = 0;
        QString code;
        QString name;
    };
    QList<Type> m_types;
};

} // namespace ledgerdesk
