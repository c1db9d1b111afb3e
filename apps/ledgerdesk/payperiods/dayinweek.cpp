#include "payperiods/dayinweek.h"

#include <QtCore/QCoreApplication>

namespace {
const char *const kThai[] = {QT_TRANSLATE_NOOP("TVLMDayInWeekList", "วันจันทร์"), QT_TRANSLATE_NOOP("TVLMDayInWeekList", "วันอังคาร"),
                             QT_TRANSLATE_NOOP("TVLMDayInWeekList", "วันพุธ"),   QT_TRANSLATE_NOOP("TVLMDayInWeekList", "วันพฤหัส"),
                             QT_TRANSLATE_NOOP("TVLMDayInWeekList", "วันศุกร์"),  QT_TRANSLATE_NOOP("TVLMDayInWeekList", "วันเสาร์"),
                             QT_TRANSLATE_NOOP("TVLMDayInWeekList", "วันอาทิตย์")};
const char *const kEnglish[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
} // namespace

TVLMDayInWeekItem::TVLMDayInWeekItem(int value, QString name, QString englishName)
    : m_value(value)
    , m_name(std::move(name))
    , m_englishName(std::move(englishName))
{}

QString TVLMDayInWeekItem::NameOf(int value)
{
    if (value < 1 || value > 7)
        return QStringLiteral("(Invalid)");
    return QCoreApplication::translate("TVLMDayInWeekList", kThai[value - 1]);
}

TVLMDayInWeekList::TVLMDayInWeekList()
{
    for (int value = 1; value <= 7; ++value)
        m_items.emplace_back(value, TVLMDayInWeekItem::NameOf(value), QString::fromLatin1(kEnglish[value - 1]));
}

const TVLMDayInWeekList &GetDayInWeekList()
{
    static const TVLMDayInWeekList list;
    return list;
}
