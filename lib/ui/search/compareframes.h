#pragma once
// The compare frames of a search condition row: a value editor and the
// compare types that suit the field's type (text, number, date, lookup).
#include "ui/search/searchcalls.h"

#include "dataset/binding/fielddefs.h"

#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
namespace kronivo {
class DateBox;
}

class TfmeCompare : public QWidget {
    Q_OBJECT
public:
    explicit TfmeCompare(QWidget *parent = nullptr);

    virtual QVariant GetValue() const { return m_value; }
    virtual void SetValue(const QVariant &value) { m_value = value; }
    virtual void SetField(const TFieldInfo *field) { Q_UNUSED(field); }

    TVLMCompareType CompareType() const;
    void SetCompareType(TVLMCompareType type);
    // Re-reads the captions of the offered compare types (language change).
    void Retranslate();

    QWidget *panData;
    QComboBox *cboCompareType;

protected:
    struct Choice {
        TVLMCompareType code;
        const char *caption;
    };
    // Run once the frame is built (each frame offers its own list).
    void InitCompareTypes(std::initializer_list<Choice> choices);
    void SetEditor(QWidget *editor);

private:
    QVariant m_value;
    QList<Choice> m_choices;
};

class TfmeCompareString : public TfmeCompare {
    Q_OBJECT
public:
    explicit TfmeCompareString(QWidget *parent = nullptr);
    QVariant GetValue() const override;
    void SetValue(const QVariant &value) override;
    QLineEdit *edtString;
};

class TfmeCompareNumber : public TfmeCompare {
    Q_OBJECT
public:
    explicit TfmeCompareNumber(QWidget *parent = nullptr);
    QVariant GetValue() const override;
    void SetValue(const QVariant &value) override;
    QDoubleSpinBox *edtNumber;
};

// Answers the chosen date (midnight); the search turns the compare type into
// a range over the whole day.
class TfmeCompareDateTime : public TfmeCompare {
    Q_OBJECT
public:
    explicit TfmeCompareDateTime(QWidget *parent = nullptr);
    QVariant GetValue() const override;
    void SetValue(const QVariant &value) override;
    kronivo::DateBox *edtDateTime;
};

// The key of one entry of a lookup list, kept with the entry's text.
struct TPickObject {
    QVariant Value;
};
Q_DECLARE_METATYPE(TPickObject)

class TfmeCompareLookup : public TfmeCompare {
    Q_OBJECT
public:
    explicit TfmeCompareLookup(QWidget *parent = nullptr);
    QVariant GetValue() const override;
    // Chooses the entry of that key (with keys off, of that text).
    void SetValue(const QVariant &value) override;
    // Fills the list from the item's lookup dataset (opened when closed);
    // each entry holds its row's key as a TPickObject when the item names a
    // key field.
    void SetField(const TFieldInfo *field) override;
    void SetUseKeys(bool value);
    bool UseKeys() const { return m_useKeys; }
    QComboBox *pckValue;

private:
    bool m_useKeys = true;
};
