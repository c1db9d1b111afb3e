/*
 * Builds the per-employee time-card report, with the employees of adsMainEmpTimeBillRP as master
 * rows. Each scroll to a new employee fills memEmpTimeBillRP with that employee's days from the
 * calendar, time cards and leave, then, when asked, the employee's summary lines into memSum.
 * Scrolling the day rows computes the chosen day's summary into memDateDetail when ShowDaySummary
 * is set. LoadCalendar must run after BeginDate and EndDate are set and before the employees are
 * scrolled, since the day rows follow m_calendar.
 */
#include "report/timecard/emptimebillrp.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "report/reportdatabase.h"
#include "report/reportstrings.h"
#include "report/shared/employeerecords.h"
#include "report/shared/flagletters.h"
#include "report/shared/modulesetup.h"
#include "report/shared/queryconditions.h"
#include "report/shared/timetexts.h"
#include "report/vlmxlsreport.h"
#include "timebill/engine/sumtimebillitem.h"
#include "timebill/engine/timebillsummary.h"
#include "timebill/status/specworkflags.h"
#include "timebill/stores/payschedulestore.h"
#include "timeobject/attendance/daystatus.h"
#include "timeobject/stores/calendarstore.h"
#include "timeobject/stores/employeestore.h"
#include "timeobject/stores/leavestore.h"
#include "timeobject/stores/timebillstore.h"
#include "timeobject/values/timeunits.h"
#include "ui/prompts/promptservice.h"
#include "ui/search/searchcalls.h"
#include "ui/uiparameters.h"

#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>

#include <exception>
#include <utility>

using namespace kronivo::engine;

