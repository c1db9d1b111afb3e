#pragma once
// One column of a dataset. A field reads and writes the dataset's current
// row (the edit buffer while editing or inserting); it holds no value itself.

#include "dataset/rows/fieldtype.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QByteArray>
#include <QtCore/QVariant>
#include <functional>

class TDataSet;

// What a field is, independent of any open dataset: the form in which the
// catalogue (or a caller) describes a column.
struct TFieldDef {
    TFieldDef(QString name = {}, TFieldType type = TFieldType::ftString, int size = 0, bool required = false,
              bool readOnly = false)
        : name(std::move(name))
        , type(type)
        , size(size)
        , required(required)
        , readOnly(readOnly)
    {}
    QString name;
    TFieldType type = TFieldType::ftString;
    int size = 0;
    bool required = false;
    bool readOnly = false;
    bool autoIncrement = false;
    QVariant defaultExpression; // the value a new row starts with
};

class TField {
public:
    TField(TDataSet *dataSet, const TFieldDef &def, TFieldKind kind);

    TDataSet *dataSet() const { return m_dataSet; }
    const QString &fieldName() const { return m_def.name; }
    TFieldType dataType() const { return m_def.type; }
    TFieldKind fieldKind() const { return m_kind; }
    int index() const { return m_index; }
    int size() const { return m_def.size; }

    QString displayLabel() const { return m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }
    QString displayName() const { return m_displayLabel.isEmpty() ? m_def.name : m_displayLabel; }

    bool required() const { return m_def.required; }
    void setRequired(bool value) { m_def.required = value; }
    bool readOnly() const { return m_def.readOnly; }
    void setReadOnly(bool value) { m_def.readOnly = value; }
    bool autoIncrement() const { return m_def.autoIncrement; }
    const QVariant &defaultExpression() const { return m_def.defaultExpression; }
    void setDefaultExpression(const QVariant &value) { m_def.defaultExpression = value; }
    const TFieldDef &def() const { return m_def; }

    // Lookup fields: the value of LookupResultField in the row of
    // LookupDataSet whose LookupKeyFields equal this row's KeyFields.
    TDataSet *lookupDataSet = nullptr;
    QString lookupKeyFields;
    QString lookupResultField;
    QString keyFields;
    int tag = 0;
    std::function<void(TField &)> onChange;

    // Value access; setters raise EDatabaseError when the dataset is not
    // editing, the field is read-only or the value does not fit the type.
    QVariant value() const;
    void setValue(const QVariant &value);
    bool isNull() const { return value().isNull(); }
    void clear() { setValue(QVariant()); }
    QVariant oldValue() const; // the value as read from the database

    QString asString() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    TDateTime asDateTime() const;
    bool asBoolean() const;
    QByteArray asBytes() const;
    void setAsString(const QString &text) { setValue(text); }
    void setAsInteger(int v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsDateTime(TDateTime v) { setValue(v); }
    void setAsBoolean(bool v) { setValue(v); }

private:
    friend class TDataSet;
    QVariant converted(TFieldType to) const;

    TDataSet *m_dataSet;
    TFieldDef m_def;
    TFieldKind m_kind;
    QString m_displayLabel;
    int m_index = -1;
    bool m_declared = false; // added by the caller, survives close
};
