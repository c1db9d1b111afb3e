/*
 * Fills a database with a demonstration company, built the same way on each run. DemoWriter runs
 * fixed steps in order: holidays, two departments, the existing work rules plus a night shift, the
 * year's pay periods, the employees, then weekday punches and leave over the demonstration months.
 * It stops at the first failure with the text in *error. Keys returned by earlier inserts are kept
 * as members and written into later rows, so the steps cannot be reordered. The generator's fixed
 * seed gives the same rows each run, as long as the calls to roll stay in the same order.
 */
#include "dbprep/democompany.h"
#include "dbprep/workrules.h"

#include "timebill/stores/payschedulestore.h"
#include "timeobject/attendance/daystatus.h"
#include "timeobject/stores/calendarstore.h"
#include "timeobject/stores/employeestore.h"
#include "timeobject/stores/leavestore.h"
#include "timeobject/stores/timelogstore.h"
#include "zu/values/zudatetime.h"

#include <random>

namespace kronivo::dbprep {

// Together with demoLastDay, marks the days that receive punches and leave.
QDate demoFirstDay()
{
    return QDate(kDemoYear, 1, 1);
}
QDate demoLastDay()
{
    return QDate(kDemoYear, 3, 31);
}

namespace {

// Rates of the untidy cases, per thousand.
constexpr int kAbsentPerMille = 20;
// The absence and leave rates are read against the same draw, so they stack rather than overlap.
constexpr int kLeavePerMille = 25;
constexpr int kDuplicatePerMille = 25;
constexpr int kMissingOutPerMille = 15;
constexpr int kPastMidnightPerMille = 10;
// Overtime and staying past midnight each take a draw of their own, only for employees allowed
// overtime.
constexpr int kOvertimePerMille = 200;

const char *const kTerminal = "doorpost-1";
constexpr int kTerminalSourceId = 1;
// Every punch carries the automatic code rather than a fixed in or out.
constexpr int kInOutAutomatic = codeOf(PunchInOut::Automatic);

// A name in Thai and English. The female flag is read only from first names, where it picks an
// employee's titles and gender.
struct Person {
    const char *thai;
    const char *english;
    bool female;
};

// Indexed by (i * 7) % 20, and 7 shares no factor with 20, so twenty employees in a row get twenty
// different first names.
const Person kFirstNames[] = {
    {"สมชาย", "Somchai", false},    {"สมหญิง", "Somying", true}, {"วิชัย", "Wichai", false},    {"สุดา", "Suda", true},
    {"ประเสริฐ", "Prasert", false},  {"มาลี", "Malee", true},     {"อนุชา", "Anucha", false},   {"กัญญา", "Kanya", true},
    {"ธีรพงษ์", "Theerapong", false}, {"พิมพ์ใจ", "Pimjai", true},  {"สุรชัย", "Surachai", false}, {"นภา", "Napa", true},
    {"ชัยวัฒน์", "Chaiwat", false},    {"อรุณี", "Arunee", true},    {"เกียรติ", "Kiat", false},    {"วันเพ็ญ", "Wanpen", true},
    {"ปิยะ", "Piya", false},         {"รัตนา", "Rattana", true},  {"ณัฐพล", "Nattapon", false}, {"จันทร์เพ็ญ", "Chanpen", true},
};

// Indexed by (i * 5) % 13, which cycles through all thirteen.
const Person kLastNames[] = {
    {"ใจดี", "Jaidee", false},        {"ศรีสุข", "Srisuk", false},       {"วงศ์ไทย", "Wongthai", false},
    {"แสงทอง", "Saengthong", false}, {"บุญมา", "Boonma", false},       {"ทองคำ", "Thongkham", false},
    {"สายสุวรรณ", "Saisuwan", false}, {"พึ่งบุญ", "Phuengboon", false},   {"มั่นคง", "Mankong", false},
    {"รักษาศักดิ์", "Raksasak", false},  {"เจริญสุข", "Charoensuk", false}, {"ชัยมงคล", "Chaimongkol", false},
    {"อินทร์แก้ว", "Inkaew", false},
};

struct Holiday {
    int month, day;
    const char *name;
};

// Day and month within kDemoYear. All are marked as holidays, and those inside the demonstration
// months also get no punches.
const Holiday kHolidays[] = {
    {1, 1, "วันขึ้นปีใหม่"},   {2, 12, "วันมาฆบูชา"},      {4, 7, "ชดเชยวันจักรี"},  {4, 14, "วันสงกรานต์"},
    {4, 15, "วันสงกรานต์"}, {5, 1, "วันแรงงานแห่งชาติ"}, {12, 5, "วันพ่อแห่งชาติ"}, {12, 31, "วันสิ้นปี"},
};

// Runs the writing steps against one database and keeps the keys each step produces for later
// steps.
class DemoWriter {
public:
    DemoWriter(Database &db, QString *error)
        : m_db(db)
        , m_error(error)
        , m_random(kDemoSeed)
    {}

