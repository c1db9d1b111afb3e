/*
 * Turns one value into a fixed-width field of a text line. A TVLMDataFormatter chooses by its
 * format type how the value becomes text, using the TVLMDataFormat it owns for the patterns, the
 * yes/no texts, the width and the alignment. AppendText encodes that text with appendCp874 into a
 * byte line, and fit then cuts or pads the appended bytes to the width, so widths count bytes.
 * Both classes register named properties, among them the format type and the alignment as named
 * enum values.
 */
#include "ledgerdesk/export/dataformat.h"

#include "framework/files/textdecoding.h"
#include "framework/settings/settingstree.h"
#include "timeobject/rows/datarow.h"

#include "zu/objects/zuclassbuilder.h"
#include "zu/objects/zuexception.h"
#include "zu/values/zuformat.h"

const EnumType &dataFormatTypeEnum()
{
    // The names by which the FormatType property's values are registered.
    static const EnumType type(
        QStringLiteral("TVLMDataFormatType"),
        {QStringLiteral("dftString"), QStringLiteral("dftNumber"), QStringLiteral("dftDateTime"), QStringLiteral("dftBoolean")});
    return type;
}

const EnumType &alignmentEnum()
{
    // The names by which the Alignment property's values are registered.
    static const EnumType type(QStringLiteral("TAlignment"),
                               {QStringLiteral("taLeftJustify"), QStringLiteral("taRightJustify"), QStringLiteral("taCenter")});
    return type;
}

// --- TVLMDataFormat ---------------------------------------------------------------

const ClassInfo &TVLMDataFormat::staticClass()
{
    // Each property is registered under this name with its getter and setter.
    static const ClassInfo cls =
        ClassBuilder<TVLMDataFormat>(QStringLiteral("TVLMDataFormat"), TVLMDataPersistent::staticClass())
            .property(QStringLiteral("DateFormat"), &TVLMDataFormat::DateFormat, &TVLMDataFormat::SetDateFormat)
            .property(QStringLiteral("TrueText"), &TVLMDataFormat::TrueText, &TVLMDataFormat::SetTrueText)
            .property(QStringLiteral("FalseText"), &TVLMDataFormat::FalseText, &TVLMDataFormat::SetFalseText)
            .property(QStringLiteral("NumberFormat"), &TVLMDataFormat::NumberFormat, &TVLMDataFormat::SetNumberFormat)
            .property(QStringLiteral("FixedWidth"), &TVLMDataFormat::FixedWidth, &TVLMDataFormat::SetFixedWidth)
            .property(QStringLiteral("Alignment"), &TVLMDataFormat::Alignment, &TVLMDataFormat::SetAlignment, alignmentEnum())
            .build();
    return cls;
}

void TVLMDataFormat::Assign(TZuPersistent *source)
{
    auto *other = dynamic_cast<TVLMDataFormat *>(source);
    // Any source that is not a format goes to the base class's Assign.
    if (!other) {
        TVLMDataPersistent::Assign(source);
        return;
    }
    // Assigning a format to itself changes nothing.
    if (other == this)
        return;
    // The setters run inside one update, and Changed is raised once at the end, only when the
    // outermost update ends (EndUpdate gives 0) and m_changedInUpdate is set.
    BeginUpdate();
    SetFixedWidth(other->FixedWidth());
    SetAlignment(other->Alignment());
    SetTrueText(other->TrueText());
    SetFalseText(other->FalseText());
    SetNumberFormat(other->NumberFormat());
    SetDateFormat(other->DateFormat());
    if (EndUpdate() == 0 && m_changedInUpdate) {
        m_changedInUpdate = false;
        Changed();
    }
}

// --- TVLMDataFormatter ------------------------------------------------------------

TVLMDataFormatter::TVLMDataFormatter(TZuPersistent *owner)
    : TVLMDataPersistent(owner)
{
    // The base's own format: a descendant's CreateFormat is not reachable
    // from the constructor, and none needs another.
    m_format = TVLMDataFormatter::CreateFormat();
}

TVLMDataFormatter::~TVLMDataFormatter() = default;

const ClassInfo &TVLMDataFormatter::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMDataFormatter>(QStringLiteral("TVLMDataFormatter"),
                                                                 TVLMDataPersistent::staticClass())
                                     .property(QStringLiteral("FormatType"), &TVLMDataFormatter::FormatType,
                                               &TVLMDataFormatter::SetFormatType, dataFormatTypeEnum())
                                     .property(QStringLiteral("Format"), &TVLMDataFormatter::Format,
                                               &TVLMDataFormatter::SetFormat)
                                     .build();
    return cls;
}

std::unique_ptr<TVLMDataFormat> TVLMDataFormatter::CreateFormat()
{
    // The format is created with this formatter as its owner.
    return std::make_unique<TVLMDataFormat>(this);
}

