#include "report/shared/summaryamounts.h"

#include "dataset/sqlvalue.h"
#include "dataset/vlmadodataset.h"
#include "report/pickers/wischedule.h"
#include "report/reportclock.h"
#include "report/reportdatabase.h"
#include "report/reportstrings.h"
#include "report/vlmreportdm.h"
#include "report/vlmxlsreport.h"
#include "reportengine/layout/valueformat.h"
#include "timebill/engine/empattnsumitem.h"
#include "timebill/engine/sumleaveitem.h"
#include "timebill/engine/sumtimebillitem.h"
#include "timebill/engine/timebillsummary.h"
#include "timebill/shiftstore.h"
#include "timebill/specworkflags.h"
#include "timeobject/daystatus.h"
#include "timeobject/employeestore.h"
#include "timeobject/timespanset.h"
#include "timeobject/timeunits.h"
#include "ui/forms/formhelpers.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

QString utilsText(const char *source)
{
    return QCoreApplication::translate("UVLMUseAllRePortUtils", source);
}

void dockInto(QWidget *form, QGroupBox *box)
{
    if (!form || !box)
        return;
    form->setFont(QFont()); // the box's font
    EmbedFormInBox(form, box, kronivo::Align::Top, 4);
}

// Ends the edit of a row that was put into edit here.
template <class Work>
void editRow(TDataSet &dataSet, Work work)
{
    const bool editing = dataSet.state() == TDataSetState::dsEdit || dataSet.state() == TDataSetState::dsInsert;
    if (!editing)
        dataSet.edit();
    work();
    if (!editing)
        dataSet.post();
}

QString firstEmpCode(const QString &column, const QVariant &value)
{
    TVLMADODataset query(kronivo::report::reportDatabase());
    // Ordered, so "the first" is the same on every database.
    query.setCommandText(kronivo::EmployeeCodesQuery());
    if (!column.isEmpty())
        query.WHEREItems().AddItem(column, value);
    query.open();
    return query.isEmpty() ? QString() : query.fieldByName(QStringLiteral("EmpCode"))->asString();
}

struct AmountField {
    int type;
    const char *field;
    enum Amount { Time, Hour, Day } amount;
};

// Which summary type fills which field, and with which amount.
const AmountField kAmountFields[] = {
    {1, "AmtWorkday", AmountField::Day},      {1, "AmtWorkHour", AmountField::Hour},   {3, "AmtLateTime", AmountField::Time},
    {3, "AmtLateHour", AmountField::Hour},    {4, "AmtEarlyTime", AmountField::Time},  {4, "AmtEarlyHour", AmountField::Hour},
    {5, "AmtLateLMTime", AmountField::Time},  {5, "AmtLateLMHour", AmountField::Hour}, {6, "AmtEarlyLMTime", AmountField::Time},
    {6, "AmtEarlyLMHour", AmountField::Hour}, {7, "AmtAbsentTime", AmountField::Time}, {8, "AmtOTTime", AmountField::Time},
    {8, "AmtOTHour", AmountField::Hour},      {10, "AmtWorkTTLDay", AmountField::Day},
};

// The order the summing routines write their thirteen fields in (the
// overtime occurrences are not summed).
const char *const kSummedFields[] = {"AmtWorkday",    "AmtWorkHour",    "AmtWorkTTLDay", "AmtAbsentTime", "AmtOTHour",
                                     "AmtLateTime",   "AmtLateHour",    "AmtEarlyTime",  "AmtEarlyHour",  "AmtLateLMTime",
                                     "AmtLateLMHour", "AmtEarlyLMTime", "AmtEarlyLMHour"};

double pick(AmountField::Amount amount, double time, double hour, double day)
{
    return amount == AmountField::Time ? time : amount == AmountField::Hour ? hour : day;
}

