#pragma once
// The editor of one column formatter: its type with the settings of that
// type, the width and the alignment. Every change is written through at once.
#include "ui/forms/vlmbasicform.h"

class QComboBox;
class QLineEdit;
class QLabel;
class QGroupBox;
class TVLMDataFormatter;

class TfrmDataFormatterEdit : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmDataFormatterEdit(QWidget *parent = nullptr);
    void Translate() override;
    void LanguageChanged() override { FillTypes(); }

    TVLMDataFormatter *Formatter() const { return m_formatter; }
    void SetFormatter(TVLMDataFormatter *formatter);
    void LoadFormatter();

    QComboBox *cbFormatType;
    QWidget *pnBoolean;
    QLineEdit *edtTrueText;
    QLineEdit *edtFalseText;
    QWidget *pnNumber;
    QLineEdit *edtNumberFormat;
    QWidget *pnDateTime;
    QLineEdit *edtDateFormat;
    QLineEdit *edtWidth;
    QComboBox *cbAlignment;

private:
    void FillTypes();
    void SwitchPanel(int type);
    QLabel *lblType, *lblTrue, *lblFalse, *lblNumber, *lblDate, *lblWidth, *lblAlignment;
    TVLMDataFormatter *m_formatter = nullptr;
    bool m_loading = false;
};
