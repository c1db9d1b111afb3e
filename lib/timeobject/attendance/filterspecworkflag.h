/*
 * A list of day-status codes, filled all at once by SetCodes and asked through Contains.
 */
#pragma once
// The day statuses a summary item counts.

#include <QtCore/QtGlobal>
#include <algorithm>
#include <initializer_list>
#include <vector>

class TVLMFilterSpecWorkFlagItem {
public:
    explicit TVLMFilterSpecWorkFlagItem(quint8 code = 0)
        : m_code(code)
    {}
    quint8 GetCode() const { return m_code; }
    void SetCode(quint8 code) { m_code = code; }

private:
    quint8 m_code;
};

class TVLMFilterSpecWorkFlagList {
public:
    // Replaces the whole list; duplicate codes are kept, which Contains does not mind.
    void SetCodes(std::initializer_list<quint8> codes)
    {
        m_items.clear();
        for (quint8 code : codes)
            m_items.emplace_back(code);
    }
    // Codes outside 0..255 (-1, a bad leave) are never selected.
    bool Contains(int code) const
    {
        // A linear scan that compares each stored code as int.
        return std::any_of(m_items.begin(), m_items.end(),
                           [code](const TVLMFilterSpecWorkFlagItem &i) { return int(i.GetCode()) == code; });
    }
    int Count() const { return int(m_items.size()); }
    const TVLMFilterSpecWorkFlagItem &GetItem(int index) const { return m_items.at(size_t(index)); }

private:
    std::vector<TVLMFilterSpecWorkFlagItem> m_items;
};