// Sums over (type, time, hour, day) rows into the thirteen fields.
template <class EachRow>
void writeSums(TDataSet &rowSet, EachRow eachRow)
{
    QHash<QString, double> sums;
    eachRow([&](int type, double time, double hour, double day) {
        for (const AmountField &field : kAmountFields) {
            if (field.type == type)
                sums[QString::fromLatin1(field.field)] += pick(field.amount, time, hour, day);
        }
    });
    editRow(rowSet, [&] {
        for (const char *name : kSummedFields) {
            if (TField *field = rowSet.findField(QString::fromLatin1(name)))
                field->setValue(sums.value(QString::fromLatin1(name)));
        }
    });
}

} // namespace

// -- docking and captions -------------------------------------------------------

void DockEmployeeDock(QWidget *form, QGroupBox *box)
{
    dockInto(form, box);
}

void DockScheduleDock(QWidget *form, QGroupBox *box)
{
    dockInto(form, box);
}

void DockCriteria(QWidget *employees, QGroupBox *employeeBox, TfrmWISchedule *periods, QWidget *dates, QGroupBox *periodBox)
{
    for (QGroupBox *box : {employeeBox, periodBox})
        if (!box->layout())
            new QVBoxLayout(box);
    DockEmployeeDock(employees, employeeBox);
    DockScheduleDock(periods, periodBox);
    DockScheduleDock(dates, periodBox);
    if (auto *column = qobject_cast<QVBoxLayout *>(employeeBox->layout())) {
        column->addWidget(employees);
        column->addStretch();
    }
    if (auto *column = qobject_cast<QVBoxLayout *>(periodBox->layout())) {
        column->addWidget(periods);
        if (dates)
            column->addWidget(dates);
    }
    periods->SetYear(kronivo::report::reportToday().year());
    periods->ReloadPeriods();
}

void AddDomainShiftLookups(TVLMReportDM &module, TVLMADODataset *&domains, TVLMADODataset *&shifts)
{
    domains = module.AddQuery(QStringLiteral("adsDomainLP"),
                              QStringLiteral("select DomainCode, DomainFullname, DomainDesc, DomainName, DomainPath, PK_DomainID "
                                             "from HR_COMPANYDOMAIN"));
    shifts = module.AddQuery(QStringLiteral("adsShiftLP"), kronivo::ShiftNamesQuery());
    module.AddConnection(QStringLiteral("rdsDomainLP"), domains);
    module.AddConnection(QStringLiteral("rdsShiftLP"), shifts);
}

QString ShortDateText(TDateTime date)
{
    return zu::toQDate(date).toString(QStringLiteral("dd/MM/yyyy"));
}

QString GetTimeUnitCaption(int mode, bool english)
{
    if (mode == 0)
        return english ? QStringLiteral("Show Time in Fraction Format")
                       : QCoreApplication::translate("UVLMReportResourceString", "แสดงหน่วยเวลาเป็นแบบทศนิยม");
    if (mode == 1)
        return english ? QStringLiteral("Show Time in Hour-Min Format")
                       : QCoreApplication::translate("UVLMReportResourceString", "แสดงหน่วยเวลาเป็นแบบชั่วโมง : นาที");
    return {};
}

QString TimeStatusCaption(int mode)
{
    return mode == 0 ? QCoreApplication::translate("UVLMReportResourceString", "แสดงหน่วยเวลาเป็นแบบทศนิยม")
                     : QCoreApplication::translate("UVLMReportResourceString", "แสดงหน่วยเวลาเป็นแบบชั่วโมงและนาที");
}

QString ReportHoursText(const QVariant &hours, bool hourMinute)
{
    if (hours.isNull() || !hours.isValid())
        return {};
    return hourMinute ? kronivo::FormatHoursHMM(hours.toDouble()) : QString::number(hours.toDouble(), 'f', 2);
}

