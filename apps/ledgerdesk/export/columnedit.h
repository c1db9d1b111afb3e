#pragma once
// The editor of one layout column: its caption, its kind (a database field
// or a text of one's own) and its formatter.
#include "ui/forms/vlmbasicform.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TfrmDataFormatterEdit;
class TVLMColumn;

class TfrmVLMColumnEdit : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmVLMColumnEdit(QWidget *parent = nullptr);
    void Translate() override;

    TVLMColumn *Column() const { return m_column; }
    void SetColumn(TVLMColumn *column);
    void LoadColumn();

    QLineEdit *edtCaption;
    QLineEdit *edtColumnType;
    QWidget *pnField;
    QLineEdit *edtFieldName;
    QWidget *pnValue;
    QLineEdit *edtValue;
    QGroupBox *grpFormat;
    TfrmDataFormatterEdit *frmFormatter;

private:
    QLabel *lblCaption, *lblColumnType, *lblField, *lblValue;
    TVLMColumn *m_column = nullptr;
    bool m_loading = false;
};
