/*
 * Maps each build phase of the engine to a translated progress text in the "BuildPhase" context.
 */
#include "ledgerdesk/timecards/buildphasetext.h"

#include <QtCore/QCoreApplication>

namespace ledgerdesk {

QString BuildPhaseText(TdmBasicTimeBillMain::BuildPhase phase)
{
    using Phase = TdmBasicTimeBillMain::BuildPhase;
    switch (phase) {
    case Phase::Rows: return QCoreApplication::translate("BuildPhase", "กำลังสร้าง TimeBill");
    case Phase::Punches: return QCoreApplication::translate("BuildPhase", "กำลังดึงข้อมูล");
    case Phase::EditLog: return QCoreApplication::translate("BuildPhase", "กำลังดึงข้อมูลที่แก้ไข");
    case Phase::Summary: return QCoreApplication::translate("BuildPhase", "กำลังสรุปข้อมูลทั้งหมด");
    }
    // A value outside the four listed phases gives an empty text.
    return QString();
}

} // namespace ledgerdesk
