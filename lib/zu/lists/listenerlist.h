#pragma once
// The one list of listeners of the suite: callbacks, handler objects or
// interface pointers, kept in registration order under a number, so the one
// who added a listener can take it off again.
//
// A notification may change the list: a listener removed during the walk
// (itself included) is not called any more, one added during the walk waits
// for the next notification, and a listener may even free the object that
// holds the list. Removals during a walk are only marked and swept once the
// outermost walk ends, so a notification copies nothing.
//
// Used on one thread at a time; nothing is locked.

#include <QtCore/QtGlobal>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace kronivo {

namespace detail {

// What a registration needs to undo itself, whatever the listener type.
class ListenerListCore {
public:
    virtual ~ListenerListCore() = default;
    virtual bool Remove(quint64 id) = 0;
};

} // namespace detail

// Undoes one registration when it goes (or on Reset); harmless when the list
// went first. Hold one where the listener lives shorter than the list.
class ListenerRegistration {
public:
    ListenerRegistration() = default;
    ListenerRegistration(std::weak_ptr<detail::ListenerListCore> list, quint64 id)
        : m_list(std::move(list))
        , m_id(id)
    {}
    ListenerRegistration(ListenerRegistration &&other) noexcept
        : m_list(std::move(other.m_list))
        , m_id(std::exchange(other.m_id, 0))
    {}
    ListenerRegistration &operator=(ListenerRegistration &&other) noexcept
    {
        if (this != &other) {
            Reset();
            m_list = std::move(other.m_list);
            m_id = std::exchange(other.m_id, 0);
        }
        return *this;
    }
    ListenerRegistration(const ListenerRegistration &) = delete;
    ListenerRegistration &operator=(const ListenerRegistration &) = delete;
    ~ListenerRegistration() { Reset(); }

    // Registered on a list that still exists.
    bool IsActive() const { return m_id != 0 && !m_list.expired(); }

    // Takes the listener off now; true when it was still registered.
    bool Reset()
    {
        const quint64 id = std::exchange(m_id, 0);
        const auto list = std::exchange(m_list, {}).lock();
        return id && list && list->Remove(id);
    }

private:
    std::weak_ptr<detail::ListenerListCore> m_list;
    quint64 m_id = 0;
};

template <class Listener>
class ListenerList {
public:
    using HandlerId = quint64;

    ListenerList() = default;
    ListenerList(ListenerList &&) noexcept = default;
    ListenerList &operator=(ListenerList &&) noexcept = default;
    ListenerList(const ListenerList &) = delete;
    ListenerList &operator=(const ListenerList &) = delete;

    // Appends the listener; the number takes it off again (never 0, never reused).
    HandlerId Add(Listener listener) { return core().add(std::move(listener)); }

    // Add, unless an equal listener is registered: then its number.
    HandlerId AddUnique(Listener listener)
    {
        if (m_core) {
            for (const auto &entry : m_core->entries)
                if (!entry->removed && entry->listener == listener)
                    return entry->id;
        }
        return Add(std::move(listener));
    }

    // Add, taken off again when the registration goes.
    [[nodiscard]] ListenerRegistration AddScoped(Listener listener)
    {
        const HandlerId id = Add(std::move(listener));
        return ListenerRegistration(m_core, id);
    }

    // False when nothing was registered under the number.
    bool Remove(HandlerId id) { return m_core && m_core->Remove(id); }

    // Takes off every listener equal to the given one; answers how many.
    int RemoveEqual(const Listener &listener)
    {
        return RemoveIf([&](const Listener &l) { return l == listener; });
    }

    template <class Predicate>
    int RemoveIf(Predicate &&predicate)
    {
        if (!m_core)
            return 0;
        int removed = 0;
        for (const auto &entry : m_core->entries) {
            if (!entry->removed && predicate(std::as_const(entry->listener))) {
                entry->removed = true;
                ++removed;
            }
        }
        m_core->live -= removed;
        m_core->sweep();
        return removed;
    }

    void Clear()
    {
        RemoveIf([](const Listener &) { return true; });
    }

    bool Contains(const Listener &listener) const
    {
        return AnyOf([&](const Listener &l) { return l == listener; });
    }

    template <class Predicate>
    bool AnyOf(Predicate &&predicate) const
    {
        if (!m_core)
            return false;
        return std::any_of(m_core->entries.begin(), m_core->entries.end(),
                           [&](const auto &entry) { return !entry->removed && predicate(std::as_const(entry->listener)); });
    }

    int Count() const { return m_core ? m_core->live : 0; }
    bool IsEmpty() const { return Count() == 0; }

    // Calls call(listener) for every listener, in registration order.
    template <class Call>
    void ForEach(Call &&call) const
    {
        if (!m_core || m_core->live == 0)
            return;
        // Keeps the entries alive should a listener free this list's owner.
        const std::shared_ptr<Core> core = m_core;
        Walk walk(*core);
        const size_t count = core->entries.size();
        for (size_t i = 0; i < count; ++i) {
            const Entry &entry = *core->entries[i];
            if (!entry.removed)
                call(entry.listener);
        }
    }

    // For callable listeners: calls each with the arguments.
    template <class... Args>
    void Notify(Args &&...args) const
    {
        ForEach([&](const Listener &listener) { listener(args...); });
    }

private:
    struct Entry {
        HandlerId id;
        Listener listener;
        bool removed = false;
    };

    class Core : public detail::ListenerListCore {
    public:
        HandlerId add(Listener listener)
        {
            const HandlerId id = ++lastId;
            entries.push_back(std::make_unique<Entry>(Entry{id, std::move(listener)}));
            ++live;
            return id;
        }

        bool Remove(quint64 id) override
        {
            for (const auto &entry : entries) {
                if (entry->id == id && !entry->removed) {
                    entry->removed = true;
                    --live;
                    sweep();
                    return true;
                }
            }
            return false;
        }

        // Drops the entries marked removed, unless a walk still reads them.
        void sweep()
        {
            if (walking == 0 && live != int(entries.size()))
                std::erase_if(entries, [](const auto &entry) { return entry->removed; });
        }

        std::vector<std::unique_ptr<Entry>> entries;
        HandlerId lastId = 0;
        int live = 0;
        int walking = 0;
    };

    class Walk {
    public:
        explicit Walk(Core &core)
            : m_core(core)
        {
            ++m_core.walking;
        }
        ~Walk()
        {
            --m_core.walking;
            m_core.sweep();
        }
        Walk(const Walk &) = delete;
        Walk &operator=(const Walk &) = delete;

    private:
        Core &m_core;
    };

    // Made on the first registration: most lists never get a listener.
    Core &core()
    {
        if (!m_core)
            m_core = std::make_shared<Core>();
        return *m_core;
    }

    std::shared_ptr<Core> m_core;
};

} // namespace kronivo
