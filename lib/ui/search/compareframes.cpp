/*
 * Builds the value editors of a search condition, each pairing a combo of compare types with an
 * editor for one kind of field: text, number, date or lookup. The base class lays out the combo
 * and a panel. Each subclass constructor hands its editor to SetEditor and its compare-type list
 * to InitCompareTypes. The combo stores each type's code as item data, so CompareType and
 * SetCompareType work through that data rather than item positions. Captions are stored
 * untranslated and translated on each Retranslate, and the lookup frame fills its list from a
 * field's lookup dataset and answers either keys or text.
 */
#include "ui/search/compareframes.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "ui/forms/datebox.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

namespace {
constexpr const char *kContext = "TfmeCompare";
// Bounds the number editor at plus or minus a trillion; the spin box clamps any value set beyond
// that.
constexpr double kNumberLimit = 1e12;
} // namespace

TfmeCompare::TfmeCompare(QWidget *parent)
    : QWidget(parent)
    , panData(new QWidget(this))
    , cboCompareType(new QComboBox(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cboCompareType);
    layout->addWidget(panData, 1);
    // The layout constructor installs itself on panData, and SetEditor reaches it through
    // panData->layout().
    new QHBoxLayout(panData);
    panData->layout()->setContentsMargins(0, 0, 0, 0);
}

void TfmeCompare::InitCompareTypes(std::initializer_list<Choice> choices)
{
    m_choices = choices;
    cboCompareType->clear();
    // Items start with empty text; Retranslate fills the captions in the same order, so item i
    // always matches m_choices[i].
    for (const Choice &choice : m_choices)
        cboCompareType->addItem(QString(), int(choice.code));
    Retranslate();
    // Every frame here offers ctEqual, so it is the first selection; for the text frame this means
    // Equal rather than the first-listed Contains.
    SetCompareType(ctEqual);
}

void TfmeCompare::Retranslate()
{
    for (int i = 0; i < m_choices.size(); ++i)
        cboCompareType->setItemText(i, QCoreApplication::translate(kContext, m_choices[i].caption));
}

void TfmeCompare::SetEditor(QWidget *editor)
{
    // Reparenting gives the panel ownership, which is why subclasses create their editors without
    // a parent.
    editor->setParent(panData);
    panData->layout()->addWidget(editor);
}

TVLMCompareType TfmeCompare::CompareType() const
{
    return TVLMCompareType(cboCompareType->currentData().toInt());
}

void TfmeCompare::SetCompareType(TVLMCompareType type)
{
    // A type this frame does not offer is ignored, and the current choice stays as it was.
    const int index = cboCompareType->findData(int(type));
    if (index >= 0)
        cboCompareType->setCurrentIndex(index);
}

TfmeCompareString::TfmeCompareString(QWidget *parent)
    : TfmeCompare(parent)
    , edtString(new QLineEdit)
{
    SetEditor(edtString);
    InitCompareTypes({{ctContains, QT_TRANSLATE_NOOP("TfmeCompare", "มีคำว่า")},
                      {ctEqual, QT_TRANSLATE_NOOP("TfmeCompare", "เท่ากับ")},
                      {ctMoreThan, QT_TRANSLATE_NOOP("TfmeCompare", "หลังจาก")},
                      {ctLessThan, QT_TRANSLATE_NOOP("TfmeCompare", "ก่อนหน้า")},
                      {ctBeginWith, QT_TRANSLATE_NOOP("TfmeCompare", "ขึ้นต้นด้วย")},
                      {ctEndWith, QT_TRANSLATE_NOOP("TfmeCompare", "ลงท้ายด้วย")},
                      {ctLIKE, QT_TRANSLATE_NOOP("TfmeCompare", "เงื่อนไขพิเศษ")}});
}

QVariant TfmeCompareString::GetValue() const
{
    return edtString->text();
}

void TfmeCompareString::SetValue(const QVariant &value)
{
    // The base copy is kept as well, although this frame answers from the line edit.
    TfmeCompare::SetValue(value);
    edtString->setText(value.toString());
}

TfmeCompareNumber::TfmeCompareNumber(QWidget *parent)
    : TfmeCompare(parent)
    , edtNumber(new QDoubleSpinBox)
{
    edtNumber->setRange(-kNumberLimit, kNumberLimit);
    edtNumber->setDecimals(2);
    edtNumber->setGroupSeparatorShown(true);
    SetEditor(edtNumber);
    InitCompareTypes({{ctEqual, QT_TRANSLATE_NOOP("TfmeCompare", "เท่ากับ")},
                      {ctNotEqual, QT_TRANSLATE_NOOP("TfmeCompare", "ไม่เท่ากับ")},
                      {ctLessThan, QT_TRANSLATE_NOOP("TfmeCompare", "น้อยกว่า")},
                      {ctMoreThan, QT_TRANSLATE_NOOP("TfmeCompare", "มากกว่า")}});
}

