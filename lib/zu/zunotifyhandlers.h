#pragma once
// The registered change handlers of a list. A notification walks a copy of
// the handlers taken when it starts, so a handler may register or remove
// handlers (itself included) while it runs: a handler removed during the
// walk is not called any more, one added during the walk waits for the
// next notification.

#include <QtCore/QtGlobal>
#include <functional>
#include <vector>

template <class Sender, class Record>
class TZuNotifyHandlers {
public:
    using Handler = std::function<void(Sender *, Record &)>;
    using HandlerId = quint64;

    HandlerId Add(Handler handler)
    {
        const HandlerId id = ++m_lastId;
        m_entries.push_back({id, std::move(handler)});
        return id;
    }

    // Answers false when the handler was not registered.
    bool Remove(HandlerId id)
    {
        return std::erase_if(m_entries, [id](const Entry &e) { return e.id == id; }) > 0;
    }

    int Count() const { return int(m_entries.size()); }

    void Notify(Sender *sender, Record &record)
    {
        const std::vector<Entry> snapshot = m_entries;
        for (const Entry &entry : snapshot) {
            if (isRegistered(entry.id))
                entry.handler(sender, record);
        }
    }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };

    bool isRegistered(HandlerId id) const
    {
        for (const Entry &e : m_entries) {
            if (e.id == id)
                return true;
        }
        return false;
    }

    std::vector<Entry> m_entries;
    HandlerId m_lastId = 0;
};