void TVLMDataFormatter::SetFormatType(TVLMDataFormatType value)
{
    // Setting the same type raises no Changed.
    if (m_formatType == value)
        return;
    m_formatType = value;
    Changed();
}

void TVLMDataFormatter::SetFormat(TVLMDataFormat *format)
{
    // A null format is ignored. The formatter keeps its own format object and copies into it, so a
    // pointer taken from Format() stays valid.
    if (format)
        m_format->Assign(format);
}

void TVLMDataFormatter::Assign(TZuPersistent *source)
{
    auto *other = dynamic_cast<TVLMDataFormatter *>(source);
    if (!other) {
        TVLMDataPersistent::Assign(source);
        return;
    }
    // The type is set first, then the format's settings are copied.
    SetFormatType(other->FormatType());
    SetFormat(other->Format());
}

std::optional<QString> TVLMDataFormatter::tryFormat(const QVariant &value) const
{
    // An invalid variant and a null one are both treated as null.
    const bool null = !value.isValid() || value.isNull();
    switch (m_formatType) {
    case TVLMDataFormatType::dftString:
        // As text, null becomes empty, a date-time gets a fixed pattern with seconds, and anything
        // else becomes its string form.
        if (null)
            return QString();
        if (value.typeId() == QMetaType::QDateTime)
            return zu::formatDateTime(u"yyyy-mm-dd hh:nn:ss", zu::fromQDateTime(value.toDateTime()));
        return value.toString();
    case TVLMDataFormatType::dftNumber: {
        // A null number formats as 0. A value that does not convert gives no text at all, the only
        // case that does.
        const auto number = null ? std::optional<double>(0.0) : kronivo::variantToNumber(value);
        if (!number)
            return std::nullopt;
        return zu::formatFloat(m_format->NumberFormat(), *number);
    }
    case TVLMDataFormatType::dftDateTime: {
        // A null or unconvertible date-time gives empty text, not an error.
        const auto moment = kronivo::variantToDateTime(value);
        if (!moment)
            return QString();
        return zu::formatDateTime(m_format->DateFormat(), *moment);
    }
    case TVLMDataFormatType::dftBoolean: return VariantToBoolean(value) ? m_format->TrueText() : m_format->FalseText();
    }
    // A type value outside the four cases gives empty text.
    return QString();
}

QString TVLMDataFormatter::FormatValue(const QVariant &value) const
{
    // Only an unconvertible number reaches the exception.
    if (auto text = tryFormat(value))
        return *text;
    throw EZuException(QStringLiteral("'%1' is not a valid floating point value").arg(value.toString()));
}

qsizetype TVLMDataFormatter::AppendText(QByteArray &line, const QVariant &value, char32_t *firstUnencodable) const
{
    const qsizetype start = line.size();
    // A value that cannot be formatted becomes empty text and still takes its full width of
    // blanks. The result is what appendCp874 gives, and firstUnencodable is passed through to it.
    const qsizetype missing = kronivo::appendCp874(line, tryFormat(value).value_or(QString()), firstUnencodable);
    fit(line, start);
    return missing;
}

QString TVLMDataFormatter::GetText(const QVariant &value) const
{
    QByteArray bytes;
    // The text is the fitted field, padding included, decoded back; a failed decode gives an empty
    // string.
    AppendText(bytes, value);
    return kronivo::decodeCp874(bytes).value_or(QString());
}

// Fits the bytes from start on to the width: cut or padded with blanks as
// the alignment says. A centred text too long keeps its middle (an odd
// surplus loses one more character on the right).
void TVLMDataFormatter::fit(QByteArray &line, qsizetype start) const
{
    const int width = m_format->FixedWidth();
    const qsizetype length = line.size() - start;
    // A width of 0 or below leaves the text at its own length.
    if (width <= 0 || length == width)
        return;
    const TextAlignment alignment = m_format->Alignment();
    if (length > width) {
        // Cutting "ABCDEFG" to width 4: left keeps "ABCD", right drops 3 and keeps "DEFG", centre
        // drops 1 and truncates to "BCDE".
        qsizetype keepFrom = 0;
        if (alignment == TextAlignment::taRightJustify)
            keepFrom = length - width;
        else if (alignment == TextAlignment::taCenter)
            keepFrom = (length - width) / 2;
        if (keepFrom > 0)
            line.remove(start, keepFrom);
        line.truncate(start + width);
        return;
    }
    // Padding "AB" to width 5, centred: 3 blanks, 1 before and 2 after; right-justified puts all 3
    // before.
    const qsizetype blanks = width - length;
    qsizetype before = 0;
    if (alignment == TextAlignment::taRightJustify)
        before = blanks;
    else if (alignment == TextAlignment::taCenter)
        before = blanks / 2;
    if (before > 0)
        line.insert(start, before, ' ');
    line.append(blanks - before, ' ');
}