    bool run()
    {
        // Each step needs keys from the ones before it: employees need departments, shifts and
        // pay-period types.
        return addHolidays() && addDepartments() && findInitialRules() && addShift(m_db, kNightShift, &m_nightShift, m_error)
               && addPayPeriods() && addEmployees() && addPunchesAndLeave();
    }

private:
    // id is the key returned by the employee insert; deviceCode is what the punches carry.
    struct Employee {
        int id;
        QString deviceCode;
        bool night;
        bool allowOT;
        QDate start;
    };

    // Always returns false, so a step can end with return fail(...).
    bool fail(const QString &text)
    {
        *m_error = text;
        return false;
    }
    // A failed insert records the inserter's error and yields false in one expression.
    bool insert(RowInserter &rows, const QVariantList &values, QVariant *key = nullptr)
    {
        return rows.insert(values, key) || fail(rows.errorString());
    }
    // Gives 0 to below - 1. Each call advances the generator, so adding or moving a roll changes
    // all the data after it.
    int roll(int below) { return int(m_random() % quint32(below)); }
    const TableDef &table(const QString &name) { return *mainSchema().table(name); }

    bool addHolidays()
    {
        for (const Holiday &h : kHolidays) {
            // Each holiday is marked by running the statement MarkHolidayStatement builds, one
            // query at a time.
            const SqlStatement mark = MarkHolidayStatement(zu::encodeDate(kDemoYear, h.month, h.day), QString::fromUtf8(h.name));
            QSqlQuery q = m_db.query(mark.first, mark.second);
            if (!q.isActive())
                return fail(m_db.errorString());
        }
        return true;
    }

    bool addDepartments()
    {
        // Stored as the department window stores a department: its path is
        // its code, it is its own root.
        RowInserter rows(m_db, table(QStringLiteral("HR_COMPANYDOMAIN")),
                         {QStringLiteral("DomainCode"), QStringLiteral("DomainName"), QStringLiteral("DomainPath"),
                          QStringLiteral("DomainTypeID"), QStringLiteral("DomainFullname"), QStringLiteral("ParentDomainID"),
                          QStringLiteral("BCSideCode")});
        const struct {
            const char *code, *name;
            QVariant *key;
        } departments[] = {
            {"ADM", "ฝ่ายบริหาร", &m_administration},
            {"PRD", "ฝ่ายผลิต", &m_production},
        };
        for (const auto &d : departments) {
            const QString name = QString::fromUtf8(d.name);
            const QString code = QString::fromLatin1(d.code);
            // key receives the new department's id, which becomes m_administration or
            // m_production.
            if (!insert(rows, {code, name, code, 100, name, 0, code}, d.key))
                return false;
            // The root is set after the insert, since the row's own id is only known then.
            QSqlQuery root = m_db.query(QStringLiteral("UPDATE HR_COMPANYDOMAIN SET RootDomainID = ? WHERE PK_DomainID = ?"),
                                        {*d.key, *d.key});
            if (!root.isActive())
                return fail(m_db.errorString());
        }
        return true;
    }

