/*
 * Fills a combo box from a dataset's rows, one item per row. Each item's text is the formatted
 * list-field values joined by two spaces, and its data is the key field's value. Refill keeps the
 * chosen key when it is still listed and emits valueChanged only when the choice really changes.
 * The popup overrides announce the drop-down and a deferred close.
 */
#include "report/pickers/lookupcombo.h"

#include "dataset/rows/dataset.h"
#include "report/datasetcursor.h"
#include "reportengine/layout/valueformat.h"

LookupCombo::LookupCombo(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &LookupCombo::valueChanged);
}

void LookupCombo::SetListSource(TDataSet *dataSet, const QString &keyField, const QStringList &listFields)
{
    m_dataSet = dataSet;
    m_keyField = keyField;
    m_listFields = listFields;
    Refill();
}

void LookupCombo::Refill()
{
    const QVariant chosen = Value();
    // The blocker stays in scope until the end of the function. It silences currentIndexChanged
    // from clear, addItem and SetValue, so listeners get at most the one explicit valueChanged
    // below.
    const QSignalBlocker quiet(this);
    clear();
    if (m_dataSet) {
        if (!m_dataSet->active())
            m_dataSet->open();
        // The cursor position is saved and restored, and controls are disabled during the scan, so
        // the dataset ends on the row it was on and bound controls do not follow the loop.
        const TBookmark here = m_dataSet->bookmark();
        m_dataSet->disableControls();
        for (m_dataSet->first(); !m_dataSet->eof(); m_dataSet->next()) {
            QStringList shown;
            for (const QString &field : m_listFields) {
                if (const TField *column = m_dataSet->findField(field))
                    shown.append(kronivo::report::formatValue(kronivo::report::fieldReportValue(column)));
            }
            const TField *key = m_dataSet->findField(m_keyField);
            // A missing key field gives the item null data, and such an item never matches a key
            // in SetValue.
            addItem(shown.join(QStringLiteral("  ")), key ? key->value() : QVariant());
        }
        if (m_dataSet->bookmarkValid(here))
            m_dataSet->gotoBookmark(here);
        m_dataSet->enableControls();
    }
    SetValue(chosen);
    // Example: if key 5 was chosen and is no longer listed, SetValue clears the choice. Value then
    // returns null, which differs from 5, so valueChanged is emitted once.
    if (!kronivo::report::sameValue(Value(), chosen))
        emit valueChanged();
}

QVariant LookupCombo::Value() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

void LookupCombo::SetValue(const QVariant &key)
{
    int index = -1;
    // A null key matches nothing and leaves the index at -1. If keys repeat, the last matching
    // item wins.
    for (int i = 0; i < count() && !key.isNull(); ++i) {
        if (kronivo::report::sameValue(itemData(i), key))
            index = i;
    }
    setCurrentIndex(index);
}

void LookupCombo::showPopup()
{
    emit aboutToDropDown();
    QComboBox::showPopup();
    // m_dropped is set only after a real drop-down, so hidePopup calls with no popup shown emit
    // nothing.
    m_dropped = true;
}

void LookupCombo::hidePopup()
{
    QComboBox::hidePopup();
    if (!m_dropped)
        return;
    m_dropped = false;
    // The list hides before the row picked in it becomes the current one;
    // who listens reads the combo once the pick has been taken.
    QMetaObject::invokeMethod(this, &LookupCombo::closedUp, Qt::QueuedConnection);
}

QVariant LookupComboField(const LookupCombo *combo, const QString &fieldName)
{
    if (!combo || !combo->HasValue() || !combo->ListSource())
        return {};
    // The dataset's lookup on the key field returns the named field of the matching row.
    return combo->ListSource()->lookup(combo->KeyField(), {combo->Value()}, fieldName);
}

int LookupComboInt(const LookupCombo *combo, const QString &fieldName, int defaultValue)
{
    bool ok = false;
    const int value = LookupComboField(combo, fieldName).toInt(&ok);
    return ok ? value : defaultValue;
}
