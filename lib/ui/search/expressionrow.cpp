/*
 * Builds one search condition row and keeps its compare frame in step with the chosen field.
 * Choosing a field, whether by the user, SetFieldName or SetFieldDefs, runs ShowField. ShowField
 * looks the field up in the current definitions, replaces the frame with one for the field's kind,
 * and emits fieldChanged. The chosen name is remembered apart from the combo, so definitions that
 * lack it do not lose it. The last shown field's compare type and value are restored when that
 * same field and kind is shown again.
 */
#include "ui/search/expressionrow.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

TfmeExpression::TfmeExpression(QWidget *parent)
    : QFrame(parent)
    , cboFields(new QComboBox(this))
    , chkActive(new QCheckBox(this))
    , btnDelete(new QPushButton(this))
    , panCompare(new QWidget(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->addWidget(chkActive);
    layout->addWidget(cboFields);
    layout->addWidget(panCompare, 1);
    layout->addWidget(btnDelete);
    new QHBoxLayout(panCompare);
    panCompare->layout()->setContentsMargins(0, 0, 0, 0);
    // As wide as its longest field name, in whichever language it is shown.
    cboFields->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    chkActive->setChecked(true);
    // m_active follows the check box, so the user's tick takes effect without any other call;
    // SetActive updates both.
    connect(chkActive, &QCheckBox::toggled, this, [this](bool on) { m_active = on; });
    connect(btnDelete, &QPushButton::clicked, this, [this] { emit deleteRequested(this); });
    // Only user-driven index changes reach FieldChanged, because the setters block the combo's
    // signals and call ShowField themselves.
    connect(cboFields, &QComboBox::currentIndexChanged, this, &TfmeExpression::FieldChanged);
    Retranslate();
    // From here on, the row always has a frame, which CompareType and Value dereference without
    // checking; it starts as a text frame with no field.
    CreateCompareFrame(vkText, nullptr);
}

void TfmeExpression::Retranslate()
{
    chkActive->setText(QCoreApplication::translate("TfmeExpression", "ใช้"));
    btnDelete->setText(QCoreApplication::translate("TfmeExpression", "ลบ"));
    for (int i = 0; m_fields && i < cboFields->count(); ++i) {
        // Labels are found by the field name kept as item data; names the definitions no longer
        // hold keep their old text.
        if (const TFieldInfo *field = m_fields->FindFieldInfo(cboFields->itemData(i).toString()))
            cboFields->setItemText(i, field->Label());
    }
    if (m_frame)
        m_frame->Retranslate();
}

void TfmeExpression::SetFieldDefs(TVLMFieldDefs *fields)
{
    m_fields = fields;
    {
        // Blocking keeps clear and refill from running FieldChanged, which would overwrite
        // m_chosenField with an empty or different name.
        const QSignalBlocker blocker(cboFields);
        cboFields->clear();
        if (fields) {
            for (const TFieldInfo &item : fields->FieldItems)
                cboFields->addItem(item.Label(), item.FieldName);
        }
        // The remembered choice is reselected by name; if the new definitions lack it, findData
        // gives -1 and no field is shown, but m_chosenField still holds it.
        cboFields->setCurrentIndex(cboFields->findData(m_chosenField));
    }
    ShowField();
}

void TfmeExpression::SetFieldName(const QString &name)
{
    // Kept even if the current definitions lack it, so a later SetFieldDefs can show it.
    m_chosenField = name;
    const QSignalBlocker blocker(cboFields);
    cboFields->setCurrentIndex(cboFields->findData(name));
    ShowField();
}

QString TfmeExpression::GetFieldName() const
{
    // An empty string means no field is chosen.
    return cboFields->currentIndex() < 0 ? QString() : cboFields->currentData().toString();
}

void TfmeExpression::SetActive(bool value)
{
    m_active = value;
    chkActive->setChecked(value);
}

TVLMCompareType TfmeExpression::CompareType() const
{
    return m_frame->CompareType();
}

QVariant TfmeExpression::Value() const
{
    return m_frame->GetValue();
}

TfmeExpression::ValueKind TfmeExpression::KindOf(const TFieldInfo *field)
{
    // A missing field, and any data type other than the numeric and date types listed, is compared
    // as text.
    if (!field)
        return vkText;
    // Lookup is tested first, so a numeric lookup field still gets the lookup frame.
    if (field->IsLookup)
        return vkLookup;
    switch (field->Datatype) {
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftFloat: return vkNumber;
    case TFieldType::ftDateTime: return vkDateTime;
    default: return vkText;
    }
}

// The user chose another field.
void TfmeExpression::FieldChanged()
{
    m_chosenField = GetFieldName();
    ShowField();
}

void TfmeExpression::ShowField()
{
    const QString name = GetFieldName();
    const TFieldInfo *field = m_fields && !name.isEmpty() ? m_fields->FindFieldInfo(name) : nullptr;
    const ValueKind kind = KindOf(field);
    // Saved only when the outgoing frame showed a field, so a spell with no field keeps the
    // earlier condition. For example, A with "more than 5", then definitions without A, then A
    // again restores "more than 5".
    if (m_frame && !m_frameField.isEmpty())
        m_kept = {m_frameField, m_kind, m_frame->CompareType(), m_frame->GetValue()};
    CreateCompareFrame(kind, field);
    m_frameField = name;
    // The kind must match too, since a value from another kind of frame may not fit this editor.
    if (!name.isEmpty() && m_kept.field == name && m_kept.kind == kind) {
        m_frame->SetCompareType(m_kept.compareType);
        m_frame->SetValue(m_kept.value);
    }
    emit fieldChanged(this);
}

void TfmeExpression::CreateCompareFrame(ValueKind kind, const TFieldInfo *field)
{
    TfmeCompare *frame = nullptr;
    switch (kind) {
    case vkNumber: frame = new TfmeCompareNumber(panCompare); break;
    case vkDateTime: frame = new TfmeCompareDateTime(panCompare); break;
    case vkLookup: frame = new TfmeCompareLookup(panCompare); break;
    case vkText: frame = new TfmeCompareString(panCompare); break;
    }
    delete m_frame;
    m_frame = frame;
    m_kind = kind;
    panCompare->layout()->addWidget(frame);
    // Runs once the frame is in the panel; of the frames shown, only the lookup frame uses it, to
    // fill its list.
    frame->SetField(field);
}