void ShowPayPeriodCaption(TDataSet *periods, QLineEdit *edit, const QComboBox *periodCombo)
{
    if (!periods || !edit)
        return;
    if (!periodCombo || periodCombo->currentText().isEmpty()) {
        edit->clear();
        return;
    }
    const QVariant key = periodCombo->currentData();
    const QVariant month = periods->lookup(QStringLiteral("PK_PayRLMScheduleID"), {key}, QStringLiteral("xfMonthName"));
    const QVariant paid = periods->lookup(QStringLiteral("PK_PayRLMScheduleID"), {key}, QStringLiteral("PaymentDate"));
    edit->setText(month.toString() + QStringLiteral("  ")
                  + (paid.isNull() ? QString() : zu::toQDate(paid.toDouble()).toString(QStringLiteral("dd/MM/yyyy"))));
}

void GetDayName(int isoWeekday, bool full, QString &name)
{
    static const char *const fullNames[] = {
        QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "จันทร์"), QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "อังคาร"),
        QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "พุธ"),   QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "พฤหัส"),
        QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "ศุกร์"),  QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "เสาร์"),
        QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "อาทิตย์")};
    static const char *const shortNames[] = {
        QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "จ."), QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "อ."),
        QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "พ."), QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "พฤ."),
        QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "ศ."), QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "ส."),
        QT_TRANSLATE_NOOP("UVLMUseAllRePortUtils", "อา.")};
    if (isoWeekday < 1 || isoWeekday > 7)
        return;
    name = utilsText(full ? fullNames[isoWeekday - 1] : shortNames[isoWeekday - 1]);
}

// -- conditions, parameters, datasets ----------------------------------------------

QVariant WhereDateValue(const TVLMADODataset *dataSet, TDateTime value)
{
    return kronivo::toSqlValue(value, kronivo::ColumnType::DateTime, dataSet->dialect());
}

void ResetDatasets(std::initializer_list<TVLMADODataset *> dataSets)
{
    for (TVLMADODataset *dataSet : dataSets) {
        if (!dataSet)
            continue;
        dataSet->close();
        dataSet->WHEREItems().DisableAll(false);
    }
}

bool SetWHEREValues(TVLMADODataset *dataSet, const QStringList &itemNames, const QVariantList &values)
{
    if (!dataSet)
        return false;
    for (qsizetype i = 0; i < itemNames.size() && i < values.size(); ++i)
        dataSet->WHEREItems().ItemByName(itemNames[i]).SetActiveValue(values[i]);
    return true;
}

bool SetReportParams(TVLMReportDM *module, const QStringList &names, const QVariantList &values)
{
    if (!module)
        return false;
    for (qsizetype i = 0; i < names.size() && i < values.size(); ++i)
        module->SetParam(names[i], values[i]);
    return true;
}

bool RegisterReportDatasets(TVLMReportDM *module, const QString &reportName, std::initializer_list<TDataSet *> dataSets)
{
    if (!module)
        return false;
    for (TDataSet *dataSet : dataSets)
        module->RegisterReportDataset(reportName, dataSet);
    return true;
}

void UseReportLayout(TVLMReportDM &module, const QString &projectFile, const QString &reportName,
                     std::initializer_list<TDataSet *> dataSets)
{
    module.LoadProject(projectFile);
    if (!module.SelectReport(reportName))
        kronivo::showWarning(ReportText::CanNotSelectReport());
    RegisterReportDatasets(&module, reportName, dataSets);
    module.SetBindMode(TVLMReportDM::bmCustom);
}

void SetFieldValues(TDataSet *dataSet, const QStringList &fieldNames, const QVariantList &values)
{
    if (!dataSet)
        return;
    for (qsizetype i = 0; i < fieldNames.size() && i < values.size(); ++i)
        dataSet->fieldByName(fieldNames[i])->setValue(values[i]);
}

void ZeroFields(TDataSet *dataSet, const QStringList &fieldNames)
{
    if (!dataSet)
        return;
    for (const QString &name : fieldNames) {
        TField *field = dataSet->findField(name);
        if (field && (field->dataType() == TFieldType::ftInteger || field->dataType() == TFieldType::ftLargeint))
            field->setValue(0);
    }
}

