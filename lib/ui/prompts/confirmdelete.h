#pragma once
// Confirms a destructive operation only after the user typed the keyword
// exactly (the callers ask for "YES").
#include "ui/forms/vlmbasicform.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmConfirmDelete : public TVLMBasicForm {
    Q_OBJECT
public:
    TfrmConfirmDelete(QWidget *parent, const QString &keyword, const QString &description);

    // Shows the dialog modally; true when the keyword was typed and confirmed.
    static bool Confirm(QWidget *parent, const QString &keyword, const QString &description);

    void Translate() override;
    void actOK();

    QLabel *lbDeletetext;
    QLineEdit *teConfirm;
    QPushButton *Button1;
    QPushButton *Button2;

private:
    void actOKUpdate();

    QString m_keyword;
    QString m_description;
};