namespace {

const QStringList &cardColumns()
{
    static const QStringList columns = [] {
        QStringList names{QStringLiteral("EMPID"),         QStringLiteral("WorkDate"),         QStringLiteral("WorkingFlag"),
                          QStringLiteral("SpecWorkFlag"),  QStringLiteral("IsValid"),          QStringLiteral("IsOTAccept"),
                          QStringLiteral("TotalWorkTime"), QStringLiteral("TotalRegularTime"), QStringLiteral("TotalOT"),
                          QStringLiteral("TotalOpTime")};
        for (const char *side : {"In", "Out"})
            for (int slot = 1; slot <= 6; ++slot) {
                names << QString::fromLatin1(side) + QString::number(slot);
                names << QString::fromLatin1(side) + QString::number(slot) + QStringLiteral("Flag");
            }
        return names;
    }();
    return columns;
}

// These four totals are copied as numbers, repeated as hour text in s-prefixed columns, and marked
// as hour fields in the Excel output.
const QStringList kTotals{QStringLiteral("TotalRegularTime"), QStringLiteral("TotalWorkTime"), QStringLiteral("TotalOpTime"),
                          QStringLiteral("TotalOT")};

std::vector<TFieldDef> dayFields()
{
    std::vector<TFieldDef> fields{TFieldDef(QStringLiteral("PK_Date"), TFieldType::ftDateTime),
                                  TFieldDef(QStringLiteral("IsHoliday"), TFieldType::ftInteger),
                                  TFieldDef(QStringLiteral("IsWorkingDay"), TFieldType::ftInteger),
                                  TFieldDef(QStringLiteral("Description"), TFieldType::ftString, 100)};
    for (const QString &column : cardColumns()) {
        TFieldType type = TFieldType::ftInteger;
        // The checks run in order, so In3Flag becomes a 50-character string before the In test
        // could make it a date-time. In3 and WorkDate become date-times and the totals floats,
        // while EMPID, WorkingFlag, SpecWorkFlag, IsValid and IsOTAccept stay integers.
        if (column.endsWith(QLatin1String("Flag")) && column != QLatin1String("WorkingFlag")
            && column != QLatin1String("SpecWorkFlag"))
            type = TFieldType::ftString;
        else if (column.startsWith(QLatin1String("Total")))
            type = TFieldType::ftFloat;
        else if (column == QLatin1String("WorkDate") || column.startsWith(QLatin1String("In"))
                 || column.startsWith(QLatin1String("Out")))
            type = TFieldType::ftDateTime;
        fields.emplace_back(column, type, type == TFieldType::ftString ? 50 : 0);
    }
    // Fin1..Fin6 and FOut1..FOut6 hold the number FlagLetterCode gives for each punch's flag
    // letters.
    for (int slot = 1; slot <= 6; ++slot) {
        fields.emplace_back(QStringLiteral("Fin%1").arg(slot), TFieldType::ftInteger);
        fields.emplace_back(QStringLiteral("FOut%1").arg(slot), TFieldType::ftInteger);
    }
    for (const QString &total : kTotals)
        fields.emplace_back(QStringLiteral("s") + total, TFieldType::ftString, 10);
    for (const char *name : {"DayName", "MonthName", "DayStatus", "LDescription"})
        fields.emplace_back(QString::fromLatin1(name), TFieldType::ftString, 120);
    fields.emplace_back(QStringLiteral("DayNumber"), TFieldType::ftInteger);
    fields.emplace_back(QStringLiteral("DayText"), TFieldType::ftString, 40);
    // A part-day leave's or field work's hours as the remark prints them, "14:00-16:00 ".
    fields.emplace_back(QStringLiteral("LeaveTimes"), TFieldType::ftString, 20);
    for (const char *name : {"BeginDate", "EndDate", "LST", "LSP"})
        fields.emplace_back(QString::fromLatin1(name), TFieldType::ftDateTime);
    return fields;
}

// memSum and memDateDetail share these columns; WriteSummaryRows saves each summary line into them
// and fills sAmountHour itself.
std::vector<TFieldDef> summaryFields()
{
    TFieldDef key(QStringLiteral("PK_EMPATTNSUMID"), TFieldType::ftInteger);
    key.autoIncrement = true;
    return {key,
            TFieldDef(QStringLiteral("EmpID"), TFieldType::ftInteger),
            TFieldDef(QStringLiteral("ScheduleID"), TFieldType::ftInteger),
            TFieldDef(QStringLiteral("ATTNTypeID"), TFieldType::ftInteger),
            TFieldDef(QStringLiteral("AmountTime"), TFieldType::ftFloat),
            TFieldDef(QStringLiteral("AmountHour"), TFieldType::ftFloat),
            TFieldDef(QStringLiteral("AmountDay"), TFieldType::ftFloat),
            TFieldDef(QStringLiteral("UNITTYPE"), TFieldType::ftInteger),
            TFieldDef(QStringLiteral("isEffective"), TFieldType::ftBoolean),
            TFieldDef(QStringLiteral("Description"), TFieldType::ftString, 100),
            TFieldDef(QStringLiteral("DescriptionEN"), TFieldType::ftString, 100),
            TFieldDef(QStringLiteral("sAmountHour"), TFieldType::ftString, 10)};
}

// Closing and reopening is how each memory table here is emptied before it is refilled.
void emptyTable(TVLMMemoryData &table)
{
    table.close();
    table.open();
}

// A missing or null field gives a null value, so the row's time stays blank rather than zero.
QVariant timeValue(const TField *field)
{
    return !field || field->isNull() ? QVariant() : QVariant(field->asDateTime());
}

// Joins hh:mm times with a dash and a trailing space: 14:00 and 16:00 give "14:00-16:00 ", a
// missing end gives "14:00- ", and no times at all give an empty string.
QString leaveTimesText(const QVariant &begin, const QVariant &end)
{
    const auto clock = [](const QVariant &time) {
        return time.isNull() ? QString() : zu::toQDateTime(time.toDouble()).toString(QStringLiteral("hh:mm"));
    };
    if (begin.isNull() && end.isNull())
        return {};
    return clock(begin) + u'-' + clock(end) + u' ';
}

// The remark for a leave date, "LeaveName  LeaveDesc", with its begin and end times, which are
// null when the leave row has none.
struct LeaveOfDay {
    QString text;
    QVariant begin, end;
};

} // namespace

