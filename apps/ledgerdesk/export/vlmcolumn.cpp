/*
 * Implements the layout column classes: each column yields one value per row, either from a field
 * of a bound row (TVLMDataFieldColumn) or from a stored constant (TVLMFixedColumn), and turns that
 * value into text through the formatter it owns for its whole life. The setters call Changed()
 * only when the stored value really differs, so copying a layout over an equal one signals
 * nothing. Assign copies a subclass's own state first and then passes to TVLMColumn::Assign for
 * the caption, the display name and the formatter.
 */
#include "ledgerdesk/export/vlmcolumn.h"

#include "ledgerdesk/export/dataview.h"

#include "zu/objects/zuclassbuilder.h"

// --- TVLMColumn ---------------------------------------------------------------

TVLMColumn::TVLMColumn(TZuPersistent *owner)
    : TVLMDataPersistent(owner)
    , m_formatter(std::make_unique<TVLMDataFormatter>(this))
{}

TVLMColumn::~TVLMColumn() = default;

// Built once, on the first call, as a function-local static. It persists DataFormatter, Caption
// and DisplayName, and it is marked abstract because GetValue is pure virtual here.
const ClassInfo &TVLMColumn::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMColumn>(QStringLiteral("TVLMColumn"), TVLMDataPersistent::staticClass())
                                     .property(QStringLiteral("DataFormatter"), &TVLMColumn::DataFormatter,
                                               &TVLMColumn::SetDataFormatter)
                                     .property(QStringLiteral("Caption"), &TVLMColumn::Caption, &TVLMColumn::SetCaption)
                                     .property(QStringLiteral("DisplayName"), &TVLMColumn::DisplayName,
                                               &TVLMColumn::SetDisplayName)
                                     .abstract()
                                     .build();
    return cls;
}

// A non-null formatter is copied into the owned one through Assign, so the caller keeps the object
// it passed. Null, or the column's own formatter, leaves the column unchanged.
void TVLMColumn::SetDataFormatter(TVLMDataFormatter *formatter)
{
    if (formatter && formatter != m_formatter.get())
        m_formatter->Assign(formatter);
}

void TVLMColumn::SetCaption(const QString &value)
{
    if (m_caption == value)
        return;
    m_caption = value;
    Changed();
}

void TVLMColumn::SetDisplayName(const QString &value)
{
    if (m_displayName == value)
        return;
    m_displayName = value;
    Changed();
}

// This goes through the virtual GetDataFormatter, which a subclass may answer with null; in that
// case the value's own toString is used. Any std::exception from reading or formatting gives empty
// text rather than leaving the method.
QString TVLMColumn::GetText() const
{
    try {
        const TVLMDataFormatter *formatter = GetDataFormatter();
        return formatter ? formatter->GetText(GetValue()) : GetValue().toString();
    } catch (const std::exception &) {
        return QString();
    }
}

// Unlike GetText, this uses the owned formatter directly rather than the virtual getter, and it
// does not catch exceptions.
qsizetype TVLMColumn::AppendText(QByteArray &line, char32_t *firstUnencodable) const
{
    return m_formatter->AppendText(line, GetValue(), firstUnencodable);
}

// A source that is not a column is passed to the base class as it is.
void TVLMColumn::Assign(TZuPersistent *source)
{
    auto *other = dynamic_cast<TVLMColumn *>(source);
    if (!other) {
        TVLMDataPersistent::Assign(source);
        return;
    }
    SetCaption(other->Caption());
    // GetDisplayName is virtual. From a data-field column with an empty DisplayName and the field
    // name "X", this stores "X" as an explicit display name.
    SetDisplayName(other->GetDisplayName());
    SetDataFormatter(other->DataFormatter());
}

// --- TVLMDataFieldColumn -----------------------------------------------------------

const ClassInfo &TVLMDataFieldColumn::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMDataFieldColumn>(QStringLiteral("TVLMDataFieldColumn"),
                                                                   TVLMColumn::staticClass())
                                     .property(QStringLiteral("DataFieldName"), &TVLMDataFieldColumn::DataFieldName,
                                               &TVLMDataFieldColumn::SetDataFieldName)
                                     .build();
    return cls;
}

// The field name and the virtual field change together, so GetValue reads the new field at once.
void TVLMDataFieldColumn::SetDataFieldName(const QString &value)
{
    if (m_dataFieldName == value)
        return;
    m_dataFieldName = value;
    m_field.SetFieldName(value);
    Changed();
}

QString TVLMDataFieldColumn::GetDisplayName() const
{
    const QString &shown = DisplayName();
    return shown.isEmpty() ? m_dataFieldName : shown;
}

void TVLMDataFieldColumn::Assign(TZuPersistent *source)
{
    if (auto *other = dynamic_cast<TVLMDataFieldColumn *>(source)) {
        SetDataSet(other->DataSet());
        SetDataFieldName(other->DataFieldName());
    }
    TVLMColumn::Assign(source);
}

// --- TVLMFixedColumn ---------------------------------------------------------------

const ClassInfo &TVLMFixedColumn::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMFixedColumn>(QStringLiteral("TVLMFixedColumn"), TVLMColumn::staticClass())
                                     .property(QStringLiteral("StringValue"), &TVLMFixedColumn::StringValue,
                                               &TVLMFixedColumn::SetStringValue)
                                     .build();
    return cls;
}

// An invalid value, a null value or a type with no string conversion all give an empty string.
QString TVLMFixedColumn::StringValue() const
{
    if (!m_value.isValid() || m_value.isNull() || !m_value.canConvert<QString>())
        return QString();
    return m_value.toString();
}

void TVLMFixedColumn::SetValue(const QVariant &value)
{
    // The type is compared as well, because QVariant can call values of different numeric types
    // equal, such as int 1 and double 1.0. Setting 1.0 over 1 therefore still stores the double
    // and signals Changed.
    if (m_value == value && m_value.typeId() == value.typeId())
        return;
    m_value = value;
    Changed();
}

void TVLMFixedColumn::Assign(TZuPersistent *source)
{
    if (auto *other = dynamic_cast<TVLMFixedColumn *>(source))
        SetValue(other->GetValue());
    TVLMColumn::Assign(source);
}

// Only the concrete classes and the layout are registered; the abstract TVLMColumn is not.
void RegisterExportLayoutClasses()
{
    RegisterClasses({&TVLMDataFieldColumn::staticClass(), &TVLMFixedColumn::staticClass(), &TVLMDataView::staticClass()});
}
