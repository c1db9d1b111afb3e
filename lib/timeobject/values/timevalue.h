#pragma once
// A point in time of the attendance model: a punch, a shift bound, a slot of
// a time card row. It may be empty, carries flag letters, knows whether it
// opens or closes a span and reads through an optional shared day offset.
//
// Emptiness is its own state: every real time, -1.0 (00:00 of the day
// before the epoch, a night-shift bound on the reference date) included, is
// a value. GetTime() answers -1 for an empty value only for callers that
// still test for it; the model itself asks IsEmpty().

#include "timeobject/values/timeoffsetcontroller.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <vector>

class TVLMTimeSpan;

// Root of the value classes.
class TVLMValue {
public:
    virtual ~TVLMValue() = default;
};

class TVLMTimeValue : public TVLMValue {
public:
    enum Kind : quint8 { kindIn = 0, kindOut = 1, kindNeutral = 2 };
    enum ReadMode : quint8 { readFull = 0, readDatePart = 1, readTimePart = 2 };
    enum AssignModeCode { assignAll = 0, assignTimeOnly = 1, assignTimeAddFlags = 2 };

    TVLMTimeValue();
    explicit TVLMTimeValue(quint8 kind); // the kind is fixed afterwards
    TVLMTimeValue(const TVLMTimeValue &) = delete;
    TVLMTimeValue &operator=(const TVLMTimeValue &) = delete;
    ~TVLMTimeValue() override = default;

    virtual TDateTime GetRawValue() const;
    virtual void SetRawValue(TDateTime value);
    virtual bool IsEmpty() const;
    virtual void SetFlags(const QString &flags);
    virtual QString GetFlags() const;
    // Applies the read mode, then adds (reading) or removes the controller's offset.
    virtual TDateTime ConvertValue(bool reading, TDateTime value) const;
    virtual void AssignValue(const TVLMTimeValue &source);
    virtual void AssignMode(const TVLMTimeValue &source, int mode);
    virtual void Clear();
    virtual void SetInUnit(quint8 unit, double amount);
    // Time and flags; kind, inclusiveness, read mode, owner and controller stay.
    virtual void Assign(const TVLMTimeValue &source);

    TDateTime GetTime() const;
    void SetTime(TDateTime value);

    quint8 GetKind() const { return m_kind; }
    void SetKind(quint8 kind);
    bool IsKindFixed() const { return m_kindFixed; }
    bool IsInclusive() const { return m_inclusive; }
    void SetInclusive(bool inclusive) { m_inclusive = inclusive; }
    TVLMTimeSpan *GetOwnerSpan() const { return m_ownerSpan; }
    void SetOwnerSpan(TVLMTimeSpan *span) { m_ownerSpan = span; }
    quint8 GetReadMode() const { return m_readMode; }
    void SetReadMode(quint8 mode) { m_readMode = mode; }
    TVLMTimeOffsetController *GetController() const { return m_controller; }
    void SetController(TVLMTimeOffsetController *controller) { m_controller = controller; }

protected:
    // The in-memory copy; subclasses that store elsewhere keep it in step.
    TDateTime m_raw = zu::kEmptyDateTime;
    bool m_empty = true;
    QString m_flags;

private:
    bool m_inclusive = false;
    quint8 m_kind = kindIn;
    bool m_kindFixed = false;
    quint8 m_readMode = readFull;
    TVLMTimeSpan *m_ownerSpan = nullptr;              // not owned
    TVLMTimeOffsetController *m_controller = nullptr; // not owned
};

// Reads the value's flags, adds the missing letters, writes them back.
void AddFlagsToValue(TVLMTimeValue &value, const QString &letters);

// -1, 0 or 1. At one instant: exclusive Out, inclusive Out, inclusive In,
// exclusive In.
int CompareTimeValues(const TVLMTimeValue &a, const TVLMTimeValue &b);

// A non-owning list of values, sorted for the set algebra.
class TVLMTimeValueList {
public:
    void Add(TVLMTimeValue *value) { m_items.push_back(value); }
    TVLMTimeValue *GetItem(int index) const { return m_items.at(size_t(index)); }
    int Count() const { return int(m_items.size()); }
    void Sort(bool descending);

private:
    std::vector<TVLMTimeValue *> m_items;
};
