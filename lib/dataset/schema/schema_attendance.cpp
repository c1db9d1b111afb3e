// Punches, time cards, their edit log, leave and the period summaries.
#include "dataset/schema/schemacatalogue.h"

namespace kronivo::schema {

namespace {

// Width shared by the code-like text columns: device codes, sources, leave codes, bill numbers and
// the summary lock.
constexpr int kAttendanceCodeSize = 50;
// Width of each In/Out flag-letter column of a time card, including the two overtime flag columns.
constexpr int kFlagLettersSize = 50;
// Width of the edit log's old and new values and of leave descriptions.
constexpr int kRemarkSize = 255;
// The loops in timeCards() build In1 to In6, Out1 to Out6 and their flag columns from this count,
// so changing it changes the table's columns.
constexpr int kPairsPerDay = 6;
// The version that added the punches' index in time order: the text export
// reads years of punches by time, and a sort of them all would come first.
constexpr int kPunchTimeIndexVersion = 4;

// The columns a punch is made of; the terminal's local cache keeps the same.
QVector<ColumnDef> punchColumns()
{
    // Both punches() and punchCache() start from this list, so a column added here reaches both
    // the main table and the terminal's cache; each then appends its own columns.
    return {
        key(QStringLiteral("PK_EMPTIMELOGID")),
        integer(QStringLiteral("SOURCEID")).byDefault(0).note(QStringLiteral("the source that produced the punch; 0 when none")),
        text(QStringLiteral("EMPDeviceCode"), kAttendanceCodeSize)
            .note(QStringLiteral("HR_EMP.DeviceCode; punches find their employee by it")),
        text(QStringLiteral("Source"), kAttendanceCodeSize).note(QStringLiteral("name of the input device or program")),
        flag(QStringLiteral("Cancelled")).note(QStringLiteral("1: void; the engine skips it")),
        dateTime(QStringLiteral("WorkTime")).notNull().note(QStringLiteral("the moment of the punch")),
        flag(QStringLiteral("Processed")).note(QStringLiteral("1: placed into a time card at least once")),
        integer(QStringLiteral("InOutFlag")).note(QStringLiteral("0 in, 1 out, 2 other (also NULL), 3 automatic")),
        integer(QStringLiteral("StoredFlag")).note(QStringLiteral("0 taken as In, 1 as Out, 2 as neither")),
    };
}

TableDef punches()
{
    TableDef t;
    t.name = QStringLiteral("HR_EMPTIMELOG");
    t.note = QStringLiteral("One row per punch at a terminal: device code, moment, intent and what the engine made of it");
    // Each call builds a fresh list, so appending below does not touch the cache's columns.
    t.columns = punchColumns();
    // These columns belong to the main punch table only: how the row names its employee, the two
    // alternative employee references, and whether the row came by replication.
    t.columns << integer(QStringLiteral("UseCodeType"))
                     .byDefault(0)
                     .note(QStringLiteral("how the row names its employee: 0 device code, 1 EmpID, 2 EmpCode"))
              << integer(QStringLiteral("EmpID")).note(QStringLiteral("HR_EMP.PK_EMPID when UseCodeType is 1"))
              << text(QStringLiteral("EmpCode"), kAttendanceCodeSize).note(QStringLiteral("HR_EMP.EMPCode when UseCodeType is 2"))
              << flag(QStringLiteral("IsFromServer")).note(QStringLiteral("1: received from another branch by replication"));
    t.primaryKey = {QStringLiteral("PK_EMPTIMELOGID")};
    // The key after the time gives punches of the same moment one order on
    // every backend; the columns the text export's default layout writes
    // follow, so that it reads the index alone, in order, instead of looking
    // each punch up in the table.
    IndexDef byTime = index(QStringLiteral("IX_HR_EMPTIMELOG_TIME"),
                            {QStringLiteral("WorkTime"), QStringLiteral("PK_EMPTIMELOGID"), QStringLiteral("EMPDeviceCode"),
                             QStringLiteral("InOutFlag"), QStringLiteral("Cancelled")});
    // Only this index carries the version, so the upgrade step for that version creates just this
    // index on an existing punch table through createIndex.
    byTime.sinceVersion = kPunchTimeIndexVersion;
    // byTime is built first so that its sinceVersion can be set before it joins the list after the
    // device-and-time index.
    t.indexes = {lookupIndex(QStringLiteral("IX_HR_EMPTIMELOG_DEVICE_TIME"),
                             {QStringLiteral("EMPDeviceCode"), QStringLiteral("WorkTime")}),
                 byTime};
    return t;
}

TableDef punchCache()
{
    TableDef t;
    t.name = QStringLiteral("HR_EMPTIMELOGCACHE");
    t.note = QStringLiteral("The terminal's punches that the main database could not take yet, uploaded oldest first");
    t.columns = punchColumns();
    // These cache-only columns carry the device setting and the duplicate window to the upload and
    // mark each row's upload state. The cache declares no indexes and none of the main table's
    // employee-naming columns.
    t.columns
        << flag(QStringLiteral("processtotimebill")).note(QStringLiteral("the device's setting, handed to the engine on upload"))
        << integer(QStringLiteral("DupTime")).byDefault(0).note(QStringLiteral("seconds: the duplicate window in force"))
        << integer(QStringLiteral("processedtomaster")).note(QStringLiteral("1 once uploaded or refused; NULL pending"));
    t.primaryKey = {QStringLiteral("PK_EMPTIMELOGID")};
    return t;
}

TableDef timeCards()
{
    TableDef t;
    t.name = QStringLiteral("HR_EMPTIMEBILL");
    t.note = QStringLiteral(
        "One time card row per employee and work date: six In/Out pairs with flag letters, day status and totals in hours");
    // EMPID and WorkDate are not null because they form the unique day index below.
    t.columns = {
        key(QStringLiteral("PK_EMPTIMEBILLID")),
        integer(QStringLiteral("EMPID")).notNull().note(QStringLiteral("HR_EMP.PK_EMPID")),
        dateTime(QStringLiteral("WorkDate")).notNull().note(QStringLiteral("the logical work date; date part only")),
        integer(QStringLiteral("WorkingFlag")).byDefault(0).note(QStringLiteral("0 working day, 1 day off")),
        integer(QStringLiteral("SpecWorkFlag")).note(QStringLiteral("the day status code")),
        flag(QStringLiteral("IsValid")).note(QStringLiteral("1 when no pair has one end only")),
    };
    // Adds In1, Out1, In2, Out2 and so on up to Out6: twelve date-time columns.
    for (int i = 1; i <= kPairsPerDay; ++i)
        t.columns << dateTime(QStringLiteral("In%1").arg(i)) << dateTime(QStringLiteral("Out%1").arg(i));
    // Then adds the twelve flag-letter columns In1Flag to Out6Flag, placed after all the time
    // columns rather than beside each one.
    for (int i = 1; i <= kPairsPerDay; ++i)
        t.columns << text(QStringLiteral("In%1Flag").arg(i), kFlagLettersSize)
                  << text(QStringLiteral("Out%1Flag").arg(i), kFlagLettersSize);
    // The totals default to 0, so a row written without computed hours still holds zero rather
    // than null.
    t.columns << flag(QStringLiteral("IsOTAccept")).note(QStringLiteral("overtime of the day approved"))
              << real(QStringLiteral("TotalWorkTime")).byDefault(0).note(QStringLiteral("hours present, less breaks"))
              << real(QStringLiteral("TotalRegularTime"))
                     .byDefault(0)
                     .note(QStringLiteral("hours present inside the shift, less breaks"))
              << real(QStringLiteral("TotalOT")).byDefault(0).note(QStringLiteral("overtime hours"))
              << real(QStringLiteral("TotalOpTime")).byDefault(0).note(QStringLiteral("regular hours of a field-work day"))
              << dateTime(QStringLiteral("TMExcess")).note(QStringLiteral("first punch of the day that found no free place"))
              // Carried for other tools; the engine neither reads nor writes them.
              << dateTime(QStringLiteral("OTIn1")) << dateTime(QStringLiteral("OTOut1"))
              << text(QStringLiteral("OTIn1Flag"), kFlagLettersSize) << text(QStringLiteral("OTOut1Flag"), kFlagLettersSize)
              << text(QStringLiteral("WorkBillNo"), kAttendanceCodeSize)
              << text(QStringLiteral("SummaryLock"), kAttendanceCodeSize) << real(QStringLiteral("CustomAmt1"))
              << real(QStringLiteral("CustomAmt2"));
    t.primaryKey = {QStringLiteral("PK_EMPTIMEBILLID")};
    // Allows at most one time card row per employee and work date; a second insert for the same
    // pair fails in the database.
    t.indexes = {uniqueIndex(QStringLiteral("UX_HR_EMPTIMEBILL_DAY"), {QStringLiteral("EMPID"), QStringLiteral("WorkDate")})};
    return t;
}

TableDef editLog()
{
    TableDef t;
    t.name = QStringLiteral("HR_EMPTIMEBILLEDITLOG");
    t.note = QStringLiteral("Every operator change to a time card row, replayed when the period is built again");
    t.columns = {
        key(QStringLiteral("PK_EMPTIMEBILLEDITLOGID")),
        dateTime(QStringLiteral("EditTime")).note(QStringLiteral("when the change was made")),
        integer(QStringLiteral("EmpID")).notNull(),
        text(QStringLiteral("Fieldname"), kAttendanceCodeSize).note(QStringLiteral("the time card column changed")),
        dateTime(QStringLiteral("LogicalDate")).note(QStringLiteral("the WorkDate of the row changed")),
        integer(QStringLiteral("UserID")).byDefault(0).note(QStringLiteral("VLM_USER.PK_USERID; 0 when nobody is logged in")),
        text(QStringLiteral("Oldvalue"), kRemarkSize),
        text(QStringLiteral("Newvalue"), kRemarkSize),
        integer(QStringLiteral("EditAction")).byDefault(0).note(QStringLiteral("0 unspecified, 1 insert, 2 edit, 3 calculated")),
    };
    t.primaryKey = {QStringLiteral("PK_EMPTIMEBILLEDITLOGID")};
    // Indexed by employee and logical date, the WorkDate of the time card row each change belongs
    // to.
    t.indexes = {
        lookupIndex(QStringLiteral("IX_HR_EMPTIMEBILLEDITLOG_DAY"), {QStringLiteral("EmpID"), QStringLiteral("LogicalDate")})};
    return t;
}

TableDef leaveTypes()
{
    TableDef t;
    t.name = QStringLiteral("HR_EMPLEAVETYPE");
    t.note = QStringLiteral("Leave types: code, name, allowance and whether the type is leave or field work");
    // Leave rows copy LeaveCode and SpecialFlag from here next to LeaveTypeID; no foreign key
    // between the two tables is declared in these definitions.
    t.columns = {
        key(QStringLiteral("PK_EMPLeaveTypeID")),
        text(QStringLiteral("LeaveCode"), kAttendanceCodeSize),
        text(QStringLiteral("LeaveName"), 100),
        integer(QStringLiteral("MaxLeave")).byDefault(0).note(QStringLiteral("allowance in days")),
        integer(QStringLiteral("SpecialFlag")).byDefault(0).note(QStringLiteral("0 leave, 1 field work")),
        integer(QStringLiteral("DefaultCalcType")).byDefault(-1).note(QStringLiteral("LeaveCalcType proposed for new leave")),
    };
    t.primaryKey = {QStringLiteral("PK_EMPLeaveTypeID")};
    return t;
}

TableDef leave()
{
    TableDef t;
    t.name = QStringLiteral("HR_EMPLEAVE");
    t.note = QStringLiteral("One row per employee, date and leave: whole day, half day or a time range");
    // EMPID and LeaveDate are required, while the type reference may stay null.
    t.columns = {
        key(QStringLiteral("PK_EMPLeaveID")),
        integer(QStringLiteral("EMPID")).notNull().note(QStringLiteral("HR_EMP.PK_EMPID")),
        integer(QStringLiteral("LeaveTypeID")).note(QStringLiteral("HR_EMPLEAVETYPE.PK_EMPLeaveTypeID")),
        text(QStringLiteral("LeaveCode"), kAttendanceCodeSize).note(QStringLiteral("copy of the type's code")),
        dateTime(QStringLiteral("LeaveDate")).notNull().note(QStringLiteral("the day of the leave")),
        integer(QStringLiteral("LeavePeriodType"))
            .byDefault(0)
            .note(QStringLiteral("0 whole day, 1 time range, 2 morning, 3 afternoon")),
        dateTime(QStringLiteral("LeaveBeginTime")).note(QStringLiteral("time of day, range leave only")),
        dateTime(QStringLiteral("LeaveEndTime")).note(QStringLiteral("time of day, range leave only")),
        real(QStringLiteral("LeaveAmount")).byDefault(0).note(QStringLiteral("hours")),
        real(QStringLiteral("LeaveAmountDay")).byDefault(0).note(QStringLiteral("fraction of the day")),
        text(QStringLiteral("LeaveDesc"), kRemarkSize),
        integer(QStringLiteral("SpecialFlag")).byDefault(0).note(QStringLiteral("copy of the type's SpecialFlag")),
        integer(QStringLiteral("LeaveCalcType"))
            .byDefault(0)
            .note(QStringLiteral("0 as leave, 1 as field work, 2 as regular work")),
    };
    t.primaryKey = {QStringLiteral("PK_EMPLeaveID")};
    // Indexed by employee and leave date, for finding one employee's leave on given days.
    t.indexes = {lookupIndex(QStringLiteral("IX_HR_EMPLEAVE_DAY"), {QStringLiteral("EMPID"), QStringLiteral("LeaveDate")})};
    return t;
}

TableDef summaryTypes()
{
    TableDef t;
    t.name = QStringLiteral("HR_EMPATTNSUMTYPE");
    t.note = QStringLiteral("The eleven attendance summary types with their Thai and English names");
    // The key column is a not-null integer() rather than key(); no other table in this file
    // declares its key this way.
    t.columns = {
        integer(QStringLiteral("PK_ATTNTypeID")).notNull(),
        text(QStringLiteral("Description"), 100),
        text(QStringLiteral("DescriptionEN"), 100),
    };
    t.primaryKey = {QStringLiteral("PK_ATTNTypeID")};
    return t;
}

TableDef summaries()
{
    TableDef t;
    t.name = QStringLiteral("HR_EMPATTNSUM");
    t.note = QStringLiteral("One row per employee, pay period and summary type: occurrences, hours and days");
    // The employee, type and period references are all required, since each summary row belongs to
    // one of each.
    t.columns = {
        key(QStringLiteral("PK_EMPATTNSUMID")),
        integer(QStringLiteral("EmpID")).notNull(),
        integer(QStringLiteral("ATTNTypeID")).notNull().note(QStringLiteral("HR_EMPATTNSUMTYPE.PK_ATTNTypeID")),
        integer(QStringLiteral("ScheduleID")).notNull().note(QStringLiteral("HR_PAYRLMSCHEDULE.PK_PayRLMScheduleID")),
        real(QStringLiteral("AmountTime")).byDefault(0),
        real(QStringLiteral("AmountHour")).byDefault(0),
        real(QStringLiteral("AmountDay")).byDefault(0),
        flag(QStringLiteral("isEffective")).note(QStringLiteral("1 confirmed; the engine writes 0")),
        text(QStringLiteral("Description"), 100),
        text(QStringLiteral("DescriptionEN"), 100),
    };
    t.primaryKey = {QStringLiteral("PK_EMPATTNSUMID")};
    // Indexed by employee and pay period, the pair that the summaries of one period share.
    t.indexes = {lookupIndex(QStringLiteral("IX_HR_EMPATTNSUM_PERIOD"), {QStringLiteral("EmpID"), QStringLiteral("ScheduleID")})};
    return t;
}

} // namespace

// Tables are added in this order, which createSchema follows; the punch cache and the fingerprint
// copy go into the local cache catalogue instead.
void addAttendanceTables(SchemaCatalogue &catalogue)
{
    catalogue.addTable(punches());
    catalogue.addTable(timeCards());
    catalogue.addTable(editLog());
    catalogue.addTable(leaveTypes());
    catalogue.addTable(leave());
    catalogue.addTable(summaryTypes());
    catalogue.addTable(summaries());
}

// What a terminal identifies by, kept so that one started while the main
// database is away still knows everyone.
TableDef enrolledCopy()
{
    // This function sits outside the anonymous namespace, so code elsewhere can call it. Its
    // sinceVersion of 2 matches the local cache's second step, so an upgrade from version 1
    // creates this table whole.
    TableDef t;
    t.name = QStringLiteral("HR_EMPFINGERPRINTCOPY");
    t.note = QStringLiteral("The terminal's copy of the usable enrolled fingers with their employees, rewritten after a "
                            "reload that found them changed");
    t.sinceVersion = 2;
    t.columns = {
        key(QStringLiteral("PK_COPYID")),
        integer(QStringLiteral("EMPID")).notNull().note(QStringLiteral("HR_EMP.PK_EMPID")),
        text(QStringLiteral("EMPCode"), 50),
        text(QStringLiteral("DeviceCode"), 50),
        text(QStringLiteral("TitleEN"), 50),
        text(QStringLiteral("FirstNameEN"), 100),
        text(QStringLiteral("LastNameEN"), 100),
        text(QStringLiteral("TitleTH"), 50),
        text(QStringLiteral("FirstNameTH"), 100),
        text(QStringLiteral("LastNameTH"), 100),
        dateTime(QStringLiteral("StartDate")),
        integer(QStringLiteral("FingerIndex")),
        integer(QStringLiteral("GValue")),
        blob(QStringLiteral("Features")),
        flag(QStringLiteral("IsNotForAttn")),
        integer(QStringLiteral("AccessControlBits")).byDefault(0),
        text(QStringLiteral("KeyCode"), 50).noCase(),
        flag(QStringLiteral("IsAccessPeriodLimited")),
        dateTime(QStringLiteral("AccessPeriodStart")),
        dateTime(QStringLiteral("AccessPeriodEnd")),
    };
    t.primaryKey = {QStringLiteral("PK_COPYID")};
    return t;
}

void addLocalCacheTables(SchemaCatalogue &catalogue)
{
    // The SchemaMigrator constructor asserts that every catalogue it is given holds the version
    // table, so the cache catalogue adds its own.
    catalogue.addTable(schemaVersionTable());
    catalogue.addTable(punchCache());
    catalogue.addTable(enrolledCopy());
}

} // namespace kronivo::schema
