/*
 * Sets up the queries of the pay-period summaries and the steps every fill shares.
 * MakeSummaryTable must create MemSUM before any fill. StartFill empties Problems and MemSUM and
 * opens adsEmp. FillEmployeeRows then walks adsEmp backwards: LoadStoredRows reads stored summary
 * rows in blocks into m_storedRows, CopyEmployee seeds the row, m_records loads the employee, the
 * caller's fillRow writes the rest and PostRow finishes it. Failures go into Problems without
 * stopping the run.
 */
#include "report/summary/periodsummarydm.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "framework/threads/progresslink.h"
#include "report/datasetrows.h"
#include "report/reportstrings.h"
#include "report/shared/modulesetup.h"
#include "report/shared/queryconditions.h"
#include "report/shared/summaryrow.h"
#include "timebill/stores/payschedulestore.h"
#include "timeobject/stores/attnsumstore.h"
#include "timeobject/stores/calendarstore.h"
#include "timeobject/stores/employeestore.h"

#include "dataset/rows/field.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

PeriodSummaryDM::PeriodSummaryDM(const QString &employeeOrder, QObject *parent)
    : TVLMReportDM(parent)
{
    adsEmp = AddQuery(QStringLiteral("adsEmp"), kronivo::PeriodSummaryEmployeesQuery(employeeOrder));
    TWHEREItems &employees = adsEmp->WHEREItems();
    employees.AddItem(QStringLiteral("EmpCode"), QVariant(), ctIn).SetFieldName(QStringLiteral("EMPCode"));
    employees.AddItem(QStringLiteral("DomainID"), QVariant());
    employees.AddItem(QStringLiteral("ShiftID"), QVariant());
    employees.AddItem(QStringLiteral("PaymentTypeID"), QVariant());
    employees.AddItem(QStringLiteral("Startdate"), QVariant(), ctLessThanAndEqual);
    employees.DisableAll(true);

    adsAttnSum = AddQuery(QStringLiteral("adsAttnSum"), kronivo::PeriodSummaryRowsQuery());
    adsAttnSum->setTypeTables({kronivo::kAttnSumTable});
    TWHEREItems &rows = adsAttnSum->WHEREItems();
    rows.AddItem(QStringLiteral("EmpID"), QVariant(), ctIn).SetFieldName(QStringLiteral("ES.EmpID"));
    rows.AddItem(QStringLiteral("PayTypeID"), QVariant()).SetFieldName(QStringLiteral("ED.PaymentSchTypeID"));
    rows.AddItem(QStringLiteral("YearOf"), QVariant()).SetFieldName(QStringLiteral("ED.YearOf"));
    // beginSch and endSch both bind ED.ScheduleNo, giving a closed range of period numbers, e.g.
    // 3..6 keeps periods 3, 4, 5 and 6.
    rows.AddItem(QStringLiteral("beginSch"), QVariant(), ctMoreThanAndEqual).SetFieldName(QStringLiteral("ED.ScheduleNo"));
    rows.AddItem(QStringLiteral("endSch"), QVariant(), ctLessThanAndEqual).SetFieldName(QStringLiteral("ED.ScheduleNo"));
    rows.AddItem(QStringLiteral("ScheduleID"), QVariant()).SetFieldName(QStringLiteral("ES.ScheduleID"));
    rows.DisableAll(true);

    adsSchedule = AddQuery(QStringLiteral("adsSchedule"), kronivo::PaySchedulesByNumberQuery());
    adsSchedule->WHEREItems().AddItem(QStringLiteral("PaymentSchTypeID"), QVariant());
    adsSchedule->WHEREItems().AddItem(QStringLiteral("YearOf"), QVariant());
    adsSchedule->WHEREItems().DisableAll(true);

    adsCalenDar = AddQuery(QStringLiteral("adsCalenDar"), kronivo::CalendarHolidayFlagsQuery());
    // DateST and DateSP both bind PK_Date, one as the lower and one as the upper bound of the
    // calendar days read.
    adsCalenDar->WHEREItems()
        .AddItem(QStringLiteral("DateST"), QVariant(), ctMoreThanAndEqual)
        .SetFieldName(QStringLiteral("PK_Date"));
    adsCalenDar->WHEREItems()
        .AddItem(QStringLiteral("DateSP"), QVariant(), ctLessThanAndEqual)
        .SetFieldName(QStringLiteral("PK_Date"));
    adsCalenDar->WHEREItems().DisableAll(true);

    AddDomainShiftLookups(*this, adsDomainLP, adsShiftLP);
}

