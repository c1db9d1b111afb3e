#pragma once
// The two lists of leave types the leave editors choose from: ordinary
// leave (SpecialFlag 0) and field work (SpecialFlag 1); a type of any other
// kind is in neither. The records they write go through the leave store.
#include "dataset/connection/database.h"
#include "timeobject/attendance/leavetype.h"

#include <QtCore/QList>
#include <QtCore/QPair>

namespace ledgerdesk {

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