TDMEmpTimeBillRP::TDMEmpTimeBillRP(QObject *parent)
    : TVLMReportDM(parent)
{
    // The master employee query. Every filter is added disabled, so only those the form activates
    // narrow it; EMPCODE matches a list of codes, and Startdate keeps start dates on or before the
    // given value.
    adsMainEmpTimeBillRP = AddQuery(QStringLiteral("adsMainEmpTimeBillRP"), kronivo::TimeCardReportEmployeesQuery());
    TWHEREItems &employees = adsMainEmpTimeBillRP->WHEREItems();
    employees.AddItem(QStringLiteral("EMPCODE"), QVariant(), ctIn).SetFieldName(QStringLiteral("EMPCode"));
    employees.AddItem(QStringLiteral("PayTypeID"), QVariant()).SetFieldName(QStringLiteral("PaymentTypeID"));
    employees.AddItem(QStringLiteral("DomainID"), QVariant());
    employees.AddItem(QStringLiteral("ShiftID"), QVariant());
    employees.AddItem(QStringLiteral("Startdate"), QVariant(), ctLessThanAndEqual);
    employees.DisableAll(true);

    // PayName looks up the employee's PaymentTypeID in the schedule types. xfNameAll is computed
    // per row from the first and last names, Thai or English by Language at calculation time,
    // joined by two spaces.
    adsEmpPayTypeLP = AddQuery(QStringLiteral("adsEmpPayTypeLP"), kronivo::ScheduleTypesQuery());
    ExtraField payName;
    payName.def = TFieldDef(QStringLiteral("PayName"), TFieldType::ftString, 100);
    payName.kind = TFieldKind::fkLookup;
    payName.lookupDataSet = adsEmpPayTypeLP;
    payName.lookupKeyFields = QStringLiteral("PK_SCHTypeID");
    payName.lookupResultField = QStringLiteral("SchTypeName");
    payName.keyFields = QStringLiteral("PaymentTypeID");
    ExtraField nameAll;
    nameAll.def = TFieldDef(QStringLiteral("xfNameAll"), TFieldType::ftString, 150);
    nameAll.kind = TFieldKind::fkCalculated;
    m_employeeFields.fields = {payName, nameAll};
    m_employeeFields.onCalcFields = [this](TDataSet &rows) {
        const bool english = Language == lgEnglish;
        const auto text = [&rows](const char *name) { return rows.fieldByName(QString::fromLatin1(name))->asString(); };
        rows.fieldByName(QStringLiteral("xfNameAll"))
            ->setValue(english ? text("FirstNameEN") + QStringLiteral("  ") + text("LastNameEN")
                               : text("FirstNameTH") + QStringLiteral("  ") + text("LastNameTH"));
    };
    adsMainEmpTimeBillRP->ExtraFields = &m_employeeFields;
    // Each move of the master row refills the day rows and summaries through EmployeeScrolled.
    adsMainEmpTimeBillRP->afterScroll = [this](TDataSet &) { EmployeeScrolled(); };

    // Time cards of one employee with WorkDate from BeginDate to EndDate; FillDays sets all three
    // values before each open.
    adsSelectDateTimeBill = AddQuery(QStringLiteral("adsSelectDateTimeBill"), kronivo::TimeCardsByDateQuery());
    TWHEREItems &cards = adsSelectDateTimeBill->WHEREItems();
    cards.AddItem(QStringLiteral("EMPID"), QVariant());
    cards.AddItem(QStringLiteral("BeginDate"), QVariant(), ctMoreThanAndEqual).SetFieldName(QStringLiteral("WorkDate"));
    cards.AddItem(QStringLiteral("EndDate"), QVariant(), ctLessThanAndEqual).SetFieldName(QStringLiteral("WorkDate"));
    cards.Add().SetItemName(QStringLiteral("AllItem"));
    cards.DisableAll(true);

    adsCalendar = AddQuery(QStringLiteral("adsCalendar"), kronivo::CalendarDaysQuery());
    adsCalendar->WHEREItems()
        .AddItem(QStringLiteral("DateST"), QVariant(), ctMoreThanAndEqual)
        .SetFieldName(QStringLiteral("PK_Date"));
    adsCalendar->WHEREItems()
        .AddItem(QStringLiteral("DateSP"), QVariant(), ctLessThanAndEqual)
        .SetFieldName(QStringLiteral("PK_Date"));

    adsLeave = AddQuery(QStringLiteral("adsLeave"), kronivo::LeaveWithTypesQuery());
    adsLeave->setTypeTables({kronivo::kLeaveTable, kronivo::kLeaveTypeTable});
    adsLeave->WHEREItems().AddItem(QStringLiteral("EMPID"), QVariant()).SetFieldName(QStringLiteral("EL.EMPID"));
    adsLeave->WHEREItems()
        .AddItem(QStringLiteral("DateST"), QVariant(), ctMoreThanAndEqual)
        .SetFieldName(QStringLiteral("EL.LeaveDate"));
    adsLeave->WHEREItems()
        .AddItem(QStringLiteral("DateSP"), QVariant(), ctLessThanAndEqual)
        .SetFieldName(QStringLiteral("EL.LeaveDate"));

    AddDomainShiftLookups(*this, adsDomainLP, adsShiftLP);

    // Moving through the day rows computes that day's summary through DayScrolled.
    memEmpTimeBillRP = AddMemoryTable(QStringLiteral("memEmpTimeBillRP"), dayFields());
    memEmpTimeBillRP->afterScroll = [this](TDataSet &) { DayScrolled(); };
    memSum = AddMemoryTable(QStringLiteral("memSum"), summaryFields());
    memDateDetail = AddMemoryTable(QStringLiteral("memDateDetail"), summaryFields());

    AddConnection(QStringLiteral("rdsMainEmpTimeBillRP"), adsMainEmpTimeBillRP);
    AddConnection(QStringLiteral("rdsEmpTimeBillRP"), memEmpTimeBillRP);
    AddConnection(QStringLiteral("rdsEmpAttnSum"), memSum);
    AddConnection(QStringLiteral("rdsDateDetail"), memDateDetail);
    AddConnection(QStringLiteral("rdsLP"), nullptr);

    xrpTimebill = AddXlsReport(QStringLiteral("xrpTimebill"), QStringLiteral("xlsTimebill.xls"));
    // The day rows and memSum print as details under the ALEmpMain employee rows.
    xrpTimebill->DataSources = {
        {memEmpTimeBillRP, QStringLiteral("ALTimeBill"), QStringLiteral("rngTimebill"), QStringLiteral("ALEmpMain"), {}, {}},
        {adsMainEmpTimeBillRP, QStringLiteral("ALEmpMain"), QStringLiteral("rngEmpMain"), {}, {}, {}},
        {memSum, QStringLiteral("ALmemSum"), QStringLiteral("rngMemSum"), QStringLiteral("ALEmpMain"), {}, {}},
    };
    xrpTimebill->SetHourFields(QStringLiteral("ALTimeBill"), kTotals);
    xrpTimebill->SetHourFields(QStringLiteral("ALmemSum"), {QStringLiteral("AmountHour")});
    xrpTimebill->MultiSheetAlias = QStringLiteral("ALEmpMain");
    xrpTimebill->MultiSheetField = QStringLiteral("EmpCode");
    SetMasterDataset(adsMainEmpTimeBillRP);
}

