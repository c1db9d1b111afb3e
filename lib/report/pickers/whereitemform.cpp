/*
 * Gives each condition form a child builder whose callback calls the virtual BuildWHEREItem, so
 * both FillWHEREItem and GetWHEREItem reach the subclass override and the builder's enable rule.
 */
#include "report/pickers/whereitemform.h"

#include "report/pickers/whereitembuilder.h"

TVLMWHEREItemForm::TVLMWHEREItemForm(QWidget *parent)
    : TVLMBasicForm(parent)
    , m_builder(new TVLMWHEREItemBuilder(this))
{
    m_builder->SetOnBuild([this](TVLMWHEREItemBuilder &, TWHEREItem &item) { BuildWHEREItem(item); });
}

TVLMWHEREItemForm::~TVLMWHEREItemForm() = default;

void TVLMWHEREItemForm::FillWHEREItem(TWHEREItem &item)
{
    m_builder->BuildItem(item);
}

TWHEREItem &TVLMWHEREItemForm::GetWHEREItem()
{
    return m_builder->GetItem();
}
