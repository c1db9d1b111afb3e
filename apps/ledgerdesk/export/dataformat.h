#pragma once
// How one column of a text-export layout turns a value into its text: the
// format settings (TVLMDataFormat) and the formatter that applies them
// (TVLMDataFormatter). Texts are written in code page 874, one byte a
// character, so widths count bytes as the receiving programs do.

#include "framework/model/vlmdatapersistent.h"

#include <QtCore/QByteArray>
#include <QtCore/QVariant>

#include <memory>
#include <optional>

enum class TVLMDataFormatType : int { dftString = 0, dftNumber = 1, dftDateTime = 2, dftBoolean = 3 };
enum class TextAlignment : int { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

const EnumType &dataFormatTypeEnum();
const EnumType &alignmentEnum();

class TVLMDataFormat : public TVLMDataPersistent {
public:
    explicit TVLMDataFormat(TZuPersistent *owner = nullptr)
        : TVLMDataPersistent(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    const QString &DateFormat() const { return m_dateFormat; }
    void SetDateFormat(const QString &value) { change(m_dateFormat, value); }
    const QString &TrueText() const { return m_trueText; }
    void SetTrueText(const QString &value) { change(m_trueText, value); }
    const QString &FalseText() const { return m_falseText; }
    void SetFalseText(const QString &value) { change(m_falseText, value); }
    const QString &NumberFormat() const { return m_numberFormat; }
    void SetNumberFormat(const QString &value) { change(m_numberFormat, value); }
    // Characters (code page 874 bytes); 0 or less: the text keeps its length.
    int FixedWidth() const { return m_fixedWidth; }
    void SetFixedWidth(int value) { change(m_fixedWidth, value); }
    TextAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment value) { change(m_alignment, value); }

    void Assign(TZuPersistent *source) override;

private:
    template <class T>
    void change(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        if (UpdateCount() == 0)
            Changed();
        else
            m_changedInUpdate = true;
    }

    QString m_dateFormat = QStringLiteral("yyyymmddhhnnss");
    QString m_trueText = QStringLiteral("Y");
    QString m_falseText = QStringLiteral("N");
    QString m_numberFormat;
    int m_fixedWidth = 14; // the length of the default date format
    TextAlignment m_alignment = TextAlignment::taLeftJustify;
    bool m_changedInUpdate = false;
};

// What one rendering could not write as it stands.
struct RenderProblemSummary {
    qint64 unencodable = 0; // characters code page 874 lacks, written as '?'
    char32_t firstUnencodable = 0;
    qint64 firstLine = 0; // 1-based line of the first of them
    void add(qsizetype count, char32_t character, qint64 line)
    {
        if (count > 0 && unencodable == 0) {
            firstUnencodable = character;
            firstLine = line;
        }
        unencodable += count;
    }
};

class TVLMDataFormatter : public TVLMDataPersistent {
public:
    explicit TVLMDataFormatter(TZuPersistent *owner = nullptr);
    ~TVLMDataFormatter() override;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TVLMDataFormatType FormatType() const { return m_formatType; }
    void SetFormatType(TVLMDataFormatType value);
    TVLMDataFormat *Format() const { return m_format.get(); }
    // Copies the given settings into the owned format.
    void SetFormat(TVLMDataFormat *format);

    // The text before width and alignment. A number column throws
    // EZuException for a value that is no number.
    virtual QString FormatValue(const QVariant &value) const;
    // The column's text: formatted, then fitted to the width. A value that
    // cannot be formatted gives an empty text fitted to the width, so the
    // columns after it keep their places.
    virtual QString GetText(const QVariant &value) const;
    // The same text appended to line in code page 874; answers how many
    // characters the code page lacked (written as '?').
    qsizetype AppendText(QByteArray &line, const QVariant &value, char32_t *firstUnencodable = nullptr) const;

    void Assign(TZuPersistent *source) override;

protected:
    virtual std::unique_ptr<TVLMDataFormat> CreateFormat();

private:
    // The formatted text; nothing when the value cannot be formatted.
    std::optional<QString> tryFormat(const QVariant &value) const;
    void fit(QByteArray &line, qsizetype start) const;

    TVLMDataFormatType m_formatType = TVLMDataFormatType::dftString;
    std::unique_ptr<TVLMDataFormat> m_format;
};