TDMEmpTimeBillRP::~TDMEmpTimeBillRP()
{
    // The handlers reach into the module; no scroll may run them while it goes.
    adsMainEmpTimeBillRP->afterScroll = nullptr;
    memEmpTimeBillRP->afterScroll = nullptr;
}

// Gives the day number, then the short month name only when BeginDate and EndDate fall in
// different months, then the day name. For example, 17 March in a range from 25 February to 20
// March reads "17 Mar" plus the day name in English, but only "17" plus the day name in a
// one-month range.
QString TDMEmpTimeBillRP::DayText(const QDate &date) const
{
    // Over more than one month the number alone repeats ("17 จ." once a
    // month): the month's short name tells the days apart.
    const QDate first = zu::toQDate(BeginDate);
    const QDate last = zu::toQDate(EndDate);
    const bool severalMonths = first.year() != last.year() || first.month() != last.month();
    QString text = QString::number(date.day());
    if (severalMonths)
        text += u' '
                + (Language == lgEnglish ? QLocale(QLocale::English).monthName(date.month(), QLocale::ShortFormat)
                                         : kronivo::GetThaiMonthName(date.month(), true, kronivo::ui::kLangThai));
    return text + u' ' + GetDayName(zu::fromQDate(date));
}

// Qt's dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the index weekday - 1 into the
// English names. Thai names come from DayNameIn.
QString TDMEmpTimeBillRP::GetDayName(TDateTime date) const
{
    static const char *const english[] = {"Mon.", "Tue.", "Wed.", "Thu.", "Fri.", "Sat.", "Sun."};
    const int weekday = zu::toQDate(date).dayOfWeek();
    if (Language == lgEnglish)
        return QString::fromLatin1(english[weekday - 1]);
    return DayNameIn(weekday, false, kronivo::ui::kLangThai);
}

