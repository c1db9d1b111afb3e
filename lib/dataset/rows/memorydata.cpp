/*
 * Implements the in-memory dataset. Each non-shadow instance owns a shadow made with isShadow
 * true, so shadows have none of their own, and its beforeDelete hook copies the row about to go
 * into that shadow. Opening adds _RecFlags when ChangeTracking asks for it, and mergeChangeLog
 * accepts every visible and pending deleted row of the row buffer.
 */
#include "dataset/rows/memorydata.h"

TVLMMemoryData::TVLMMemoryData(bool isShadow)
{
    if (!isShadow)
        m_shadow = std::make_unique<TVLMMemoryData>(true);
    beforeDelete = [this](TDataSet &) { copyToShadow(); };
}

TVLMMemoryData::~TVLMMemoryData() = default;

void TVLMMemoryData::internalOpen()
{
    std::vector<TFieldDef> defs = FieldDefs;
    if (ChangeTracking) {
        const bool present = std::any_of(defs.begin(), defs.end(), [](const TFieldDef &d) {
            return d.name.compare(QLatin1String("_RecFlags"), Qt::CaseInsensitive) == 0;
        });
        if (!present)
            defs.push_back(TFieldDef(QStringLiteral("_RecFlags"), TFieldType::ftBoolean));
    }
    defineFields(defs);
    if (TField *flags = ChangeTracking ? findField(QStringLiteral("_RecFlags")) : nullptr)
        flags->setDefaultExpression(false);
}

void TVLMMemoryData::copyToShadow()
{
    if (!m_shadow)
        return;
    // The shadow is opened on first use with this dataset's field definitions; only writable data
    // fields found there by name receive values.
    if (!m_shadow->active()) {
        m_shadow->FieldDefs = fieldDefs();
        m_shadow->open();
    }
    m_shadow->append();
    for (int i = 0; i < fieldCount(); ++i)
        if (TField *target = m_shadow->findField(field(i)->fieldName());
            target && target->fieldKind() == TFieldKind::fkData && !target->readOnly())
            target->setValue(field(i)->value());
    m_shadow->post();
}

void TVLMMemoryData::mergeChangeLog()
{
    for (int r = 0; r < rows().count(); ++r)
        rows().acceptRow(rows().slotAt(r));
    // Loops over a copy because acceptDeleted erases from the very list it would otherwise be
    // walking.
    for (kronivo::RowBuffer::Slot slot : std::vector<kronivo::RowBuffer::Slot>(rows().deleted()))
        rows().acceptDeleted(slot);
}
