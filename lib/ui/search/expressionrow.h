#pragma once
// One condition row of the search dialog: a field, a compare frame chosen by
// the field's type, a switch to use the row, and a delete button.
#include "ui/search/compareframes.h"

#include <QtWidgets/QFrame>

class QCheckBox;
class QComboBox;
class QPushButton;

class TfmeExpression : public QFrame {
    Q_OBJECT
public:
    enum ValueKind { vkText = 0, vkNumber = 1, vkDateTime = 2, vkLookup = 3 };

    explicit TfmeExpression(QWidget *parent = nullptr);

    void SetFieldDefs(TVLMFieldDefs *fields);
    void SetFieldName(const QString &name);
    QString GetFieldName() const;
    void SetActive(bool value);
    bool IsActive() const { return m_active; }
    ValueKind Kind() const { return m_kind; }
    TfmeCompare *CompareFrame() const { return m_frame; }
    TVLMCompareType CompareType() const;
    QVariant Value() const;
    void Retranslate();

    static ValueKind KindOf(const TFieldInfo *field);

    QComboBox *cboFields;
    QCheckBox *chkActive;
    QPushButton *btnDelete;
    QWidget *panCompare;

signals:
    void deleteRequested(TfmeExpression *row);
    void fieldChanged(TfmeExpression *row);

private:
    void FieldChanged();
    void CreateCompareFrame(ValueKind kind, const TFieldInfo *field);

    TVLMFieldDefs *m_fields = nullptr;
    TfmeCompare *m_frame = nullptr;
    ValueKind m_kind = vkText;
    bool m_active = true;
};
