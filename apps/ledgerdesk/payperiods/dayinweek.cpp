/*
 * Builds the weekday items 1 to 7 once for the whole process and fills combo boxes with their
 * names. Names come from two parallel tables indexed by value minus one. The Thai table is only
 * marked for translation here, and NameOf looks each name up at every call, so a list built once
 * still follows the language in use. FillDayInWeekChoices rebuilds a box's items from
 * GetDayInWeekList and keeps its choice.
 */
#include "ledgerdesk/payperiods/dayinweek.h"

#include "ui/forms/formhelpers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>

namespace {
// QT_TRANSLATE_NOOP only marks these strings under the context "TVLMDayInWeekList". NameOf must
// translate with the same context or the names stay untranslated.
const char *const kThai[] = {QT_TRANSLATE_NOOP("TVLMDayInWeekList", "วันจันทร์"), QT_TRANSLATE_NOOP("TVLMDayInWeekList", "วันอังคาร"),
                             QT_TRANSLATE_NOOP("TVLMDayInWeekList", "วันพุธ"),   QT_TRANSLATE_NOOP("TVLMDayInWeekList", "วันพฤหัส"),
                             QT_TRANSLATE_NOOP("TVLMDayInWeekList", "วันศุกร์"),  QT_TRANSLATE_NOOP("TVLMDayInWeekList", "วันเสาร์"),
                             QT_TRANSLATE_NOOP("TVLMDayInWeekList", "วันอาทิตย์")};
const char *const kEnglish[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
} // namespace

TVLMDayInWeekItem::TVLMDayInWeekItem(int value)
    : m_value(value)
{}

QString TVLMDayInWeekItem::EnglishName() const
{
    // The range check keeps the index inside the seven entries, so value 1 reads kEnglish[0] and 7
    // reads kEnglish[6].
    return m_value >= 1 && m_value <= 7 ? QString::fromLatin1(kEnglish[m_value - 1]) : QStringLiteral("(Invalid)");
}

QString TVLMDayInWeekItem::NameOf(int value)
{
    if (value < 1 || value > 7)
        return QStringLiteral("(Invalid)");
    return QCoreApplication::translate("TVLMDayInWeekList", kThai[value - 1]);
}

TVLMDayInWeekList::TVLMDayInWeekList()
{
    for (int value = 1; value <= 7; ++value)
        m_items.emplace_back(value);
}

const TVLMDayInWeekList &GetDayInWeekList()
{
    // As a function-local static, the list is built on the first call only, and C++ makes that
    // first construction thread-safe.
    static const TVLMDayInWeekList list;
    return list;
}

void FillDayInWeekChoices(QComboBox &box)
{
    // Only the names change: the weekday chosen (or none) stays, and no
    // change of choice is reported.
    const QSignalBlocker quiet(&box);
    // Read before clear(), which empties the box. A box being filled for the first time has no
    // earlier choice to restore.
    const bool filled = box.count() > 0;
    const QVariant chosen = box.currentData();
    box.clear();
    const TVLMDayInWeekList &days = GetDayInWeekList();
    for (int i = 0; i < days.Count(); ++i)
        box.addItem(days.GetItem(i).Name(), days.GetItem(i).Value());
    // On a first fill nothing is restored, and the box keeps whatever current item addItem gave
    // it.
    if (filled)
        SelectByData(&box, chosen);
}
