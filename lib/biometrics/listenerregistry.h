#pragma once
// Callbacks kept under a number, so the one who added a callback can take it
// off again; a callback may take itself (or another) off while it is called.

#include <functional>
#include <map>

namespace kronivo {

template <typename... Args>
class ListenerRegistry
{
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener)
    {
        const int id = m_nextId++;
        m_listeners.emplace(id, std::move(listener));
        return id;
    }
    void Remove(int id) { m_listeners.erase(id); }

    void Notify(Args... args) const
    {
        const auto snapshot = m_listeners;
        for (const auto &[id, listener] : snapshot)
            if (m_listeners.count(id))
                listener(args...);
    }

private:
    std::map<int, Listener> m_listeners;
    int m_nextId = 1;
};

} // namespace kronivo
