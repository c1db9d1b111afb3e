/*
 * Pure functions with no window state that the time card editor calls. resolveTypedTime places a
 * typed In/Out value against the work date and the shift's logical day. The colour functions read
 * the status registry from GetSpecWorkFlags and a time's flag letters. planStatusChange turns a
 * status change into flags that the caller acts on. The edit-log helpers turn stored field names
 * and values into display text, sharing only the punch prefix and the function-local caption
 * tables.
 */
#include "ledgerdesk/timecards/timecardrules.h"

#include "timebill/status/specworkflags.h"
#include "timeobject/attendance/daystatus.h"
#include "timeobject/attendance/editlogvalue.h"
#include "zu/values/zuhours.h"

#include <QtCore/QCoreApplication>

using namespace kronivo;
using namespace kronivo::engine;

namespace ledgerdesk {

namespace {
// The context lupdate gives tr() calls made in this namespace.
QString tr(const char *text)
{
    // Uses the fixed context "ledgerdesk", the same context the QT_TRANSLATE_NOOP tables below are
    // marked with, so their entries are found when translated.
    return QCoreApplication::translate("ledgerdesk", text);
}

// A typed value below this is a time of day without its date.
constexpr Ms kOnlyATimeBelow = 10 * kMsPerDay;
// Shared by punchLogFieldName and isPunchLogField, so a name built by one is recognised by the
// other.
const QString kPunchPrefix = QStringLiteral("Punch.");
} // namespace

TimeEntry resolveTypedTime(Ms typed, Ms workDate, const ShiftPlan &shift)
{
    TimeEntry entry;
    // Negative values and values of ten days or more are taken as full moments; only 0 up to just
    // under ten days counts as a bare time.
    const bool onlyTime = typed >= 0 && typed < kOnlyATimeBelow;
    // The modulo drops whole days, so typed = 1 day + 2h becomes workDate + 2h.
    const Ms value = onlyTime ? workDate + typed % kMsPerDay : typed;
    // The window is the shift's logical day cut to [workDate, workDate + kMsPerDay); with a
    // logical day ending at 22:00 of the work date, the window is 00:00 to 22:00.
    const Ms from = std::max(shift.logicalStart(workDate), workDate);
    const Ms to = std::min(shift.logicalStop(workDate), workDate + kMsPerDay);
    entry.value = value;
    if (value >= from && value < to)
        return entry;
    entry.askDay = true;
    // The time of day is kept and moved onto the work date; for example, value = workDate + 1 day
    // + 03:00 gives value workDate + 03:00 and timeOfDay 03:00.
    entry.value = workDate + (value - dateOf(value));
    entry.timeOfDay = value - dateOf(value);
    return entry;
}

QColor timeCardRowColour(bool isValid, DayStatus status, DayKind kind)
{
    // An invalid row is pale yellow before any status colour is considered.
    if (!isValid)
        return QColor(255, 255, 224);
    // A registry entry with no row colour falls through to the day kind check.
    if (const TVLMSpecWorkFlag *entry = GetSpecWorkFlags().FindByCode(codeOf(status)))
        if (const std::optional<quint32> rgb = entry->GetRowColour())
            return QColor(QRgb(*rgb));
    if (kind == DayKind::Off)
        return QColor(224, 224, 224);
    return QColor();
}

QList<QPair<QColor, QString>> otherStatusRowColours(const QList<QColor> &named)
{
    // shown starts as the caller's colours and grows with each colour taken; with named {grey} and
    // registry A grey, B red, C red, only B is listed.
    QList<QColor> shown = named;
    QList<QPair<QColor, QString>> others;
    const TVLMSpecWorkFlags &registry = GetSpecWorkFlags();
    for (int i = 0; i < registry.GetCount(); ++i) {
        const std::optional<quint32> rgb = registry.GetItem(i).GetRowColour();
        if (!rgb || shown.contains(QColor(QRgb(*rgb))))
            continue;
        shown << QColor(QRgb(*rgb));
        others << qMakePair(shown.last(), registry.GetItem(i).GetCaption());
    }
    return others;
}

QColor timeCardTimeColour(const QString &letters, bool isIn)
{
    QColor colour;
    // Later checks overwrite earlier ones: magenta for allowed late or early, red for late on an
    // In or early on an Out, green for overtime; letters with both overtime and late give green.
    if (letters.contains(flags::kLateAllowed) || letters.contains(flags::kEarlyAllowed))
        colour = QColor(255, 0, 255);
    if ((isIn && letters.contains(flags::kLate)) || (!isIn && letters.contains(flags::kEarly)))
        colour = QColor(255, 0, 0);
    if (letters.contains(flags::kOvertime))
        colour = QColor(30, 134, 15);
    return colour;
}

QColor punchRowColour(const QVariant &inOutFlag)
{
    // A missing or null flag gives an invalid colour without converting the variant.
    if (!inOutFlag.isValid() || inOutFlag.isNull())
        return QColor();
    switch (punchInOutOf(inOutFlag.toInt())) {
    case PunchInOut::In: return QColor(230, 255, 255);
    case PunchInOut::Out: return QColor(255, 255, 224);
    default: return QColor();
    }
}

StatusChange planStatusChange(DayStatus oldStatus, DayStatus newStatus, bool hasPunches)
{
    StatusChange plan;
    // Every other flag keeps its default, including -1 for both leave fields.
    if (newStatus == oldStatus) {
        plan.nothing = true;
        return plan;
    }
    switch (newStatus) {
    case DayStatus::Working:
    case DayStatus::Absence:
    case DayStatus::OvertimeDay:
    case DayStatus::NotEmployed:
    case DayStatus::NotSummarised:
        // Only absence on a day with punches warns, and then OK clears the times; leaving a
        // leave-like status asks for the old leave to be deleted.
        plan.warnPunches = newStatus == DayStatus::Absence && hasPunches;
        plan.clearTimesOnOk = plan.warnPunches;
        plan.deletePreviousLeave = isLeaveLikeStatus(oldStatus);
        break;
    default:
        // Only leave-like statuses open the leave dialog; clearTimesOnOk and deletePreviousLeave
        // stay false in this branch.
        if (isLeaveLikeStatus(newStatus)) {
            // The leave itself empties a whole day at every build; its times
            // are not logged away, so they are back when the leave goes.
            plan.warnPunches = isWholeDayStatus(newStatus) && hasPunches;
            plan.cancelOnRefusal = plan.warnPunches;
            plan.openLeave = true;
            plan.leaveSpecialFlag = statusToLeaveSpecialFlag(newStatus);
            plan.leavePeriodType = statusToLeavePeriodType(newStatus);
        }
        break; // other codes change only the row
    }
    return plan;
}

QString shortDayName(int weekDay)
{
    static const char *const names[] = {QT_TRANSLATE_NOOP("ledgerdesk", "จ"), QT_TRANSLATE_NOOP("ledgerdesk", "อ"),
                                        QT_TRANSLATE_NOOP("ledgerdesk", "พ"), QT_TRANSLATE_NOOP("ledgerdesk", "พฤ"),
                                        QT_TRANSLATE_NOOP("ledgerdesk", "ศ"), QT_TRANSLATE_NOOP("ledgerdesk", "ส"),
                                        QT_TRANSLATE_NOOP("ledgerdesk", "อา")};
    // 1 reads names[0] and 7 reads names[6]; 0, 8 or negatives give an empty string.
    return weekDay >= 1 && weekDay <= 7 ? tr(names[weekDay - 1]) : QString();
}

QString punchLogFieldName(const QString &column)
{
    // "WorkTime" becomes "Punch.WorkTime", a name the caption table of editLogFieldCaption knows.
    return kPunchPrefix + column;
}

bool isPunchLogField(const QString &fieldName)
{
    // Case-sensitive, while editLogFieldCaption matches names case-insensitively.
    return fieldName.startsWith(kPunchPrefix);
}

QString editLogFieldCaption(const QString &fieldName)
{
    static const std::pair<const char *, const char *> names[] = {
        {"WorkingFlag", QT_TRANSLATE_NOOP("ledgerdesk", "สถานะของวัน")},
        {"SpecWorkFlag", QT_TRANSLATE_NOOP("ledgerdesk", "สถานะ")},
        {"TotalWorkTime", QT_TRANSLATE_NOOP("ledgerdesk", "รวมทำงานทั้งหมด")},
        {"TotalRegularTime", QT_TRANSLATE_NOOP("ledgerdesk", "รวมทำงานจริง")},
        {"TotalOpTime", QT_TRANSLATE_NOOP("ledgerdesk", "รวมเวลาปฏิบัติงาน")},
        {"TotalOT", QT_TRANSLATE_NOOP("ledgerdesk", "รวม OT")},
        {"IsOTAccept", QT_TRANSLATE_NOOP("ledgerdesk", "ให้ OT")},
        {"Punch.WorkTime", QT_TRANSLATE_NOOP("ledgerdesk", "เวลาลงเวลา")},
        {"Punch.InOutFlag", QT_TRANSLATE_NOOP("ledgerdesk", "เข้า/ออก (ลงเวลา)")},
        {"Punch.Cancelled", QT_TRANSLATE_NOOP("ledgerdesk", "ถูกยกเลิก (ลงเวลา)")},
        {"Punch.Processed", QT_TRANSLATE_NOOP("ledgerdesk", "ดึงข้อมูลแล้ว (ลงเวลา)")},
    };
    // Fixed names are tried first; the rest are parsed for an In/Out period, shown one-based
    // (index 0 reads as period 1), and any other name is returned unchanged.
    for (const auto &[name, caption] : names)
        if (fieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return tr(caption);
    TFieldNameToClassField field;
    field.SetFieldName(fieldName);
    if (field.GetKind() == TFieldNameToClassField::fkIn)
        return tr("เข้าช่วงที่ %1").arg(field.GetPeriodIndex() + 1);
    if (field.GetKind() == TFieldNameToClassField::fkOut)
        return tr("ออกช่วงที่ %1").arg(field.GetPeriodIndex() + 1);
    return fieldName;
}

QString editLogValueDisplay(const QString &fieldName, const QVariant &value)
{
    // A null or invalid value reads as empty text.
    const QString text = value.isValid() && !value.isNull() ? value.toString() : QString();
    // With a blank field name, only the null marker becomes "-".
    if (fieldName.trimmed().isEmpty())
        return text == editLogNullText() ? QStringLiteral("-") : text;
    // Any 15-character text is taken as a logged date-time whatever the field; one that does not
    // parse, or is negative, reads "-", else only its time of day shows.
    if (text.size() == 15) {
        const auto time = parseEditLogDateTime(text);
        if (!time || *time < 0)
            return QStringLiteral("-");
        return zu::toQDateTime(*time).toString(QStringLiteral("HH:mm:ss"));
    }
    const QString name = fieldName.trimmed();
    bool number = false;
    // Parsed once; each flag branch uses the code only when the text is an integer, else falls
    // through.
    const int code = text.toInt(&number);
    if (name.compare(QLatin1String("WorkingFlag"), Qt::CaseInsensitive) == 0 && number)
        return dayKindOf(code) == DayKind::Working ? tr("วันทำงาน") : dayKindOf(code) == DayKind::Off ? tr("วันหยุด") : text;
    if (name.compare(QLatin1String("SpecWorkFlag"), Qt::CaseInsensitive) == 0 && number) {
        const TVLMSpecWorkFlag *status = GetSpecWorkFlags().FindByCode(code);
        return status ? status->GetCaption() : text;
    }
    // Compared as text, so only exactly "1" or "0" get captions.
    if (name.compare(QLatin1String("IsOTAccept"), Qt::CaseInsensitive) == 0)
        return text == QLatin1String("1") ? tr("ให้ OT") : text == QLatin1String("0") ? tr("ไม่ให้ OT") : text;
    if (name.compare(QLatin1String("Punch.InOutFlag"), Qt::CaseInsensitive) == 0 && number)
        return punchInOutOf(code) == PunchInOut::In ? tr("เข้า") : punchInOutOf(code) == PunchInOut::Out ? tr("ออก") : text;
    // Reached by every other field, so the null marker reads "-" there too.
    if (text == editLogNullText())
        return QStringLiteral("-");
    return text;
}

QString editLogActionCaption(int action)
{
    switch (action) {
    case 0: return tr("ไม่ระบุ");
    case 1: return tr("แทรก");
    case 2: return tr("แก้ไข");
    case 3: return tr("คำนวณ");
    // Codes 0 to 3 have captions; any other code shows as its number.
    default: return QString::number(action);
    }
}

QString hoursAsClock(double hours)
{
    return kronivo::FormatHoursHMMRounded(hours);
}

} // namespace ledgerdesk