bool HasRows(TDataSet *dataSet)
{
    if (!dataSet)
        return false;
    if (!dataSet->active())
        dataSet->open();
    return !dataSet->isEmpty();
}

int OpenDateRange(TVLMADODataset *dataSet, TDateTime first, TDateTime last)
{
    if (!dataSet)
        return 0;
    ResetDatasets({dataSet});
    SetWHEREValues(dataSet, {QStringLiteral("DateST"), QStringLiteral("DateSP")},
                   {WhereDateValue(dataSet, first), WhereDateValue(dataSet, last)});
    dataSet->open();
    return dataSet->recordCount();
}

int OpenWorkingDays(const QVariant &empId, TVLMADODataset *timeCards, TDateTime first, TDateTime last)
{
    if (!timeCards)
        return 0;
    ResetDatasets({timeCards});
    SetWHEREValues(
        timeCards, {QStringLiteral("DateST"), QStringLiteral("DateSP"), QStringLiteral("WorkingFlag"), QStringLiteral("EmpID")},
        {WhereDateValue(timeCards, first), WhereDateValue(timeCards, last), kronivo::codeOf(kronivo::DayKind::Off), empId});
    timeCards->open();
    return timeCards->isEmpty() ? 0 : timeCards->recordCount();
}

bool OpenShiftDetail(const QVariant &shiftId, TVLMADODataset *details)
{
    if (!details)
        return false;
    ResetDatasets({details});
    SetWHEREValues(details, {QStringLiteral("EmpShiftID")}, {shiftId});
    details->open();
    return !details->isEmpty();
}

bool OpenPunches(const QStringList &codes, const std::optional<QVariant> &shiftId, TVLMADODataset *punches, TDateTime first,
                 TDateTime last)
{
    if (!punches)
        return false;
    ResetDatasets({punches});
    SetWHEREValues(punches, {QStringLiteral("EmpCode"), QStringLiteral("beginWT"), QStringLiteral("endWT")},
                   {codes, WhereDateValue(punches, first), WhereDateValue(punches, last)});
    if (shiftId)
        SetWHEREValues(punches, {QStringLiteral("ShiftID")}, {*shiftId});
    punches->open();
    return !punches->isEmpty();
}

QVariant GetFirstShiftID(TDataSet *dataSet)
{
    if (!dataSet)
        return {};
    dataSet->first();
    return dataSet->isEmpty() ? QVariant() : dataSet->fieldByName(QStringLiteral("PK_EmpShiftId"))->value();
}

QString NullsLastOrder(const QString &column)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 1 ELSE 0 END, %1").arg(column);
}

bool ChosenPayPeriod(const TfrmWISchedule *picker, TDateTime &begin, TDateTime &end)
{
    if (!picker || !picker->HasSchedule())
        return false;
    begin = picker->BeginDate();
    end = picker->EndDate();
    return true;
}

// -- first employees -------------------------------------------------------------

QString GetFirstEmpCode()
{
    return firstEmpCode(QString(), QVariant());
}

QString GetFirstEmpCodeOfPayType(const QVariant &payTypeId)
{
    return firstEmpCode(QStringLiteral("PaymentTypeID"), payTypeId);
}

QString GetFirstEmpCodeOfShift(const QVariant &shiftId)
{
    return firstEmpCode(QStringLiteral("ShiftID"), shiftId);
}

// -- code lists ----------------------------------------------------------------------

QString MakeQuotedList(const QString &text, bool upperCase)
{
    QStringList items;
    for (const QString &part : text.split(u',')) {
        if (part.trimmed().isEmpty())
            continue;
        QString item = upperCase ? part.toUpper() : part;
        items.append(u'\'' + item.replace(u'\'', QStringLiteral("''")) + u'\'');
    }
    return items.join(u',');
}

QStringList SplitCodeList(const QString &text, bool upperCase)
{
    QStringList codes;
    for (const QString &part : text.split(u',')) {
        const QString code = part.trimmed();
        if (!code.isEmpty())
            codes.append(upperCase ? code.toUpper() : code);
    }
    return codes;
}

