#pragma once
// The roots of the object model. Lifetime is always explicit: an object is
// freed by its owner or by the list that owns it, never by reference counts.

#include "zu/objects/zuclass.h"

class TZuObject {
public:
    virtual ~TZuObject() = default;
    TZuObject(const TZuObject &) = delete;
    TZuObject &operator=(const TZuObject &) = delete;

    static const ClassInfo &staticClass();
    virtual const ClassInfo &classType() const { return staticClass(); }
    QString className() const { return classType().name(); }
    bool inheritsFrom(const ClassInfo &cls) const { return classType().inheritsFrom(cls); }

    // Runs once construction is complete (ClassInfo::create and zu::create
    // call it), so that set-up may call virtual functions.
    virtual void AfterConstruction() {}

protected:
    TZuObject() = default;
};

// An object whose state can be copied from another: Assign routes to the
// virtual AssignFrom, which copies the published properties by name.
class TZuPersistent : public TZuObject {
public:
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    virtual void Assign(TZuPersistent *source) { AssignFrom(source); }
    virtual void AssignFrom(TZuPersistent *source);
};

// An object that others reach through its interfaces (a list through its
// list and iterator-provider interfaces) without those references deciding
// its lifetime: none is counted, and none is checked when it goes.
class TZuUnRefInterfacedPersistent : public TZuPersistent {
public:
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
};

// Iterator protocol: First, then IsDone / CurrentItem / Next in a loop.
class TZuObjectIterator : public TZuObject {
public:
    virtual void First() {}
    virtual void Next() {}
    virtual bool IsDone() const { return true; }
    virtual TZuObject *CurrentItem() const { return m_current; }

protected:
    TZuObject *m_current = nullptr;
};

// A plain update count with increment and decrement.
class TZuUpdateCount {
public:
    int Increment() { return ++m_count; }
    int Decrement() { return --m_count; }
    int Count() const { return m_count; }
    bool IsUpdating() const { return m_count > 0; }

private:
    qint32 m_count = 0;
};

namespace zu {

// Constructs an object and runs its AfterConstruction, as the class
// registry does; use it for objects whose set-up calls virtual functions.
template <class T, class... Args>
std::unique_ptr<T> create(Args &&...args)
{
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    object->AfterConstruction();
    return object;
}

} // namespace zu