void PeriodSummaryDM::MakeSummaryTable(const std::vector<TFieldDef> &fields)
{
    // MemSUM stays null until this runs; StartFill, CopyEmployee and PostRow all use it.
    MemSUM = AddMemoryTable(QStringLiteral("MemSUM"), fields);
    AddConnection(QStringLiteral("rdsMemSum"), MemSUM);
}

bool PeriodSummaryDM::LoadPayPeriods(int typeId, int year, std::vector<PayPeriodRow> &periods)
{
    // The list is cleared first, so a failed open hands back an empty list together with false.
    periods.clear();
    ResetDatasets({adsSchedule});
    SetWHEREValues(adsSchedule, {QStringLiteral("PaymentSchTypeID"), QStringLiteral("YearOf")}, {typeId, year});
    adsSchedule->open();
    if (!adsSchedule->active())
        return false;
    for (adsSchedule->first(); !adsSchedule->eof(); adsSchedule->next()) {
        const auto value = [this](const char *name) { return adsSchedule->fieldByName(QString::fromLatin1(name)); };
        // A null MonthOf is stored as 0.
        periods.push_back({value("PK_PayRLMScheduleID")->asInteger(), value("ScheduleNo")->asInteger(),
                           value("MonthOf")->isNull() ? 0 : value("MonthOf")->asInteger(), value("BeginDate")->asDateTime(),
                           value("EndDate")->asDateTime()});
    }
    adsSchedule->close();
    return true;
}

void PeriodSummaryDM::CopyEmployee(const QString &nameGap)
{
    const auto text = [this](const char *name) { return adsEmp->fieldByName(QString::fromLatin1(name))->asString(); };
    // The shift is kept as a raw variant, so a null ShiftID goes into memShiftID and the lookup
    // key unchanged.
    const QVariant shift = adsEmp->fieldByName(QStringLiteral("ShiftID"))->value();
    SetFieldValues(MemSUM,
                   {QStringLiteral("memID"), QStringLiteral("memCode"), QStringLiteral("memFName"), QStringLiteral("memLName"),
                    QStringLiteral("memShiftID")},
                   {adsEmp->fieldByName(QStringLiteral("PK_EmpID"))->value(), text("EmpCode"), text("FirstNameTH"),
                    text("LastNameTH"), shift});
    if (TField *name = MemSUM->findField(QStringLiteral("memShiftName"))) {
        // The shift lookup is opened on first use and stays open for the later rows.
        if (!adsShiftLP->active())
            adsShiftLP->open();
        name->setValue(adsShiftLP->lookup(QStringLiteral("PK_EMPSHIFTID"), {shift}, QStringLiteral("SHIFTNAME")));
    }
    if (TField *name = MemSUM->findField(QStringLiteral("memName")))
        name->setValue(QString(text("FirstNameTH") + nameGap + text("LastNameTH")).left(name->size() > 0 ? name->size() : 50));
    if (TField *name = MemSUM->findField(QStringLiteral("memENName")))
        name->setValue(QString(text("FirstNameEN") + nameGap + text("LastNameEN")).left(name->size() > 0 ? name->size() : 50));
}

bool PeriodSummaryDM::StartFill()
{
    Problems.clear();
    MemSUM->close();
    MemSUM->open();
    if (!adsEmp->active())
        adsEmp->open();
    return HasRows(adsEmp);
}

void PeriodSummaryDM::FillEmployeeRows(const QString &nameGap, TDateTime begin, TDateTime end,
                                       const std::function<void(const QString &code, int empId, bool loaded)> &fillRow)
{
    const int count = adsEmp->recordCount();
    int position = 0;
    // Each row goes before the rows of the employees before it: appended
    // from the last employee back, the same order without moving rows.
    for (int row = count; row >= 1; --row, ++position) {
        // position runs 0..count-1 while row runs count..1, e.g. with 3 employees rows 3, 2, 1 get
        // positions 0, 1, 2.
        adsEmp->setRecNo(row);
        // Runs before fillRow so that StoredRows(empId) already holds this employee's block; it
        // moves adsEmp's cursor and puts it back on row.
        LoadStoredRows(row, position);
        const QString code = adsEmp->fieldByName(QStringLiteral("EmpCode"))->asString();
        Progress(position, count, code);
        MemSUM->append();
        CopyEmployee(nameGap);
        const int empId = adsEmp->fieldByName(QStringLiteral("PK_EmpID"))->asInteger();
        // A failed read is listed, yet fillRow still runs with loaded false and the row is still
        // posted, so every employee keeps a row.
        const bool loaded = m_records.Load(empId, 0, begin, end, kronivo::report::EmployeeRecords::WithoutShift);
        if (!loaded)
            Problems << tr("พนักงานรหัส %1: อ่านข้อมูลไม่ได้ (%2)").arg(code, m_records.ErrorString());
        fillRow(code, empId, loaded);
        PostRow();
    }
    // position equal to count marks the end, which sends paDone.
    Progress(count, count, QString());
    MemSUM->first();
}