void SetCodeListItem(TWHEREItem &item, const QString &typedCodes)
{
    static const QString upper = QStringLiteral("UPPER(");
    if (!item.FieldName().startsWith(upper, Qt::CaseInsensitive))
        item.SetFieldName(upper + item.FieldName() + u')');
    item.SetCompareType(ctIn);
    item.SetActiveValue(SplitCodeList(typedCodes, true));
}

QStringList GetEmpCodes(TDataSet *dataSet)
{
    QStringList codes;
    if (!dataSet)
        return codes;
    for (dataSet->first(); !dataSet->eof(); dataSet->next())
        codes.append(dataSet->fieldByName(QStringLiteral("EmpCode"))->asString());
    return codes;
}

// -- flag letters and day codes ---------------------------------------------------------

int FlagLetterCode(const QString &flags)
{
    int code = 0;
    for (QChar c : flags) {
        switch (c.toUpper().unicode()) {
        case 'L': code = 1; break;
        case 'E': code = 2; break;
        case 'O': code = 3; break;
        case 'F': code = 4; break;
        case 'V': code = 5; break;
        default: break;
        }
    }
    return code;
}

void ConvertFlagLetters(const QStringList &sourceFields, const QStringList &targetFields, TDataSet *dataSet)
{
    if (!dataSet)
        return;
    for (qsizetype i = 0; i < sourceFields.size() && i < targetFields.size(); ++i)
        dataSet->fieldByName(targetFields[i])->setValue(FlagLetterCode(dataSet->fieldByName(sourceFields[i])->asString()));
}

int FindTextInFields(const QStringList &fieldNames, const QString &textToFind, TDataSet *dataSet)
{
    if (!dataSet)
        return 0;
    int found = 0;
    for (const QString &name : fieldNames) {
        const TField *field = dataSet->findField(name);
        if (field && !field->isNull() && field->asString().contains(textToFind))
            ++found;
    }
    return found;
}

int DayColumnIndex(int startDay, TDateTime date)
{
    const int column = zu::toQDate(date).day() - startDay + 1;
    return column < 1 ? column + 31 : column;
}

namespace {
int dayNumber(TDateTime date, int n)
{
    const int day = zu::toQDate(date).day() + n - 1;
    return day > 31 ? day - 31 : day;
}
} // namespace

void SetDayNumberParams(TVLMReportDM *module, TDateTime date)
{
    if (!module)
        return;
    for (int n = 1; n <= 31; ++n)
        module->SetParam(QStringLiteral("D%1").arg(n), dayNumber(date, n));
}

void SetDayNumberExcelParams(XlsReport *report, TDateTime date)
{
    if (!report)
        return;
    for (int n = 1; n <= 31; ++n)
        report->SetParam(QStringLiteral("PMDNo%1").arg(n), dayNumber(date, n));
}

void ClearDayCodes(TDataSet *rowSet)
{
    if (!rowSet)
        return;
    if (!rowSet->active())
        rowSet->open();
    editRow(*rowSet, [&] {
        for (int n = 1; n <= 31; ++n) {
            if (TField *field = rowSet->findField(QStringLiteral("sCode%1").arg(n)))
                field->setValue(QStringLiteral("-"));
        }
    });
}

QString DayCode(const QVariant &specWorkFlag, bool holiday, bool working)
{
    if (holiday)
        return QStringLiteral("//");
    if (working)
        return QStringLiteral("/");
    const TVLMSpecWorkFlag *known = specWorkFlag.isNull() ? nullptr : GetSpecWorkFlags().FindByCode(specWorkFlag.toInt());
    return known ? known->GetLetter() : QString();
}

