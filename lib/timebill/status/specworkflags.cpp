/*
 * Gives each day-status code its captions, short letter and optional row colour from one static
 * table, kStatusTexts, whose rows pair a DayStatus with untranslated source texts. SetCode resets
 * an item to the unknown caption, then copies the texts of the row whose status matches the code.
 * LoadAll builds one item per table row in table order, so the registry follows the table. Texts
 * are kept as pointers to the source literals and translated only when read, so a translator
 * installed after loading still applies.
 */
#include "timebill/status/specworkflags.h"

#include "timeobject/attendance/daystatus.h"

#include <QtCore/QCoreApplication>

#include <optional>

namespace {

// Each text points at a string literal, so a row lives for the whole program and items can keep
// the pointers without copying.
struct StatusText {
    kronivo::DayStatus status;
    const char *caption;
    const char *english;
    const char *letter;
    std::optional<quint32> rowColour; // 0xRRGGBB; none: the row keeps its colour
};

constexpr quint32 kAbsenceColour = 0xFFE0E0;
constexpr quint32 kLeaveColour = 0xE0E0FF;
constexpr quint32 kNotSummarisedColour = 0xE6FFFF;
constexpr quint32 kFieldWorkColour = 0xF3FEF3;

// One row per status, in the order of the lists that offer them. Captions
// and letters are resource texts: they go through the translator.
const StatusText kStatusTexts[] = {
    {kronivo::DayStatus::Working, QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "มาทำงาน"), "Working",
     QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "W"), std::nullopt},
    {kronivo::DayStatus::Absence, QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "ขาดงาน"), "Absence",
     QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "A"), kAbsenceColour},
    {kronivo::DayStatus::Leave, QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "ลางาน"), "Time-Off",
     QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "L"), kLeaveColour},
    {kronivo::DayStatus::OvertimeDay, QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "ล่วงเวลา"), "Overtime",
     QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "OT"), std::nullopt},
    {kronivo::DayStatus::NotEmployed, QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "ยังไม่บรรจุ"), "-",
     QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "-"), std::nullopt},
    {kronivo::DayStatus::PeriodLeave, QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "ลาไม่เต็มวัน"), "Period Time-Off",
     QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "L"), kLeaveColour},
    {kronivo::DayStatus::MorningLeave, QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "ลาครึ่งวันเช้า"), "Morning Time-Off",
     QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "L"), kLeaveColour},
    {kronivo::DayStatus::AfternoonLeave, QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "ลาครึ่งวันบ่าย"), "Afternoon Time-Off",
     QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "L"), kLeaveColour},
    {kronivo::DayStatus::NotSummarised, QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "ยังไม่สรุป"), "-",
     QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "N"), kNotSummarisedColour},
    {kronivo::DayStatus::FieldWork, QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "ปฏิบัติงาน"), "Field Work",
     QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "op"), kFieldWorkColour},
    {kronivo::DayStatus::PeriodFieldWork, QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "ปฏิบัติงานเป็นช่วง"), "Period Field Work",
     QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "op"), kFieldWorkColour},
    {kronivo::DayStatus::MorningFieldWork, QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "ปฏิบัติงานเช้า"), "Morning Field Work",
     QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "op"), kFieldWorkColour},
    {kronivo::DayStatus::AfternoonFieldWork, QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "ปฏิบัติงานบ่าย"), "Afternoon Field Work",
     QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "op"), kFieldWorkColour},
};

// The caption of any code no table row matches; such a code also gets no English caption, no
// letter and no row colour.
const char *const kUnknownCaption = QT_TRANSLATE_NOOP("TVLMSpecWorkFlags", "ไม่ระบุ");

QString translated(const char *text)
{
    // A null pointer gives a null QString without a lookup, which is how a missing letter reads as
    // empty; the context must match the one the texts were marked with, or the translator finds
    // nothing.
    return text ? QCoreApplication::translate("TVLMSpecWorkFlags", text) : QString();
}

} // namespace

void TVLMSpecWorkFlag::SetCode(int code)
{
    m_code = code;
    // The cast keeps only the low eight bits: -1 becomes 255 and 256 becomes 0, so GetCodeByte can
    // differ from GetCode.
    m_codeByte = quint8(code);
    // Every field is reset first, so an item given a second code keeps nothing of the first.
    m_caption = kUnknownCaption;
    m_englishCaption = nullptr;
    m_letter = nullptr;
    m_rowColour.reset();
    for (const StatusText &t : kStatusTexts) {
        // The loop does not stop at a match; with each status listed once, at most one row
        // applies.
        if (t.status == kronivo::dayStatusOf(code)) {
            m_caption = t.caption;
            m_englishCaption = t.english;
            m_letter = t.letter;
            m_rowColour = t.rowColour;
        }
    }
}

QString TVLMSpecWorkFlag::GetCaption() const
{
    return translated(m_caption);
}

QString TVLMSpecWorkFlag::GetThaiCaption() const
{
    // Not translated: the table's source text decoded as UTF-8.
    return QString::fromUtf8(m_caption);
}

QString TVLMSpecWorkFlag::GetEnglishCaption() const
{
    return m_englishCaption ? QString::fromLatin1(m_englishCaption) : QString();
}

QString TVLMSpecWorkFlag::GetLetter() const
{
    return translated(m_letter);
}

TVLMSpecWorkFlag &TVLMSpecWorkFlags::Add()
{
    // ItemClass is virtual, so a derived registry can store its own item type; each item lives on
    // the heap, so the returned reference stays valid when later items are added.
    m_items.push_back(ItemClass());
    return *m_items.back();
}

void TVLMSpecWorkFlags::LoadAll()
{
    // Cleared first, so a second LoadAll does not duplicate entries.
    m_items.clear();
    for (const StatusText &t : kStatusTexts)
        Add().SetCode(kronivo::codeOf(t.status));
}

const TVLMSpecWorkFlag *TVLMSpecWorkFlags::FindByCode(int code) const
{
    // Linear scan; the first item with the code wins, and null means the code has no entry.
    for (const auto &item : m_items)
        if (item->HasCode(code))
            return item.get();
    return nullptr;
}

const TVLMSpecWorkFlags &GetSpecWorkFlags()
{
    static TVLMSpecWorkFlags registry;
    // A function-local static is initialised once and thread-safely, so the comma expression runs
    // LoadAll only on the first call.
    static const bool loaded = (registry.LoadAll(), true);
    Q_UNUSED(loaded);
    return registry;
}
