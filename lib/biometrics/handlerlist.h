#pragma once
// A list of listeners that may be added or removed while it notifies: each
// round walks a snapshot and skips the listeners taken off meanwhile.

#include <algorithm>
#include <memory>
#include <vector>

namespace kronivo {

template <typename Handler>
class HandlerList
{
public:
    std::shared_ptr<Handler> Add(std::shared_ptr<Handler> handler)
    {
        if (handler && std::find(m_items.begin(), m_items.end(), handler) == m_items.end())
            m_items.push_back(handler);
        return handler;
    }

    void Remove(const Handler *handler)
    {
        m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                     [&](const std::shared_ptr<Handler> &item) { return item.get() == handler; }),
                      m_items.end());
    }

    bool Contains(const Handler *handler) const
    {
        return std::any_of(m_items.begin(), m_items.end(),
                           [&](const std::shared_ptr<Handler> &item) { return item.get() == handler; });
    }

    int Count() const { return int(m_items.size()); }
    Handler *GetItem(int index) const { return m_items.at(std::size_t(index)).get(); }
    void Clear() { m_items.clear(); }

    template <typename Call>
    void ForEach(Call &&call) const
    {
        const auto snapshot = m_items;
        for (const auto &handler : snapshot)
            if (Contains(handler.get()))
                call(*handler);
    }

private:
    std::vector<std::shared_ptr<Handler>> m_items;
};

} // namespace kronivo