    // The day shift and the pay-period types come with the initial rows.
    bool findInitialRules()
    {
        WorkRuleKeys keys;
        if (!findWorkRules(m_db, &keys, m_error))
            return false;
        m_dayShift = keys.dayShift;
        m_monthly = keys.monthly;
        m_semiMonthly = keys.halfMonthly;
        return true;
    }

    // Periods of the demonstration year, computed simply: whole months, or
    // the 1st-15th and the 16th-end; paid on the last day, moved back to
    // Friday when it falls on a weekend.
    bool addPayPeriods()
    {
        RowInserter rows(m_db, table(kPayScheduleTable),
                         {QStringLiteral("ScheduleNo"), QStringLiteral("PaymentDate"), QStringLiteral("YearOf"),
                          QStringLiteral("PaymentSchTypeID"), QStringLiteral("IsEndTask"), QStringLiteral("BeginDate"),
                          QStringLiteral("EndDate"), QStringLiteral("MonthOf"), QStringLiteral("DayOf"),
                          QStringLiteral("IsCalSS"), QStringLiteral("IsEndMonth")});
        // The pay day steps back while it falls on Saturday or Sunday, so an end on a Sunday is
        // paid on the Friday before.
        auto period = [&](const QVariant &type, int number, QDate begin, QDate end) {
            QDate pay = end;
            while (pay.dayOfWeek() > 5)
                pay = pay.addDays(-1);
            // DayOf stores the pay day's weekday, always 1 to 5 after the step back.
            return insert(rows, {number, zu::fromQDate(pay), kDemoYear, type, 0, zu::fromQDate(begin), zu::fromQDate(end),
                                 begin.month(), pay.dayOfWeek(), 0, 0});
        };
        for (int month = 1; month <= 12; ++month) {
            const QDate first(kDemoYear, month, 1);
            // The month number doubles as ScheduleNo, and each period ends the day before the next
            // month's first.
            if (!period(m_monthly, month, first, first.addMonths(1).addDays(-1)))
                return false;
        }
        for (int month = 1; month <= 12; ++month) {
            const QDate first(kDemoYear, month, 1);
            // Half-month numbers run from 1 to 24: month m gives 2m - 1 for the 1st to the 15th
            // and 2m for the 16th to the end, so March gives 5 and 6.
            if (!period(m_semiMonthly, 2 * month - 1, first, QDate(kDemoYear, month, 15))
                || !period(m_semiMonthly, 2 * month, QDate(kDemoYear, month, 16), first.addMonths(1).addDays(-1)))
                return false;
        }
        return true;
    }