// Formats a total as hours, or as hours and minutes, by the module's hour-minute mode.
QString TDMEmpTimeBillRP::HoursText(const QVariant &hours) const
{
    return ReportHoursText(hours, IsHourMinuteMode());
}

// Reads the calendar days from BeginDate to EndDate into m_calendar, which FillDays walks. Dates
// are cut to their date part so they compare equal to card and leave dates; the result is always
// true.
bool TDMEmpTimeBillRP::LoadCalendar()
{
    m_calendar.clear();
    m_filledEmpId = -1; // a new range: every employee's days are read again
    adsCalendar->close();
    SetWHEREValues(adsCalendar, {QStringLiteral("DateST"), QStringLiteral("DateSP")},
                   {WhereDateValue(adsCalendar, zu::datePart(BeginDate)), WhereDateValue(adsCalendar, zu::datePart(EndDate))});
    adsCalendar->open();
    for (adsCalendar->first(); !adsCalendar->eof(); adsCalendar->next()) {
        m_calendar.push_back({zu::datePart(adsCalendar->fieldByName(QStringLiteral("PK_Date"))->asDateTime()),
                              adsCalendar->fieldByName(QStringLiteral("IsHoliday"))->value(),
                              adsCalendar->fieldByName(QStringLiteral("IsWorkingDay"))->value(),
                              adsCalendar->fieldByName(QStringLiteral("Description"))->value()});
    }
    adsCalendar->close();
    return true;
}

