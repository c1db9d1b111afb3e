#pragma once
// The weekdays offered by the pay-period editors: value 1 Monday .. 7
// Sunday with their Thai and English names.
#include <QtCore/QString>

#include <vector>

// The week choice of the pay-period rules that stands for the month's last week.
inline constexpr int kLastWeekOfMonth = 6;

class TVLMDayInWeekItem {
public:
    TVLMDayInWeekItem(int value, QString name, QString englishName);
    int Value() const { return m_value; }
    QString Name() const { return m_name; }
    QString EnglishName() const { return m_englishName; }
    // The Thai name; "(Invalid)" for a number outside 1..7.
    static QString NameOf(int value);

private:
    int m_value;
    QString m_name;
    QString m_englishName;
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
