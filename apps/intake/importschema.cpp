// The suite's tables as the import tool copies them: parents before the
// tables that refer to them, captions shown to the user.
#include "tableschema.h"

namespace {

struct TableEntry {
    const char *name;
    const char *caption;
};

// Schema order; the passes copy a table once its parents are copied.
constexpr TableEntry kTables[] = {
    {"HR_EMPSHIFT", "ตารางกะ"},
    {"HR_PAYRLMSCHTYPE", "ตารางประเภทงวด"},
    {"HR_EMPLEAVETYPE", "ตารางประเภทการลา"},
    {"HR_COMPANYDOMAIN", "ตารางฝ่าย/แผนก"},
    {"HR_EMPTIMELOG", "ตารางการลงเวลา"},
    {"HR_EMPSHIFTDETAIL", "ตารางวันทำงานในกะ"},
    {"HR_PAYRLMSCHEDULE", "ตารางงวด"},
    {"HR_EMP", "ตารางพนักงาน"},
    {"HR_EMPTIMEBILLEDITLOG", "ตารางการแก้ไขข้อมูลการเข้างาน"},
    {"HR_EMPFINGERPRINT", "ตารางลายนิ้วมือพนักงาน"},
    {"HR_EMPTIMEBILL", "ตารางการเข้างาน"},
    {"HR_EMPLEAVE", "ตารางการลาของพนักงาน"},
    {"HR_EMPATTNSUM", "ตารางสรุปเวลาทำงานของพนักงาน"},
    {"HR_EMPSHIFTREFMASTER", "ตารางกะอ้างอิง"},
    {"HR_EMPSHIFTREF", "ตารางวันทำงานอ้างอิง"},
    // Without it every former holiday is a working day the employees were
    // absent from, once the destination's time cards are rebuilt.
    {"GB_CALENDAR", "ตารางปฏิทินการทำงาน"},
};

struct LinkEntry {
    const char *table;
    const char *childField;
    const char *parentTable;
    const char *parentKeyField;
};

// Punches name their employee by device code and have no links. The
// department tree refers to itself: a section to its department, every
// domain to the department at its root.
constexpr LinkEntry kLinks[] = {
    {"HR_COMPANYDOMAIN", "ParentDomainID", "HR_COMPANYDOMAIN", "PK_DomainID"},
    {"HR_COMPANYDOMAIN", "RootDomainID", "HR_COMPANYDOMAIN", "PK_DomainID"},
    {"HR_EMPSHIFTDETAIL", "EMPSHIFTID", "HR_EMPSHIFT", "PK_EMPSHIFTID"},
    {"HR_PAYRLMSCHEDULE", "PaymentSchTypeID", "HR_PAYRLMSCHTYPE", "PK_SCHTypeID"},
    {"HR_EMP", "SHIFTID", "HR_EMPSHIFT", "PK_EMPSHIFTID"},
    {"HR_EMP", "PaymentTypeID", "HR_PAYRLMSCHTYPE", "PK_SCHTypeID"},
    {"HR_EMP", "DomainID", "HR_COMPANYDOMAIN", "PK_DomainID"},
    {"HR_EMPTIMEBILLEDITLOG", "EMPID", "HR_EMP", "PK_EMPID"},
    {"HR_EMPFINGERPRINT", "EMPID", "HR_EMP", "PK_EMPID"},
    {"HR_EMPTIMEBILL", "EMPID", "HR_EMP", "PK_EMPID"},
    {"HR_EMPLEAVE", "EmpID", "HR_EMP", "PK_EMPID"},
    {"HR_EMPLEAVE", "LeaveTypeID", "HR_EMPLEAVETYPE", "PK_EmpLeaveTypeID"},
    {"HR_EMPATTNSUM", "EmpID", "HR_EMP", "PK_EMPID"},
    {"HR_EMPATTNSUM", "ScheduleID", "HR_PAYRLMSCHEDULE", "PK_PayRLMScheduleID"},
    {"HR_EMPSHIFTREFMASTER", "EmpID", "HR_EMP", "PK_EMPID"},
    {"HR_EMPSHIFTREFMASTER", "ScheduleID", "HR_PAYRLMSCHEDULE", "PK_PayRLMScheduleID"},
    {"HR_EMPSHIFTREF", "EmpID", "HR_EMP", "PK_EMPID"},
    {"HR_EMPSHIFTREF", "ScheduleID", "HR_PAYRLMSCHEDULE", "PK_PayRLMScheduleID"},
    {"HR_EMPSHIFTREF", "EmpShiftRefMSID", "HR_EMPSHIFTREFMASTER", "PK_EMPSHIFTREFMSID"},
};

bool AddTables(TVLMTableSchemaList &list)
{
    for (const TableEntry &entry : kTables)
        if (!list.AddTable(QString::fromLatin1(entry.name), QString::fromUtf8(entry.caption)))
            return false;
    return true;
}

bool AddKeyLinks(TVLMTableSchemaList &list)
{
    for (const LinkEntry &entry : kLinks) {
        TVLMTableSchemaItem *child = list.FindTable(QString::fromLatin1(entry.table));
        TVLMTableSchemaItem *parent = list.FindTable(QString::fromLatin1(entry.parentTable));
        if (!child || !parent)
            return false;
        child->AddKeyLink(QString::fromLatin1(entry.childField), parent, QString::fromLatin1(entry.parentKeyField));
    }
    return true;
}

// Totals a row of an older database may lack start at zero.
bool SetDefaults(TVLMTableSchemaList &list)
{
    TVLMTableSchemaItem *timeCards = list.FindTable(QStringLiteral("HR_EMPTIMEBILL"));
    TVLMTableSchemaItem *summaries = list.FindTable(QStringLiteral("HR_EMPATTNSUM"));
    if (!timeCards || !summaries)
        return false;
    timeCards->AddZeroDefaults({QStringLiteral("TotalWorkTime"), QStringLiteral("TotalRegularTime"), QStringLiteral("TotalOT"),
                                QStringLiteral("TotalOpTime")});
    summaries->AddZeroDefaults({QStringLiteral("AmountTime"), QStringLiteral("AmountHour"), QStringLiteral("AmountDay")});
    return true;
}

// A punch without its device code belongs to nobody.
bool SetRequiredColumns(TVLMTableSchemaList &list)
{
    TVLMTableSchemaItem *punches = list.FindTable(QStringLiteral("HR_EMPTIMELOG"));
    if (!punches)
        return false;
    punches->RequiredColumns << QStringLiteral("EMPDeviceCode");
    return true;
}

} // namespace

bool BuildImportSchema(TVLMTableSchemaList &list)
{
    if (!list.OwnsItems())
        return false;
    list.Clear();
    return AddTables(list) && AddKeyLinks(list) && SetDefaults(list) && SetRequiredColumns(list);
}

void CopySchemaItems(const TVLMTableSchemaList &from, TVLMTableSchemaList &to)
{
    to.Clear();
    for (int i = 0; i < from.Count(); ++i)
        to.Add(from.GetItem(i));
}