QVariant TfmeCompareNumber::GetValue() const
{
    return edtNumber->value();
}

void TfmeCompareNumber::SetValue(const QVariant &value)
{
    TfmeCompare::SetValue(value);
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A value that does not convert to a number, such as null or text, shows as 0 instead of
    // keeping the last number.
    edtNumber->setValue(ok ? number : 0.0);
}

TfmeCompareDateTime::TfmeCompareDateTime(QWidget *parent)
    : TfmeCompare(parent)
    , edtDateTime(new kronivo::DateBox)
{
    // Shows today until SetValue supplies a valid date.
    edtDateTime->setDate(QDate::currentDate());
    SetEditor(edtDateTime);
    InitCompareTypes({{ctEqual, QT_TRANSLATE_NOOP("TfmeCompare", "ในวันที่")},
                      {ctLessThan, QT_TRANSLATE_NOOP("TfmeCompare", "ก่อนวันที่")},
                      {ctLessThanAndEqual, QT_TRANSLATE_NOOP("TfmeCompare", "ภายในวันที่")},
                      {ctMoreThan, QT_TRANSLATE_NOOP("TfmeCompare", "หลังวันที่")}});
}

QVariant TfmeCompareDateTime::GetValue() const
{
    return QDateTime(edtDateTime->date(), QTime(0, 0));
}

void TfmeCompareDateTime::SetValue(const QVariant &value)
{
    TfmeCompare::SetValue(value);
    // An invalid or unconvertible value keeps the date already shown.
    if (const QDate date = value.toDate(); date.isValid())
        edtDateTime->setDate(date);
}

TfmeCompareLookup::TfmeCompareLookup(QWidget *parent)
    : TfmeCompare(parent)
    , pckValue(new QComboBox)
{
    SetEditor(pckValue);
    InitCompareTypes(
        {{ctEqual, QT_TRANSLATE_NOOP("TfmeCompare", "เท่ากับ")}, {ctNotEqual, QT_TRANSLATE_NOOP("TfmeCompare", "ไม่เท่ากับ")}});
}

void TfmeCompareLookup::SetUseKeys(bool value)
{
    m_useKeys = value;
    // With keys in use, the list cannot be edited, so only listed entries and their keys can be
    // chosen; without keys, free text is allowed.
    pckValue->setEditable(!value);
}

void TfmeCompareLookup::SetField(const TFieldInfo *field)
{
    pckValue->clear();
    // Only a lookup field with a list source supplies entries; any other field, or null, leaves
    // the list empty.
    TDataSet *list = field && field->IsLookup && field->Listsource ? field->Listsource->dataset() : nullptr;
    if (!list)
        return;
    if (!list->active())
        list->open();
    const TField *display = list->findField(field->ListDisplayField);
    const TField *key = field->ListKeyField.isEmpty() ? nullptr : list->findField(field->ListKeyField);
    // A missing display field yields no entries; a missing or unnamed key field yields entries
    // with invalid data, which GetValue answers as Null.
    for (int row = 0; display && row < list->recordCount(); ++row) {
        const QVariant pick = key ? QVariant::fromValue(TPickObject{list->valueAt(row, key->index())}) : QVariant();
        pckValue->addItem(list->valueAt(row, display->index()).toString(), pick);
    }
    // Nothing is preselected, so with keys on GetValue answers Null until the user or SetValue
    // picks an entry.
    pckValue->setCurrentIndex(-1);
}

void TfmeCompareLookup::SetValue(const QVariant &value)
{
    TfmeCompare::SetValue(value);
    if (!m_useKeys) {
        pckValue->setCurrentText(value.toString());
        return;
    }
    int chosen = -1;
    // The first entry whose key equals the value wins; a null value or no match leaves -1, which
    // clears the choice.
    for (int i = 0; i < pckValue->count() && chosen < 0 && !value.isNull(); ++i) {
        const QVariant pick = pckValue->itemData(i);
        if (pick.metaType() == QMetaType::fromType<TPickObject>() && pick.value<TPickObject>().Value == value)
            chosen = i;
    }
    pckValue->setCurrentIndex(chosen);
}

QVariant TfmeCompareLookup::GetValue() const
{
    if (!m_useKeys)
        return pckValue->currentText();
    if (pckValue->currentIndex() < 0)
        return {};
    // An entry without a key (none named, or a null one) answers Null.
    const QVariant pick = pckValue->currentData();
    if (pick.metaType() != QMetaType::fromType<TPickObject>())
        return {};
    const QVariant key = pick.value<TPickObject>().Value;
    return key.isValid() && !key.isNull() ? key : QVariant();
}
