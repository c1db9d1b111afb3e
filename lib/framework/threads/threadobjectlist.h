#pragma once
// One object per thread, made on the thread's first request and kept until
// the list goes (at program end): objects are never shared between threads.

#include <QtCore/QReadWriteLock>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

template <class T>
struct TVLMThreadObjectListItem {
    std::thread::id ThreadID;
    std::unique_ptr<T> Object;
};

template <class T>
class TVLMThreadObjectList {
public:
    explicit TVLMThreadObjectList(std::function<std::unique_ptr<T>()> factory)
        : m_factory(std::move(factory))
    {}

    T &GetObject()
    {
        const auto id = std::this_thread::get_id();
        {
            QReadLocker read(&m_lock);
            if (T *object = find(id))
                return *object;
        }
        // Made outside the lock: only this thread can ask for its own object.
        std::unique_ptr<T> made = m_factory();
        QWriteLocker write(&m_lock);
        m_items.push_back({id, std::move(made)});
        return *m_items.back().Object;
    }

    int Count() const
    {
        QReadLocker read(&m_lock);
        return int(m_items.size());
    }

private:
    T *find(std::thread::id id) const
    {
        for (const auto &item : m_items)
            if (item.ThreadID == id)
                return item.Object.get();
        return nullptr;
    }

    std::function<std::unique_ptr<T>()> m_factory;
    mutable QReadWriteLock m_lock;
    std::vector<TVLMThreadObjectListItem<T>> m_items;
};