    bool addEmployees()
    {
        RowInserter rows(m_db, table(kEmployeeTable),
                         {QStringLiteral("EMPCode"),
                          QStringLiteral("DeviceCode"),
                          QStringLiteral("TitleTH"),
                          QStringLiteral("FirstNameTH"),
                          QStringLiteral("LastNameTH"),
                          QStringLiteral("TitleEN"),
                          QStringLiteral("FirstNameEN"),
                          QStringLiteral("LastNameEN"),
                          QStringLiteral("Gender"),
                          QStringLiteral("Birthdate"),
                          QStringLiteral("Age"),
                          QStringLiteral("StartDate"),
                          QStringLiteral("DomainID"),
                          QStringLiteral("DomainPath"),
                          QStringLiteral("DomainFullName"),
                          QStringLiteral("PaymentTypeID"),
                          QStringLiteral("ShiftID"),
                          QStringLiteral("IsAllowOT"),
                          QStringLiteral("CPosition"),
                          QStringLiteral("DefaultNameLang"),
                          QStringLiteral("IsInactive")});
        constexpr int kAdministration = 15; // employees 1-15; 16-35 day production; 36-50 night production
        constexpr int kDayProduction = 35;
        for (int i = 1; i <= kDemoEmployees; ++i) {
            // Employee 3 takes first name 21 % 20 = 1 and last name 15 % 13 = 2.
            const Person &first = kFirstNames[(i * 7) % std::size(kFirstNames)];
            const Person &last = kLastNames[(i * 5) % std::size(kLastNames)];
            const bool admin = i <= kAdministration;
            const bool night = i > kDayProduction;
            // Birth dates are spread 211 days apart. Age is the demonstration year minus the birth
            // year, without regard to the birthday.
            const QDate birth = QDate(1970, 1, 1).addDays(i * 211);
            // The last employee joins during the demonstration months.
            const QDate start = i == kDemoEmployees ? QDate(kDemoYear, 2, 3) : QDate(2016, 1, 4).addDays(i * 43);
            // Device codes start at 1001 for employee 1. Overtime is allowed to everyone outside
            // administration.
            Employee e{0, QString::number(1000 + i), night, !admin, start};
            QVariant key;
            const QString department = admin ? QStringLiteral("ฝ่ายบริหาร") : QStringLiteral("ฝ่ายผลิต");
            // EMPCode is E followed by the number padded to three digits, such as E007.
            if (!insert(rows,
                        {QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0')),
                         e.deviceCode,
                         first.female ? QStringLiteral("นางสาว") : QStringLiteral("นาย"),
                         QString::fromUtf8(first.thai),
                         QString::fromUtf8(last.thai),
                         first.female ? QStringLiteral("Ms.") : QStringLiteral("Mr."),
                         QString::fromUtf8(first.english),
                         QString::fromUtf8(last.english),
                         first.female ? QStringLiteral("F") : QStringLiteral("M"),
                         zu::fromQDate(birth),
                         kDemoYear - birth.year(),
                         zu::fromQDate(start),
                         admin ? m_administration : m_production,
                         admin ? QStringLiteral("ADM") : QStringLiteral("PRD"),
                         department,
                         admin ? m_monthly : m_semiMonthly,
                         night ? m_nightShift : m_dayShift,
                         e.allowOT ? 1 : 0,
                         admin ? QStringLiteral("เจ้าหน้าที่ธุรการ") : QStringLiteral("พนักงานฝ่ายผลิต"),
                         1,
                         0},
                        &key))
                return false;
            // The key from the insert becomes the employee id written in leave rows.
            e.id = key.toInt();
            m_employees << e;
        }
        return true;
    }

    // A whole-day date value plus the time of day as a fraction of a day.
    TDateTime at(QDate date, int hour, int minute, int second = 0)
    {
        return zu::encodeDateTime(date.year(), date.month(), date.day()) + zu::encodeTime(hour, minute, second);
    }

