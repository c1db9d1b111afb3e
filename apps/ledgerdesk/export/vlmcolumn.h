#pragma once
// One column of a text-export layout: it takes one value per row, from a
// field of the bound dataset (TVLMDataFieldColumn) or a constant
// (TVLMFixedColumn), and its formatter turns the value into the text.

#include "ledgerdesk/export/dataformat.h"

#include "timeobject/rows/virtualfield.h"

class TVLMColumn : public TVLMDataPersistent {
public:
    explicit TVLMColumn(TZuPersistent *owner = nullptr);
    ~TVLMColumn() override;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TVLMDataFormatter *DataFormatter() const { return m_formatter.get(); }
    // Copies the given formatter into the owned one.
    void SetDataFormatter(TVLMDataFormatter *formatter);
    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    const QString &DisplayName() const { return m_displayName; }
    void SetDisplayName(const QString &value);

    virtual QVariant GetValue() const = 0;
    virtual void SetValue(const QVariant &) {}
    virtual TVLMDataFormatter *GetDataFormatter() const { return m_formatter.get(); }
    // The column's text for the current row; empty when the value cannot be
    // read or formatted.
    virtual QString GetText() const;
    // The same text appended in code page 874 (see TVLMDataFormatter::AppendText).
    qsizetype AppendText(QByteArray &line, char32_t *firstUnencodable) const;
    virtual QString GetDisplayName() const { return m_displayName; }

    void Assign(TZuPersistent *source) override;

    // Data-field columns follow the dataset; the others ignore it.
    virtual void SetDataSet(kronivo::DataRow *) {}

private:
    std::unique_ptr<TVLMDataFormatter> m_formatter;
    QString m_caption;
    QString m_displayName;
};

class TVLMDataFieldColumn : public TVLMColumn {
public:
    using TVLMColumn::TVLMColumn;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    const QString &DataFieldName() const { return m_dataFieldName; }
    void SetDataFieldName(const QString &value);
    kronivo::DataRow *DataSet() const { return m_field.GetDataSet(); }
    void SetDataSet(kronivo::DataRow *row) override { m_field.SetDataSet(row); }

    // Null when the field is missing or null.
    QVariant GetValue() const override { return m_field.GetAsVariant(); }
    QString GetDisplayName() const override;

    void Assign(TZuPersistent *source) override;

private:
    QString m_dataFieldName;
    TVLMVirtualField m_field;
};

class TVLMFixedColumn : public TVLMColumn {
public:
    using TVLMColumn::TVLMColumn;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    // The value as text; empty when it cannot be converted.
    QString StringValue() const;
    void SetStringValue(const QString &value) { SetValue(value); }

    QVariant GetValue() const override { return m_value; }
    void SetValue(const QVariant &value) override;

    void Assign(TZuPersistent *source) override;

private:
    QVariant m_value;
};

// Registers the column and layout classes, so stored layouts name them.
void RegisterExportLayoutClasses();