void FillDayCodes(TDataSet *rowSet, TDataSet *timeCards, int startDay)
{
    if (!rowSet || !timeCards || !HasRows(timeCards))
        return;
    editRow(*rowSet, [&] {
        for (timeCards->first(); !timeCards->eof(); timeCards->next()) {
            TField *target = rowSet->findField(QStringLiteral("sCode%1").arg(
                DayColumnIndex(startDay, timeCards->fieldByName(QStringLiteral("PK_Date"))->asDateTime())));
            if (!target)
                continue;
            const TField *status = timeCards->findField(QStringLiteral("SpecWorkFlag"));
            const TField *holiday = timeCards->findField(QStringLiteral("IsHoliDay"));
            const TField *working = timeCards->findField(QStringLiteral("WorkingFlag"));
            const QString code = DayCode(status ? status->value() : QVariant(), holiday && holiday->asInteger() == 1,
                                         working && kronivo::dayKindOf(working->asInteger()) == kronivo::DayKind::Off);
            if (!code.isEmpty())
                target->setValue(code);
        }
    });
}

void FillDayCodesFrom(TDataSet *rowSet, TDataSet *timeCards, TDateTime startDate)
{
    if (HasRows(timeCards))
        FillDayCodes(rowSet, timeCards, zu::toQDate(startDate).day());
}

// -- attendance-summary amounts -----------------------------------------------------

void SetAttnSumAmounts(TDataSet *rowSet, const TVLMEmpAttnSumList &rows)
{
    if (!rowSet)
        return;
    editRow(*rowSet, [&] {
        for (int i = 0; i < rows.Count(); ++i) {
            const TVLMEmpAttnSumItem &row = rows.GetItem(i);
            for (const AmountField &field : kAmountFields) {
                if (field.type != row.GetATTNTypeID())
                    continue;
                if (TField *target = rowSet->findField(QString::fromLatin1(field.field)))
                    target->setValue(pick(field.amount, row.GetAmountTime(), row.GetAmountHour(), row.GetAmountDay()));
            }
        }
    });
}

bool SumAttnSumAmounts(TDataSet *rowSet, const TVLMEmpAttnSumList *rows, int scheduleId)
{
    if (!rowSet || !rows)
        return false;
    writeSums(*rowSet, [&](const auto &add) {
        for (int i = 0; i < rows->Count(); ++i) {
            const TVLMEmpAttnSumItem &row = rows->GetItem(i);
            if (scheduleId != 0 && row.ScheduleID != scheduleId)
                continue;
            add(row.GetATTNTypeID(), row.GetAmountTime(), row.GetAmountHour(), row.GetAmountDay());
        }
    });
    return true;
}

bool SumSummaryListAmounts(TDataSet *rowSet, const TVLMSummaryBaseList *items)
{
    if (!rowSet || !items)
        return false;
    writeSums(*rowSet, [&](const auto &add) {
        for (int i = 0; i < items->GetCount(); ++i) {
            const auto *item = dynamic_cast<const TVLMSumTimeBillItem *>(items->GetItem(i));
            if (!item)
                continue;
            const int type = item->GetATTNTypeID() & 127;
            add(type, item->GetAmountTime(), item->GetAmountHour(), item->GetAmountDay());
        }
    });
    return true;
}

bool FillLeaveSums(TDataSet *rowSet, TVLMTimeBillSummary *summary, const QStringList &fieldNames)
{
    if (!rowSet || !summary)
        return false;
    if (!BuildLeaveSummaryItems(&summary->LeaveItems()) || !summary->CalculateLeave())
        return false;
    editRow(*rowSet, [&] {
        for (qsizetype i = 0; i < fieldNames.size() && i < summary->LeaveItems().GetCount(); ++i) {
            const auto *item = dynamic_cast<const TVLMSumLeaveItem *>(summary->LeaveItems().GetItem(int(i)));
            if (item && item->LeaveTypeID == i)
                rowSet->fieldByName(fieldNames[i])->setValue(std::round(item->GetAmountDay() * 100.0) / 100.0);
        }
    });
    return true;
}

// -- punches as report rows ---------------------------------------------------------------

