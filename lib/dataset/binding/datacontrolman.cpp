/*
 * Re-applies every item when the bound manager signals a change, or when the field or source is
 * set. It reads the named field and shows date-time and boolean values as their cell text. Each
 * control with an item then gets its enabled or visible property set.
 */
#include "dataset/binding/datacontrolman.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/fieldvalue.h"

void TVLMDataControlMan::setDataField(const QString &name)
{
    m_dataField = name;
    refresh();
}

void TVLMDataControlMan::setDatasource(TVLMDataManager *manager)
{
    QObject::disconnect(m_connection);
    m_manager = manager;
    if (manager)
        m_connection = connect(manager, &TVLMDataManager::changed, this, &TVLMDataControlMan::refresh);
    refresh();
}

bool TVLMDataControlMan::valuesMatch(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // Non-null values compare as text ignoring case, so the number 1 matches the string "1".
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

void TVLMDataControlMan::refresh()
{
    QVariant value;
    TVLMADODataset *ds = m_manager ? m_manager->dataset() : nullptr;
    if (ds && ds->active())
        if (const TField *field = ds->findField(m_dataField))
            value = field->dataType() == TFieldType::ftDateTime || field->dataType() == TFieldType::ftBoolean
                        ? QVariant(kronivo::cellText(field->value(), field->dataType()))
                        : field->value();
    for (const TVLMDataControlManItem &item : Items) {
        if (!item.Control)
            continue;
        bool match = valuesMatch(item.Value, value);
        for (const QVariant &extra : item.ExtraValues)
            match = match || valuesMatch(extra, value);
        // Inversion comes after the extra values are checked, so the control is switched on for
        // every value not listed.
        if (item.InverseMode)
            match = !match;
        item.Control->setProperty(item.ToggleAction == dctVisible ? "visible" : "enabled", match);
    }
}