bool TDMEmpTimeBillRP::FillDays(int empId)
{
    // m_filledEmpId is set first, so EmployeeScrolled does not refill the same employee again.
    m_filledEmpId = empId;
    // Controls and the day-row scroll handler are detached while rows are appended, so no day
    // summary runs per appended row. The guards restore both on return, after the final first(),
    // so that move computes nothing either.
    memEmpTimeBillRP->disableControls();
    const auto restore = qScopeGuard([this] { memEmpTimeBillRP->enableControls(); });
    const auto handler = std::exchange(memEmpTimeBillRP->afterScroll, nullptr);
    const auto reattach = qScopeGuard([this, &handler] { memEmpTimeBillRP->afterScroll = handler; });
    emptyTable(*memEmpTimeBillRP);

    adsSelectDateTimeBill->close();
    TWHEREItems &items = adsSelectDateTimeBill->WHEREItems();
    items.ItemByName(QStringLiteral("EMPID")).SetActiveValue(empId);
    items.ItemByName(QStringLiteral("BeginDate")).SetActiveValue(WhereDateValue(adsSelectDateTimeBill, zu::datePart(BeginDate)));
    items.ItemByName(QStringLiteral("EndDate")).SetActiveValue(WhereDateValue(adsSelectDateTimeBill, zu::datePart(EndDate)));
    adsSelectDateTimeBill->open();

    // The leave text and times of each date: its first leave row.
    QHash<qint64, LeaveOfDay> leaveOfDay;
    adsLeave->close();
    SetWHEREValues(
        adsLeave, {QStringLiteral("EMPID"), QStringLiteral("DateST"), QStringLiteral("DateSP")},
        {empId, WhereDateValue(adsLeave, zu::datePart(BeginDate)), WhereDateValue(adsLeave, zu::datePart(EndDate) + 1)});
    adsLeave->open();
    for (adsLeave->first(); !adsLeave->eof(); adsLeave->next()) {
        // Each leave date is keyed by its whole-day number, the same key each calendar day is
        // looked up with below.
        const qint64 day = qint64(zu::datePart(adsLeave->fieldByName(QStringLiteral("LeaveDate"))->asDateTime()));
        if (leaveOfDay.contains(day))
            continue;
        leaveOfDay.insert(day, {adsLeave->fieldByName(QStringLiteral("LeaveName"))->asString() + QStringLiteral("  ")
                                    + adsLeave->fieldByName(QStringLiteral("LeaveDesc"))->asString(),
                                timeValue(adsLeave->fieldByName(QStringLiteral("LeaveBeginTime"))),
                                timeValue(adsLeave->fieldByName(QStringLiteral("LeaveEndTime")))});
    }
    adsLeave->close();

    // The day-status captions are looked up among all special-work flags.
    TVLMSpecWorkFlags statuses;
    statuses.LoadAll();
    QString month;
    adsSelectDateTimeBill->first();
    // Calendar days and cards are walked together, both taken as ascending by date. Cards dated
    // before the current day, including any on dates missing from the calendar, are passed over.
    for (const CalendarDay &day : m_calendar) {
        while (!adsSelectDateTimeBill->eof()
               && zu::datePart(adsSelectDateTimeBill->fieldByName(QStringLiteral("WorkDate"))->asDateTime()) < day.date)
            adsSelectDateTimeBill->next();
        bool any = false;
        // Emits one row per card on the day, so a day with two cards gets two rows. A day with no
        // card gets one row with only the calendar columns, or none when CardsOnly is set.
        while (true) {
            const bool card = !adsSelectDateTimeBill->eof()
                              && zu::datePart(adsSelectDateTimeBill->fieldByName(QStringLiteral("WorkDate"))->asDateTime())
                                     == day.date;
            if (!card && (any || CardsOnly))
                break;
            memEmpTimeBillRP->append();
            const auto set = [this](const QString &name, const QVariant &value) {
                memEmpTimeBillRP->fieldByName(name)->setValue(value);
            };
            set(QStringLiteral("PK_Date"), day.date);
            set(QStringLiteral("IsHoliday"), day.isHoliday);
            set(QStringLiteral("IsWorkingDay"), day.isWorkingDay);
            set(QStringLiteral("Description"), day.description);
            set(QStringLiteral("BeginDate"), BeginDate);
            set(QStringLiteral("EndDate"), EndDate);
            set(QStringLiteral("DayName"), GetDayName(day.date));
            set(QStringLiteral("DayNumber"), zu::toQDate(day.date).day());
            set(QStringLiteral("DayText"), DayText(zu::toQDate(day.date)));
            kronivo::GetMonthName(zu::toQDate(day.date).month(), Language == lgEnglish ? 9 : 30, month);
            set(QStringLiteral("MonthName"), month);
            if (card) {
                // Only the card columns the query returns are copied, and nulls stay null.
                for (const QString &column : cardColumns()) {
                    if (const TField *source = adsSelectDateTimeBill->findField(column))
                        set(column, source->isNull() ? QVariant() : source->value());
                }
                for (int slot = 1; slot <= 6; ++slot) {
                    set(QStringLiteral("Fin%1").arg(slot),
                        FlagLetterCode(adsSelectDateTimeBill->fieldByName(QStringLiteral("In%1Flag").arg(slot))->asString()));
                    set(QStringLiteral("FOut%1").arg(slot),
                        FlagLetterCode(adsSelectDateTimeBill->fieldByName(QStringLiteral("Out%1Flag").arg(slot))->asString()));
                }
                // The s-columns read the totals just copied into this row.
                for (const QString &total : kTotals)
                    set(QStringLiteral("s") + total, HoursText(memEmpTimeBillRP->fieldByName(total)->value()));
                const TField *statusField = adsSelectDateTimeBill->fieldByName(QStringLiteral("SpecWorkFlag"));
                // A null SpecWorkFlag counts as Unknown, and when no flag matches the status code,
                // DayStatus stays blank.
                const kronivo::DayStatus status = statusField->isNull() ? kronivo::DayStatus::Unknown
                                                                        : kronivo::dayStatusOf(statusField->asInteger());
                if (const TVLMSpecWorkFlag *flag = statuses.FindByCode(kronivo::codeOf(status)))
                    set(QStringLiteral("DayStatus"), Language == lgEnglish ? flag->GetEnglishCaption() : flag->GetThaiCaption());
                const auto leave = leaveOfDay.constFind(qint64(day.date));
                // Leave text goes only on Leave days, and the leave times only on part-of-day
                // statuses. Other statuses leave those columns blank even when a leave row exists.
                if (leave != leaveOfDay.cend()) {
                    if (status == kronivo::DayStatus::Leave)
                        set(QStringLiteral("LDescription"), leave->text);
                    if (kronivo::isPartOfDayStatus(status)) {
                        set(QStringLiteral("LST"), leave->begin);
                        set(QStringLiteral("LSP"), leave->end);
                        set(QStringLiteral("LeaveTimes"), leaveTimesText(leave->begin, leave->end));
                    }
                }
            }
            memEmpTimeBillRP->post();
            any = true;
            // Without a card the day is done; with one, the next card is checked for the same
            // date.
            if (!card)
                break;
            adsSelectDateTimeBill->next();
        }
    }
    adsSelectDateTimeBill->close();
    memEmpTimeBillRP->first();
    return true;
}

