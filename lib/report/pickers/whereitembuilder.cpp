/*
 * Runs the BeforeBuild hook and then the optional callback over an item, and sets the item's
 * enabled flag from the result. GetItem applies the same steps to the item the builder owns.
 */
#include "report/pickers/whereitembuilder.h"

#include "dataset/filtering/whereitems.h"

TVLMWHEREItemBuilder::TVLMWHEREItemBuilder(QObject *parent)
    : QObject(parent)
    , m_item(std::make_unique<TWHEREItem>())
{}

TVLMWHEREItemBuilder::~TVLMWHEREItemBuilder() = default;

void TVLMWHEREItemBuilder::BuildItem(TWHEREItem &item)
{
    BeforeBuild();
    if (m_onBuild)
        m_onBuild(*this, item);
    // An item that ends up with neither a field name nor nested items is disabled.
    item.SetEnabled(!item.FieldName().isEmpty() || item.HasItems());
}

TWHEREItem &TVLMWHEREItemBuilder::GetItem()
{
    BuildItem(*m_item);
    return *m_item;
}
