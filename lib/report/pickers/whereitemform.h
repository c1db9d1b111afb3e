#pragma once
// The base of the small forms that ask for one kind of condition and write
// it into a condition item (a date range, employees, a pay period).

#include "dataset/filtering/whereitem.h"
#include "ui/forms/vlmbasicform.h"

class TVLMWHEREItemBuilder;

class TVLMWHEREItemForm : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TVLMWHEREItemForm(QWidget *parent = nullptr);
    ~TVLMWHEREItemForm() override;

    // Builds the caller's item from the form's choice.
    void FillWHEREItem(TWHEREItem &item);
    // Builds and answers the form's own item.
    TWHEREItem &GetWHEREItem();
    TVLMWHEREItemBuilder &Builder() const { return *m_builder; }

protected:
    virtual void BuildWHEREItem(TWHEREItem &item) { Q_UNUSED(item); }

private:
    TVLMWHEREItemBuilder *m_builder;
};
