#pragma once
// A data-entry window over the people fixture, as the programs build theirs:
// TVLMForm with field editors in its client area and a list whose name
// column follows the language (Thai or English names).
#include "ui/forms/vlmform.h"

class QLabel;
class QLineEdit;
class QTableWidget;

class TfrmPeopleDemo : public TVLMForm {
    Q_OBJECT
public:
    explicit TfrmPeopleDemo(QWidget *parent = nullptr);
    void Translate() override;
    void LanguageChanged() override { ShowRows(); }
    // Fills the editors and the list from the bound dataset.
    void ShowRows();

    QLabel *lblCode;
    QLabel *lblName;
    QLabel *lblSalary;
    QLineEdit *edtCode;
    QLineEdit *edtName;
    QLineEdit *edtSalary;
    QTableWidget *grdPeople;
};
