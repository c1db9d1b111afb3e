/*
 * Implements the shared data module for one-day punch reports. It keeps one employee query and two
 * sources of the day's data, raw punches and time cards, each with the same five condition items,
 * all disabled until armed. BuildRows reads the employees the caller armed, works out the day
 * window, optionally narrowed to a shift's logical day, arms the chosen source with the codes and
 * window, and lets the subclass's FillRows fill the memory table Rows. MakeRowTable must have set
 * Rows before BuildRows or ClearRows runs. TimeCardEdge reads a time card's first punch in or last
 * punch out.
 */
#include "report/punches/daypunchdm.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "report/datasetrows.h"
#include "report/reportdatabase.h"
#include "report/shared/queryconditions.h"
#include "timebill/shifts/empshift.h"
#include "timebill/stores/shiftstore.h"
#include "timeobject/stores/employeestore.h"
#include "timeobject/stores/timebillstore.h"
#include "timeobject/stores/timelogstore.h"
#include "ui/prompts/promptservice.h"

namespace {

// Adds the ShiftID, beginWT, endWT, EmpCode and DomainID items to a source and disables them all,
// so a run enables only what it arms. beginWT is always >=, while endWT takes endCompare, which
// makes the window half-open for raw punches (<) and inclusive for time cards (<=).
void addWindowItems(TVLMADODataset *query, const QString &prefix, const QString &timeColumn, TVLMCompareType endCompare)
{
    TWHEREItems &items = query->WHEREItems();
    items.AddItem(QStringLiteral("ShiftID"), QVariant()).SetFieldName(QStringLiteral("HM.ShiftID"));
    items.AddItem(QStringLiteral("beginWT"), QVariant(), ctMoreThanAndEqual).SetFieldName(prefix + timeColumn);
    items.AddItem(QStringLiteral("endWT"), QVariant(), endCompare).SetFieldName(prefix + timeColumn);
    items.AddItem(QStringLiteral("EmpCode"), QVariant(), ctIn).SetFieldName(QStringLiteral("HM.EMPCode"));
    items.AddItem(QStringLiteral("DomainID"), QVariant()).SetFieldName(QStringLiteral("HM.DomainID"));
    items.DisableAll(true);
}

// The EmpCode of every row.
QStringList GetEmpCodes(TDataSet *dataSet)
{
    QStringList codes;
    if (!dataSet)
        return codes;
    // Walks from the first row to eof and leaves the cursor at eof. A null dataset gives an empty
    // list.
    for (dataSet->first(); !dataSet->eof(); dataSet->next())
        codes.append(dataSet->fieldByName(QStringLiteral("EmpCode"))->asString());
    return codes;
}

// Arms "EmpCode" (the codes), "beginWT", "endWT" and, when given, "ShiftID".
bool OpenPunches(const QStringList &codes, const std::optional<QVariant> &shiftId, TVLMADODataset *punches, TDateTime first,
                 TDateTime last)
{
    if (!punches)
        return false;
    // After ResetDatasets, the EmpCode list and the two window bounds are set together. ShiftID is
    // armed only when a shift is passed, so otherwise it stays disabled.
    ResetDatasets({punches});
    SetWHEREValues(punches, {QStringLiteral("EmpCode"), QStringLiteral("beginWT"), QStringLiteral("endWT")},
                   {codes, WhereDateValue(punches, first), WhereDateValue(punches, last)});
    if (shiftId)
        SetWHEREValues(punches, {QStringLiteral("ShiftID")}, {*shiftId});
    punches->open();
    // True when the opened source has rows; BuildRows checks the source again itself with HasRows.
    return !punches->isEmpty();
}

} // namespace

