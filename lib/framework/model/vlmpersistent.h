#pragma once
// TVLMPersistent: the root of the domain model, an object with an owner (not
// owned by it) and a tag. Domain objects are created with their owner known,
// so every constructor of a subclass takes the owner first.

#include "zu/objects/zuobject.h"

class TVLMPersistent : public TZuPersistent {
public:
    explicit TVLMPersistent(TZuPersistent *owner = nullptr)
        : m_owner(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TZuPersistent *Owner() const { return m_owner; }
    void SetOwner(TZuPersistent *owner) { m_owner = owner; }

    virtual QString GetText() const { return {}; }
    virtual qint32 GetTag() const { return m_tag; }
    virtual void SetTag(qint32 tag) { m_tag = tag; }
    qint32 Selected() const { return m_selected; }
    void SetSelected(qint32 selected) { m_selected = selected; }

private:
    TZuPersistent *m_owner;
    qint32 m_tag = 0;
    qint32 m_selected = 0;
};
