/*
 * Fills an in-memory table of attendance-summary types once, at construction. It builds the
 * time-bill summary items, then copies each summary item's type id and its two descriptions into
 * one row. Finally it leaves the cursor on the first row.
 */
#include "report/pickers/attnsumtypelookup.h"

#include "dataset/rows/memorydata.h"
#include "timebill/engine/sumtimebillitem.h"
#include "timebill/engine/timebillsummary.h"

TdmAttnSumTypeLookup::TdmAttnSumTypeLookup(QObject *parent)
    : QObject(parent)
    , m_table(std::make_unique<TVLMMemoryData>())
    , m_items(std::make_unique<TVLMSummaryBaseList>())
{
    m_table->name = QStringLiteral("memAttnSumType");
    m_table->FieldDefs = {TFieldDef(QStringLiteral("AttnTypeID"), TFieldType::ftInteger),
                          TFieldDef(QStringLiteral("Description"), TFieldType::ftString, 80),
                          TFieldDef(QStringLiteral("DescriptionEN"), TFieldType::ftString, 80)};
    FillTypes();
}

TdmAttnSumTypeLookup::~TdmAttnSumTypeLookup() = default;

void TdmAttnSumTypeLookup::FillTypes()
{
    m_table->open();
    // If the items cannot be built, the table stays open but empty and the cursor is not moved.
    if (!BuildTimeBillSummaryItems(m_items.get(), false))
        return;
    for (int i = 0; i < m_items->GetCount(); ++i) {
        // Items that are not TVLMSumTimeBillItem are skipped, so the table can hold fewer rows
        // than m_items.
        auto *item = dynamic_cast<TVLMSumTimeBillItem *>(m_items->GetItem(i));
        if (!item)
            continue;
        m_table->append();
        m_table->fieldByName(QStringLiteral("AttnTypeID"))->setValue(item->GetATTNTypeID());
        m_table->fieldByName(QStringLiteral("Description"))->setValue(item->Description);
        m_table->fieldByName(QStringLiteral("DescriptionEN"))->setValue(item->DescriptionEN);
        m_table->post();
    }
    m_table->first();
}