DayPunchDM::DayPunchDM(QObject *parent)
    : TVLMReportDM(parent)
{
    // The employee query filters on ShiftID, on EmpCode through an IN list on the EMPCode column,
    // and on DomainID; ArmEmployees in the form sets whichever of these applies.
    adsEmp = AddQuery(QStringLiteral("adsEmp"), kronivo::EmployeesByShiftQuery());
    adsEmp->WHEREItems().AddItem(QStringLiteral("ShiftID"), QVariant());
    adsEmp->WHEREItems().AddItem(QStringLiteral("EmpCode"), QVariant(), ctIn).SetFieldName(QStringLiteral("EMPCode"));
    adsEmp->WHEREItems().AddItem(QStringLiteral("DomainID"), QVariant());
    adsEmp->WHEREItems().DisableAll(true);

    adsUseTimeLog = AddQuery(QStringLiteral("adsUseTimeLog"), kronivo::DayPunchReportPunchesQuery());
    adsUseTimeLog->setTypeTables({kronivo::kTimeLogTable, kronivo::kEmployeeTable, kronivo::kLiveShiftTable});
    adsUseTimeLog->setFieldType(QStringLiteral("FName"), TFieldType::ftString);
    adsUseTimeLog->setFieldType(QStringLiteral("LName"), TFieldType::ftString);
    // Raw punches are bounded on HG.WorkTime with a strict upper bound. A punch at exactly the
    // next day's 00:00 therefore falls in the next day only.
    addWindowItems(adsUseTimeLog, QStringLiteral("HG."), QStringLiteral("WorkTime"), ctLessThan);

    adsUseTimebill = AddQuery(QStringLiteral("adsUseTimebill"),
                              TimeCardSql(QStringLiteral("HM.ShiftID, HM.EMPCode, HG.WorkDate")));
    adsUseTimebill->setTypeTables({kronivo::kTimeBillTable, kronivo::kEmployeeTable, kronivo::kLiveShiftTable});
    adsUseTimebill->setFieldType(QStringLiteral("FName"), TFieldType::ftString);
    adsUseTimebill->setFieldType(QStringLiteral("LName"), TFieldType::ftString);
    // Time cards are bounded on HG.WorkDate inclusively. Since BuildRows gives them begin and end
    // both equal to the day, they match that one date.
    addWindowItems(adsUseTimebill, QStringLiteral("HG."), QStringLiteral("WorkDate"), ctLessThanAndEqual);

    adsEmpShiftLP = AddQuery(QStringLiteral("adsEmpShiftLP"), kronivo::ShiftsQuery());
    AddConnection(QStringLiteral("rdsShiftLP"), adsEmpShiftLP);
}

QString DayPunchDM::TimeCardSql(const QString &orderBy)
{
    return kronivo::DayPunchReportCardsQuery(orderBy);
}

void DayPunchDM::MakeRowTable(const QString &name, const QString &connection, const std::vector<TFieldDef> &fields)
{
    // Rows is created here and connected under the given name, so the layout can reach it by that
    // connection.
    Rows = AddMemoryTable(name, fields);
    AddConnection(connection, Rows);
}

bool DayPunchDM::BuildRows(const Choice &choice)
{
    TVLMADODataset *source = Source(choice.rawPunches);
    ResetDatasets({source});
    // The chosen source is reset and Rows emptied before anything can return, so an early return
    // never leaves an earlier run's rows behind.
    ClearRows();
    // An already active employee query is not reopened, so whatever the caller opened or armed
    // beforehand is used as it stands.
    if (!adsEmp->active())
        adsEmp->open();
    if (!HasRows(adsEmp))
        return false;
    const QStringList codes = GetEmpCodes(adsEmp);
    const TDateTime day = zu::datePart(choice.date);
    WindowBegin = day;
    // Time cards are of their work date; raw punches of [00:00, next 00:00).
    WindowEnd = choice.rawPunches ? day + 1 : day;
    std::optional<QVariant> shift;
    // The window moves to the shift's logical day only for raw punches with day start checked and
    // a specific shift chosen. For example, with day D, the window becomes GetLogicalDayStart(D)
    // to GetLogicalDayStop(D) instead of [D, D+1).
    if (choice.rawPunches && choice.shiftDayStart && !choice.shiftId.isNull()) {
        shift = choice.shiftId;
        TEmpShift definition;
        QString error;
        kronivo::Database *db = kronivo::report::reportMainDatabase();
        if (!db || !kronivo::LoadShift(*db, choice.shiftId.toInt(), definition, &error)) {
            kronivo::showError(error.isEmpty() ? QStringLiteral("no report database") : error);
            // The error has been shown and Rows is already empty, so the run goes on with no rows
            // rather than reporting no employees.
            return true;
        }
        WindowBegin = definition.GetLogicalDayStart(day);
        WindowEnd = definition.GetLogicalDayStop(day);
    }
    // The shift is passed to OpenPunches only when the logical-day branch ran. In every other case
    // the employee list from adsEmp already carries the shift filter.
    OpenPunches(codes, shift, source, WindowBegin, WindowEnd);
    if (HasRows(source))
        FillRows(source, choice.rawPunches);
    Rows->first();
    return true;
}

void DayPunchDM::ClearRows()
{
    // Closing and reopening the memory table is how Rows is emptied while keeping its fields.
    Rows->close();
    Rows->open();
}

QVariant TimeCardEdge(const TDataSet &timeCard, bool first)
{
    // Slots are tried in order 1 to 6 for the first punch in, and 6 down to 1 for the last punch
    // out. For example, with In1 null and In2 set, first gives In2. Columns the row lacks are
    // skipped.
    for (int n = 0; n < 6; ++n) {
        const int slot = first ? n + 1 : 6 - n;
        const TField *field = timeCard.findField((first ? QStringLiteral("In%1") : QStringLiteral("Out%1")).arg(slot));
        if (field && !field->isNull())
            return field->value();
    }
    return QVariant();
}
