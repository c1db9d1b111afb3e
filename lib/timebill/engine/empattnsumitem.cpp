/*
 * Maps HR_EMPATTNSUM rows to TVLMEmpAttnSumItem objects and back, and keeps a list of such items.
 * The item registers its ClassInfo once, so the list can create new items of this class.
 * LoadFromDataset reads each column by name, and SaveToDataset writes them back. The list either
 * replaces itself with a whole dataset or appends one current row at a time.
 */
#include "timebill/engine/empattnsumitem.h"

#include "dataset/objects/dbutils.h"
#include "dataset/rows/dataset.h"
#include "dataset/rows/field.h"
#include "zu/objects/zuclassbuilder.h"

const ClassInfo &TVLMEmpAttnSumItem::staticClass()
{
    // The class info is a function-local static, built on the first call with TVLMDataItem as its
    // parent and reused after that.
    static const ClassInfo cls =
        ClassBuilder<TVLMEmpAttnSumItem>(QStringLiteral("TVLMEmpAttnSumItem"), TVLMDataItem::staticClass()).build();
    return cls;
}

void TVLMEmpAttnSumItem::LoadFromDataset(TDataSet &ds)
{
    // The integer columns fall back to the default 0 passed here.
    PK = GetFieldAsInteger(FindField(ds, QStringLiteral("PK_EMPATTNSUMID")), 0);
    EmpID = GetFieldAsInteger(FindField(ds, QStringLiteral("EmpID")), 0);
    // quint8 keeps only the low 8 bits of the stored value.
    ATTNTypeID = quint8(GetFieldAsInteger(FindField(ds, QStringLiteral("ATTNTypeID")), 0));
    ScheduleID = GetFieldAsInteger(FindField(ds, QStringLiteral("ScheduleID")), 0);
    AmountTime = GetFieldAsFloat(FindField(ds, QStringLiteral("AmountTime")));
    AmountHour = GetFieldAsFloat(FindField(ds, QStringLiteral("AmountHour")));
    AmountDay = GetFieldAsFloat(FindField(ds, QStringLiteral("AmountDay")));
    isEffective = GetFieldAsInteger(FindField(ds, QStringLiteral("isEffective")), 0);
}

// PK is read on load but never written here.
void TVLMEmpAttnSumItem::SaveToDataset(TDataSet &ds)
{
    // A float column is set only when it is found, and an absent one is skipped.
    const auto setFloat = [&](const char *name, double value) {
        if (TField *field = FindField(ds, QString::fromLatin1(name)))
            field->setAsFloat(value);
    };
    SetFieldAsInteger(FindField(ds, QStringLiteral("EmpID")), EmpID);
    SetFieldAsInteger(FindField(ds, QStringLiteral("ATTNTypeID")), ATTNTypeID);
    SetFieldAsInteger(FindField(ds, QStringLiteral("ScheduleID")), ScheduleID);
    setFloat("AmountTime", AmountTime);
    SetFieldAsInteger(FindField(ds, QStringLiteral("isEffective")), isEffective);
    setFloat("AmountHour", AmountHour);
    setFloat("AmountDay", AmountDay);
}

bool TVLMEmpAttnSumList::LoadFromDataset(TDataSet *dataSet)
{
    // The list is cleared up front, so every false return leaves it empty.
    m_items.Clear();
    if (!dataSet || !dataSet->active() || dataSet->isEmpty())
        return false;
    if (m_items.LoadFromDataset(dataSet, 1))
        return true;
    m_items.Clear();
    return false;
}

void TVLMEmpAttnSumList::AppendRow(TDataSet &dataSet)
{
    // The item stays in the list whatever TryLoadFromDataset returns.
    if (auto *item = dynamic_cast<TVLMDBPersistent *>(m_items.AddNew(&TVLMEmpAttnSumItem::staticClass())))
        item->TryLoadFromDataset(&dataSet);
}

TVLMEmpAttnSumItem &TVLMEmpAttnSumList::GetItem(int index) const
{
    // There is no bounds check here, so index must lie in 0..Count()-1.
    return *static_cast<TVLMEmpAttnSumItem *>(m_items.GetItem(index));
}