void PeriodSummaryDM::PostRow()
{
    SetSummaryHoursTexts(*MemSUM, IsHourMinuteMode());
    MemSUM->post();
}

void PeriodSummaryDM::Progress(int position, int count, const QString &code)
{
    IVLMProgressLink *progress = GetProgressLink();
    if (!progress)
        return;
    // Only the first call (position 0) sets the bar's range to 0..count and resets it.
    if (position == 0) {
        progress->DoProgress(paMinimum, 0);
        progress->DoProgress(paMaximum, count);
        progress->DoProgress(paReset, 0);
    }
    if (position < count) {
        // Positions are shown one-based, so the first employee shows as step 1 of count.
        progress->DoProgress(paPosition, position + 1);
        progress->SetStatusText(ReportText::ProcessingEmployee() + QLatin1Char(' ') + code, false);
    } else {
        progress->DoProgress(paDone, 0);
    }
}

std::vector<TFieldDef> PeriodSummaryDM::DayCodeRowFields()
{
    std::vector<TFieldDef> fields = SummaryRowFields();
    // These four fields are removed before the day-code and month fields are appended.
    RemoveFields(fields, {QStringLiteral("memIsValid"), QStringLiteral("AmtValid"), QStringLiteral("memName"),
                          QStringLiteral("memENName")});
    AddDayCodeFields(fields);
    fields.emplace_back(QStringLiteral("MonthIndex"), TFieldType::ftInteger);
    fields.emplace_back(QStringLiteral("MonthIndexName"), TFieldType::ftString, 50);
    return fields;
}

void PeriodSummaryDM::LoadStoredRows(int row, int position)
{
    // A block below 1 is taken as 1, so the modulo below never divides by zero.
    const int block = std::max(1, StoredRowsBlock);
    // Only every block-th position reads; with block 50 the reads happen at positions 0, 50, 100,
    // each covering this row and the 49 rows before it.
    if (position % block != 0)
        return;
    // The previous block's lists are dropped first, so a failed read leaves no stored rows for
    // this block.
    m_storedRows.clear();
    QVariantList empIds;
    // Collects at most block ids, stopping at row 1, then the cursor is put back on row so the
    // caller's current employee stays put.
    for (int r = row; r >= 1 && r > row - block; --r) {
        adsEmp->setRecNo(r);
        empIds << adsEmp->fieldByName(QStringLiteral("PK_EmpID"))->asInteger();
    }
    adsEmp->setRecNo(row);
    adsAttnSum->close();
    // Only EmpID is set here; the other items keep the values the caller gave them.
    adsAttnSum->WHEREItems().ItemByName(QStringLiteral("EmpID")).SetActiveValue(empIds);
    adsAttnSum->open();
    if (!adsAttnSum->active()) {
        Problems << tr("อ่านข้อมูลสรุปที่บันทึกไว้ไม่ได้");
        return;
    }
    const TField *empId = adsAttnSum->fieldByName(QStringLiteral("EmpID"));
    for (adsAttnSum->first(); !adsAttnSum->eof(); adsAttnSum->next()) {
        // The first row of an EmpID creates its map slot and list; later rows of that employee are
        // appended in query order.
        auto &rows = m_storedRows[empId->asInteger()];
        if (!rows)
            rows = std::make_unique<TVLMEmpAttnSumList>();
        rows->AppendRow(*adsAttnSum);
    }
    adsAttnSum->close();
}

const TVLMEmpAttnSumList &PeriodSummaryDM::StoredRows(int empId) const
{
    const auto found = m_storedRows.find(empId);
    // An employee without stored rows gets the shared empty m_noRows, so callers always get a
    // list.
    return found == m_storedRows.end() ? m_noRows : *found->second;
}

QString PeriodSummaryDM::TimeUnitCaption(int mode)
{
    // Mode 1 gives the hours-and-minutes caption; every other value gives the decimal one.
    return mode == 1 ? QCoreApplication::translate("UVLMReportResourceString", "แสดงหน่วยเวลาเป็นแบบชั่วโมงและนาที")
                     : QCoreApplication::translate("UVLMReportResourceString", "แสดงหน่วยเวลาเป็นแบบทศนิยม");
}
