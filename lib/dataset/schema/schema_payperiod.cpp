// Pay-period types and the pay periods generated from them.
#include "dataset/schema/schemacatalogue.h"

namespace kronivo::schema {

namespace {

// Width of each SchDef day-rule text; the sample rule in the column note is 24 characters.
constexpr int kDayRuleSize = 50;
// Four rule columns match the largest period count that SchType allows: code 2, four periods a
// month.
constexpr int kRulesPerMonth = 4;

TableDef payPeriodTypes()
{
    TableDef t;
    t.name = QStringLiteral("HR_PAYRLMSCHTYPE");
    t.note = QStringLiteral("Pay-period types: periods per month and each period's payment and end day rules");
    t.columns = {
        key(QStringLiteral("PK_SCHTypeID")),
        text(QStringLiteral("SchTypeName"), 100),
        text(QStringLiteral("SchTypeDesc"), 255),
        integer(QStringLiteral("SchType")).byDefault(0).note(QStringLiteral("0 one period a month, 1 two, 2 four")),
        integer(QStringLiteral("SchSpecDateType")).byDefault(1).note(QStringLiteral("1 day of the month, 0 n-th weekday")),
    };
    // Appends SchDef1 to SchDef4 after the five fixed columns, giving nine columns. Each pass
    // fills %1 with i in both the column name and its note, so SchDef3 describes period 3.
    for (int i = 1; i <= kRulesPerMonth; ++i)
        t.columns << text(QStringLiteral("SchDef%1").arg(i), kDayRuleSize)
                         .note(QStringLiteral("day rules of period %1, e.g. V|P,1,25,1,01,0|S,1,31,1,00,0|").arg(i));
    t.primaryKey = {QStringLiteral("PK_SCHTypeID")};
    return t;
}

// Each row points at its type through PaymentSchTypeID. Both BeginDate and EndDate are inclusive,
// so a period from the 1st to the 15th covers 15 days. MonthOf may exceed 12, so it is not limited
// to calendar months.
TableDef payPeriods()
{
    TableDef t;
    t.name = QStringLiteral("HR_PAYRLMSCHEDULE");
    t.note = QStringLiteral("One row per pay period of a type and year: first and last day, payment date");
    t.columns = {
        key(QStringLiteral("PK_PayRLMScheduleID")),
        integer(QStringLiteral("ScheduleNo")).note(QStringLiteral("number of the period in its year, from 1")),
        dateTime(QStringLiteral("PaymentDate")),
        integer(QStringLiteral("YearOf")),
        integer(QStringLiteral("PaymentSchTypeID")).notNull().note(QStringLiteral("HR_PAYRLMSCHTYPE.PK_SCHTypeID")),
        flag(QStringLiteral("IsEndTask")),
        dateTime(QStringLiteral("BeginDate")).note(QStringLiteral("first day, included")),
        dateTime(QStringLiteral("EndDate")).note(QStringLiteral("last day, included")),
        integer(QStringLiteral("MonthOf")).note(QStringLiteral("month index it was generated for; may exceed 12")),
        integer(QStringLiteral("DayOf")).note(QStringLiteral("ISO weekday of PaymentDate")),
        flag(QStringLiteral("IsCalSS")),
        flag(QStringLiteral("IsEndMonth")),
    };
    t.primaryKey = {QStringLiteral("PK_PayRLMScheduleID")};
    // Type first, then BeginDate, so the periods of one type can be read in date order.
    t.indexes = {lookupIndex(QStringLiteral("IX_HR_PAYRLMSCHEDULE_TYPE"),
                             {QStringLiteral("PaymentSchTypeID"), QStringLiteral("BeginDate")})};
    return t;
}

} // namespace

// The type table goes in before the periods table whose PaymentSchTypeID refers to it.
void addPayPeriodTables(SchemaCatalogue &catalogue)
{
    catalogue.addTable(payPeriodTypes());
    catalogue.addTable(payPeriods());
}

// The lambda runs once, on the first call, and fills a function-local static, so every call
// returns a reference to the same definition. addPayPeriodTables never registers it, although it
// shares the name HR_PAYRLMSCHTYPE with the current layout. Worked mapping: a type with SchType 1
// (two periods a month) appears here with SchSubType 2. The older IsDateName codes are the reverse
// of SchSpecDateType, which uses 1 for day of the month.
const TableDef &legacyPayPeriodTypeTable()
{
    // Older databases kept the day rules in columns instead of SchDef texts:
    // SchSubType = SchType + 1; IsDateName 0 day of the month, 1 n-th weekday;
    // rule items 1, 3 and 4 in the unsuffixed columns, item 2 in "...Second".
    static const TableDef table = [] {
        TableDef t;
        t.name = QStringLiteral("HR_PAYRLMSCHTYPE");
        t.note = QStringLiteral("Pay-period types in the older column layout, read only by the import tool");
        t.columns = {
            key(QStringLiteral("PK_SCHTypeID")),
            text(QStringLiteral("SchTypeName"), 100),
            text(QStringLiteral("SchTypeDesc"), 255),
            integer(QStringLiteral("SchSubType")).note(QStringLiteral("1, 2, 3 = SchType + 1")),
            integer(QStringLiteral("IsDateName")).note(QStringLiteral("0 day of the month, 1 n-th weekday")),
            integer(QStringLiteral("SchDay")).note(QStringLiteral("weekday of the rule")),
            integer(QStringLiteral("SchWeeks")).note(QStringLiteral("week of the month")),
            integer(QStringLiteral("SchDate")).note(QStringLiteral("day of the month")),
            integer(QStringLiteral("SchOffSet")).note(QStringLiteral("months added")),
            integer(QStringLiteral("ShiftIfDayOff")).note(QStringLiteral("0 move back, 1 forward")),
            integer(QStringLiteral("SchDaySecond")),
            integer(QStringLiteral("SchWeeksSecond")),
            integer(QStringLiteral("SchDateSecond")),
            integer(QStringLiteral("SchOffSetSecond")),
        };
        t.primaryKey = {QStringLiteral("PK_SCHTypeID")};
        return t;
    }();
    return table;
}

} // namespace kronivo::schema