namespace {

QVariant valueOf(TDataSet *dataSet, const QString &name)
{
    const TField *field = dataSet->findField(name);
    return field ? field->value() : QVariant();
}

bool isSlotField(const QString &name)
{
    const bool in = name.startsWith(QLatin1String("IN"), Qt::CaseInsensitive);
    const bool out = name.startsWith(QLatin1String("OUT"), Qt::CaseInsensitive);
    const QChar last = name.isEmpty() ? QChar() : name.back();
    return (in || out) && last >= u'1' && last <= u'6';
}

} // namespace

void AppendPunchRow(TDataSet *table, TDataSet *punches, TDateTime first, TDateTime last)
{
    if (!table || !punches)
        return;
    table->insert();
    SetFieldValues(table,
                   {QStringLiteral("SOURCE"), QStringLiteral("mECode"), QStringLiteral("InOutFlag"), QStringLiteral("mFName"),
                    QStringLiteral("mLName"), QStringLiteral("WorkTime"), QStringLiteral("xfIOName"), QStringLiteral("Processed"),
                    QStringLiteral("Cancelled"), QStringLiteral("mShiftID"), QStringLiteral("mdateST"),
                    QStringLiteral("mDateSP")},
                   {valueOf(punches, QStringLiteral("SOURCEID")), valueOf(punches, QStringLiteral("EmpCode")).toString(),
                    valueOf(punches, QStringLiteral("InOutFlag")), valueOf(punches, QStringLiteral("FName")),
                    valueOf(punches, QStringLiteral("LName")), valueOf(punches, QStringLiteral("WorkTime")),
                    valueOf(punches, QStringLiteral("xfIOName")), valueOf(punches, QStringLiteral("Processed")),
                    valueOf(punches, QStringLiteral("Cancelled")), valueOf(punches, QStringLiteral("ShiftID")), first, last});
    table->post();
}

void AppendSlotPunchRow(const QString &slotField, TDataSet *table, TDataSet *timeCard, TDateTime first, TDateTime last)
{
    if (!table || !timeCard)
        return;
    SetFieldValues(table,
                   {QStringLiteral("mECode"), QStringLiteral("mFName"), QStringLiteral("mLName"), QStringLiteral("mShiftID"),
                    QStringLiteral("mdateST"), QStringLiteral("mDateSP"), QStringLiteral("InOutFlag"), QStringLiteral("WorkTime"),
                    QStringLiteral("Processed"), QStringLiteral("Cancelled")},
                   {valueOf(timeCard, QStringLiteral("EmpCode")), valueOf(timeCard, QStringLiteral("FName")),
                    valueOf(timeCard, QStringLiteral("LName")), valueOf(timeCard, QStringLiteral("ShiftID")), first, last,
                    slotField.startsWith(QLatin1String("IN"), Qt::CaseInsensitive) ? 0 : 1, valueOf(timeCard, slotField), 0, 0});
}

void FillPunchRows(TDataSet *source, TDataSet *table, bool fromPunches, TDateTime first, TDateTime last)
{
    if (!source || !table)
        return;
    for (source->first(); !source->eof(); source->next()) {
        if (!table->active())
            table->open();
        if (fromPunches) {
            AppendPunchRow(table, source, first, last);
            continue;
        }
        for (int f = source->fieldCount() - 1; f >= 0; --f) {
            const TField *field = source->field(f);
            if (!isSlotField(field->fieldName()) || field->isNull())
                continue;
            table->insert();
            AppendSlotPunchRow(field->fieldName(), table, source, first, last);
            table->post();
        }
    }
}

TDateTime GetEdgeTime(const TVLMTimeSpanSet *spans, bool first)
{
    if (!spans)
        return -1;
    const int count = spans->GetCount();
    for (int i = 0; i < count; ++i) {
        const TVLMTimeSpan *span = spans->GetSpan(first ? i : count - 1 - i);
        const TVLMTimeValue &edge = first ? span->Start() : span->Stop();
        if (!edge.IsEmpty())
            return edge.GetTime();
    }
    return -1;
}