    bool addPunchesAndLeave()
    {
        RowInserter punches(m_db, table(kTimeLogTable),
                            {QStringLiteral("SOURCEID"), QStringLiteral("EMPDeviceCode"), QStringLiteral("Source"),
                             QStringLiteral("Cancelled"), QStringLiteral("WorkTime"), QStringLiteral("Processed"),
                             QStringLiteral("InOutFlag"), QStringLiteral("UseCodeType"), QStringLiteral("IsFromServer")});
        RowInserter leave(m_db, table(kLeaveTable),
                          {QStringLiteral("EMPID"), QStringLiteral("LeaveTypeID"), QStringLiteral("LeaveCode"),
                           QStringLiteral("LeaveDate"), QStringLiteral("LeavePeriodType"), QStringLiteral("LeaveAmount"),
                           QStringLiteral("LeaveAmountDay"), QStringLiteral("LeaveDesc"), QStringLiteral("SpecialFlag"),
                           QStringLiteral("LeaveCalcType")});
        // Every punch comes from the same terminal and is stored unprocessed.
        auto punch = [&](const Employee &e, TDateTime when) {
            return insert(punches,
                          {kTerminalSourceId, e.deviceCode, QString::fromLatin1(kTerminal), 0, when, 0, kInOutAutomatic, 0, 0});
        };
        const struct {
            int id;
            const char *code, *remark;
        } leaveKinds[] = {{1, "SL", "ไม่สบาย"}, {2, "BL", "ธุระส่วนตัว"}, {3, "VL", "พักผ่อนประจำปี"}};

        // Weekends and holidays get no rows.
        for (QDate day = demoFirstDay(); day <= demoLastDay(); day = day.addDays(1)) {
            const bool holiday = std::any_of(std::begin(kHolidays), std::end(kHolidays),
                                             [&](const Holiday &h) { return day == QDate(kDemoYear, h.month, h.day); });
            if (holiday || day.dayOfWeek() > 5)
                continue;
            for (const Employee &e : m_employees) {
                // Days before an employee's start get nothing, so the last employee only appears
                // from the start day on.
                if (day < e.start)
                    continue;
                // One draw decides the day: below 20 is absent without leave, 20 to 44 is on
                // leave, and the rest are at work.
                const int chance = roll(1000);
                if (chance < kAbsentPerMille)
                    continue;
                bool morningLeave = false;
                if (chance < kAbsentPerMille + kLeavePerMille) {
                    const auto &kind = leaveKinds[roll(3)];
                    // Only day-shift staff take a morning-only leave, one time in three. They
                    // still punch in after noon and out later, while a whole-day leave skips the
                    // punches.
                    morningLeave = !e.night && roll(3) == 0;
                    // A half day is 3 hours and 0.5 day; a whole day is 8 hours and 1 day.
                    if (!insert(leave, {e.id, kind.id, QString::fromLatin1(kind.code), zu::fromQDate(day),
                                        morningLeave ? lpMorning : lpWholeDay, morningLeave ? 3.0 : 8.0, morningLeave ? 0.5 : 1.0,
                                        QString::fromUtf8(kind.remark), ltLeave, lcLeave}))
                        return false;
                    if (!morningLeave)
                        continue;
                }
                TDateTime in, out;
                if (e.night) {
                    // Most arrive before ten; a few only after midnight.
                    in = roll(1000) < kPastMidnightPerMille ? at(day.addDays(1), 0, roll(20), roll(60))
                                                            : at(day, 21, 40 + roll(28), roll(60));
                    out = at(day.addDays(1), 6, roll(25), roll(60));
                } else {
                    in = morningLeave ? at(day, 12, 45 + roll(14), roll(60)) : at(day, 7, 35 + roll(37), roll(60));
                    out = at(day, 17, roll(15), roll(60));
                    if (e.allowOT && roll(1000) < kOvertimePerMille)
                        out = at(day, 18, roll(60), roll(60)) + roll(3) / 24.0;
                    // Drawn after overtime, so staying past midnight replaces an overtime out.
                    if (e.allowOT && roll(1000) < kPastMidnightPerMille)
                        out = at(day.addDays(1), 0, roll(15), roll(60)); // stayed past midnight
                }
                // Stored times are snapped to the millisecond, so they carry no finer fraction.
                if (!punch(e, zu::snapToMillisecond(in)))
                    return false;
                // The finger stayed on the reader: the same punch twice, seconds apart.
                if (roll(1000) < kDuplicatePerMille && !punch(e, zu::snapToMillisecond(in + (3 + roll(40)) / zu::kSecondsPerDay)))
                    return false;
                // A forgotten out leaves only the in punch, and its duplicate if one was drawn.
                if (roll(1000) < kMissingOutPerMille)
                    continue; // forgot to punch out
                if (!punch(e, zu::snapToMillisecond(out)))
                    return false;
            }
        }
        return true;
    }

    Database &m_db;
    QString *m_error;
    // Seeded with kDemoSeed in the constructor.
    std::mt19937 m_random;
    // Keys set by earlier steps and read by later ones; each stays null until its step runs.
    QVariant m_administration, m_production, m_dayShift, m_nightShift, m_monthly, m_semiMonthly;
    QVector<Employee> m_employees;
};

} // namespace

// Each call builds a fresh writer with a freshly seeded generator, so the same company is written
// each time.
bool addDemoCompany(Database &db, QString *error)
{
    return DemoWriter(db, error).run();
}

} // namespace kronivo::dbprep