// Writes either the employee's summary lines or, for a day (skipWorkLines), the day summary's
// lines. Day lines drop ATTNTypeID 1 and 2 and any line whose hours, days and times are all zero.
// Each kept line gets the current employee's id and ScheduleID before it is saved, and sAmountHour
// gets its hour text.
void TDMEmpTimeBillRP::WriteSummaryRows(TVLMMemoryData &table, bool skipWorkLines)
{
    emptyTable(table);
    TVLMSummaryList &items = (skipWorkLines ? m_daySummary : m_summary)->TimeBillItems();
    for (int i = 0; i < items.GetCount(); ++i) {
        auto *line = static_cast<TVLMSumTimeBillItem *>(items.GetItem(i));
        if (skipWorkLines) {
            const int type = line->GetATTNTypeID();
            if (type == 1 || type == 2 || (line->GetAmountHour() == 0 && line->GetAmountDay() == 0 && line->GetAmountTime() == 0))
                continue;
        }
        line->EmpID = m_records->Employee().id;
        line->ScheduleID = ScheduleID;
        table.append();
        line->SaveToDataset(table);
        table.fieldByName(QStringLiteral("sAmountHour"))->setValue(HoursText(line->GetAmountHour()));
        table.post();
    }
    table.first();
}

// Loads the employee's records for ScheduleID and the date range, returning false only when that
// load fails. The employee summary's items come from SummaryItemsBuilder when KeepSummaryItems is
// set and a builder exists; otherwise they are built for the current language. memSum is written
// only when ShowEmployeeSummary is set and the calculation succeeds, and a failed calculation
// still returns true.
bool TDMEmpTimeBillRP::ComputeEmployee(int empId, int shiftId)
{
    Q_UNUSED(shiftId); // the records read the employee's own shift, or the period's copy of it
    // m_records is created once and reused for every employee.
    if (!m_records)
        m_records = std::make_unique<kronivo::report::EmployeeRecords>();
    if (!m_records->Load(empId, ScheduleID, BeginDate, EndDate))
        return false;
    m_summary = m_records->MakeSummary();
    if (KeepSummaryItems && SummaryItemsBuilder)
        SummaryItemsBuilder(m_summary->TimeBillItems());
    else
        BuildTimeBillSummaryItems(&m_summary->TimeBillItems(), Language == lgEnglish);
    // The day summary is made over m_dayRecord, which ComputeDay refills for each date.
    m_daySummary = m_records->MakeSummary(&m_dayRecord);
    if (ShowEmployeeSummary && m_summary->CalculateTimeBill())
        WriteSummaryRows(*memSum, false);
    return true;
}

