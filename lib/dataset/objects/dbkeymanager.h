#pragma once
// Key managers: how a dataset-bound object recognises its own row.

#include "framework/model/vlmpersistent.h"

#include <QtCore/QVariant>

class TDataSet;

class TVLMDBCustomKeyManager : public TVLMPersistent {
public:
    explicit TVLMDBCustomKeyManager(TZuPersistent *owner = nullptr)
        : TVLMPersistent(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    QString KeyFieldName; // empty unless a subclass sets it
    QString GetKeyFieldName() const { return KeyFieldName; }

    virtual bool MatchesCurrentRow(TDataSet &dataSet) const; // false when anything raises
    virtual void SetKeyValue(const QVariant &) {}
    virtual QVariant GetKeyValue() const { return {}; }
    virtual bool Locate(TDataSet &dataSet) const;

    // The dataset is open, not empty and its current row is this key's.
    bool IsCurrentRow(TDataSet *dataSet) const;
};

class TVLMDBIntegerKeyManager : public TVLMDBCustomKeyManager {
public:
    explicit TVLMDBIntegerKeyManager(TZuPersistent *owner = nullptr)
        : TVLMDBCustomKeyManager(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    qint32 KeyValue = 0;
    void SetKeyValue(const QVariant &value) override { KeyValue = value.toInt(); }
    QVariant GetKeyValue() const override { return KeyValue; }
};
