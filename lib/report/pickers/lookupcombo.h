#pragma once
// A drop-down list over a dataset's rows: it shows one or more list fields
// and stands for the key field's value of the chosen row. The list is read
// when the dataset is set and again on Refill() (a reopened dataset).

#include <QtWidgets/QComboBox>

class TDataSet;

class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit LookupCombo(QWidget *parent = nullptr);

    void SetListSource(TDataSet *dataSet, const QString &keyField, const QStringList &listFields);
    TDataSet *ListSource() const { return m_dataSet; }
    QString KeyField() const { return m_keyField; }
    // Reads the rows again (opening the dataset when closed); the chosen key stays when it is still listed.
    void Refill();

    // The chosen row's key, a null value when none is chosen.
    QVariant Value() const;
    // Chooses the row of the key; a key not listed clears the choice.
    void SetValue(const QVariant &key);
    bool HasValue() const { return currentIndex() >= 0; }
    void Clear() { setCurrentIndex(-1); }

signals:
    // The chosen key changed (by the user or the program).
    void valueChanged();
    // The list is about to drop down.
    void aboutToDropDown();
    // The list closed again, with the row picked in it (if any) chosen.
    void closedUp();

protected:
    void showPopup() override;
    void hidePopup() override;

private:
    TDataSet *m_dataSet = nullptr;
    QString m_keyField;
    QStringList m_listFields;
    bool m_dropped = false;
};

// The named field of the row of the combo's list whose key is the combo's
// value; Null when the combo has no value.
QVariant LookupComboField(const LookupCombo *combo, const QString &fieldName);
// That value when it is a number, else the default.
int LookupComboInt(const LookupCombo *combo, const QString &fieldName, int defaultValue);