bool TDMEmpTimeBillRP::ComputeDay()
{
    // memDateDetail is emptied first, so any false return leaves no rows from another day.
    emptyTable(*memDateDetail);
    // False before any employee is computed, past the last day row, or on a row with no card (null
    // EMPID).
    if (!m_daySummary || memEmpTimeBillRP->eof() || memEmpTimeBillRP->fieldByName(QStringLiteral("EMPID"))->isNull())
        return false;
    BuildTimeBillSummaryItems(&m_daySummary->TimeBillItems(), Language == lgEnglish);
    m_dayRecord.clear();
    const TDateTime date = memEmpTimeBillRP->fieldByName(QStringLiteral("PK_Date"))->asDateTime();
    // The day's cards come from the records already loaded for the employee. They are copied into
    // m_dayRecord, which the day summary reads.
    const std::span<const DayCard> cards = m_records->CardsOn(date);
    m_dayRecord.assign(cards.begin(), cards.end());
    if (m_dayRecord.empty() || !m_daySummary->CalculateTimeBill())
        return false;
    WriteSummaryRows(*memDateDetail, true);
    return true;
}

void TDMEmpTimeBillRP::EmployeeScrolled()
{
    // Refills only when the employee changes. The same employee again keeps its rows, and
    // LoadCalendar's reset to -1 forces a refill after a new range.
    if (!adsMainEmpTimeBillRP->active() || adsMainEmpTimeBillRP->eof())
        return;
    const int empId = adsMainEmpTimeBillRP->fieldByName(QStringLiteral("PK_EMPID"))->asInteger();
    if (empId == m_filledEmpId)
        return;
    FillDays(empId);
    // Both summary tables are emptied before recomputing, so a skipped or failed computation
    // leaves none of the previous employee's rows.
    emptyTable(*memSum);
    emptyTable(*memDateDetail);
    // With neither summary shown, the employee's records are not loaded at all.
    if (!ShowEmployeeSummary && !ShowDaySummary)
        return;
    // A failed load shows an error, and the day rows already filled stay.
    if (!ComputeEmployee(empId, adsMainEmpTimeBillRP->fieldByName(QStringLiteral("ShiftID"))->asInteger()))
        kronivo::showError(ReportText::ComputeFailed());
}

void TDMEmpTimeBillRP::DayScrolled()
{
    // Day summaries are computed only when ShowDaySummary is set.
    if (ShowDaySummary)
        ComputeDay();
}
