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

    // The chosen field stays chosen while the definitions hold it, also
    // across definitions that lack it for a while (a dialog between two
    // searches of a module): it is shown again, with its compare type and
    // value, when it comes back.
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
    // What a row's frame held for its field.
    struct Condition {
        QString field;
        ValueKind kind = vkText;
        TVLMCompareType compareType = ctEqual;
        QVariant value;
    };

    void FieldChanged();
    void ShowField();
    void CreateCompareFrame(ValueKind kind, const TFieldInfo *field);

    TVLMFieldDefs *m_fields = nullptr;
    TfmeCompare *m_frame = nullptr;
    ValueKind m_kind = vkText;
    bool m_active = true;
    QString m_chosenField; // chosen by the user or the caller, shown or not
    QString m_frameField;  // whose frame is shown; empty for none
    Condition m_kept;      // the last frame's condition, for its field's return
};
