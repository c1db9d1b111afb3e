#pragma once
// The weekdays offered by the pay-period editors: value 1 Monday .. 7
// Sunday with their Thai and English names.
#include <QtCore/QString>

#include <vector>

class QComboBox;

// The week choice of the pay-period rules that stands for the month's last week.
inline constexpr int kLastWeekOfMonth = 6;

class TVLMDayInWeekItem {
public:
    explicit TVLMDayInWeekItem(int value);
    int Value() const { return m_value; }
    // The Thai name in the language the program speaks now: the list lives
    // for the whole process, so it keeps no text of the language it was
    // made in.
    QString Name() const { return NameOf(m_value); }
    QString EnglishName() const;
    // The Thai name in the current language; "(Invalid)" for a number outside 1..7.
    static QString NameOf(int value);

private:
    int m_value;
};

class TVLMDayInWeekList {
public:
    TVLMDayInWeekList();
    int Count() const { return int(m_items.size()); }
    const TVLMDayInWeekItem &GetItem(int index) const { return m_items.at(size_t(index)); }

private:
    std::vector<TVLMDayInWeekItem> m_items;
};

// The process-wide list.
const TVLMDayInWeekList &GetDayInWeekList();

// Fills the box with the weekdays (their values as item data) in the
// current language, keeping the weekday chosen; a form's Translate() calls it.
void FillDayInWeekChoices(QComboBox &box);
