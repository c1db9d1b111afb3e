/*
 * A login dialog over an ILoginGate. A non-empty name enables Login, and pressing it asks the
 * gate. Success closes the dialog as accepted, while a refusal shows the gate's text and keeps the
 * dialog open for another try. The offered name is filled in only when the gate reports that the
 * account exists, and focus then goes straight to the password.
 */
#include "ui/startup/login.h"
#include "ui/forms/enterastab.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmLogin::TfrmLogin(kronivo::ILoginGate &gate, QWidget *parent)
    : TVLMBasicForm(parent)
    , edtUsername(new QLineEdit(this))
    , edtPassword(new QLineEdit(this))
    , btnLogin(new QPushButton(this))
    , btnCancel(new QPushButton(this))
    , lblResult(new QLabel(this))
    , m_gate(gate)
    , m_lblName(new QLabel(this))
    , m_lblPassword(new QLabel(this))
{
    edtPassword->setEchoMode(QLineEdit::Password);
    auto *layout = new QVBoxLayout(this);
    QFont resultFont = lblResult->font();
    resultFont.setBold(true);
    lblResult->setFont(resultFont);
    layout->addWidget(lblResult);
    auto *fields = new QFormLayout;
    fields->addRow(m_lblName, edtUsername);
    fields->addRow(m_lblPassword, edtPassword);
    layout->addLayout(fields);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnLogin);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnLogin, &QPushButton::clicked, this, &TfrmLogin::actLoginExecute);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmLogin::actCancelExecute);
    connect(edtUsername, &QLineEdit::textChanged, this, &TfrmLogin::actLoginUpdate);
    // Enter moves between the fields; on a button it presses the button.
    SetEnterAsTab(true);
    EnterAsTabComponent()->AddExcludedControl(btnLogin);
    EnterAsTabComponent()->AddExcludedControl(btnCancel);
    if (m_gate.AccountExists(kOfferedUserName)) {
        edtUsername->setText(kOfferedUserName);
        edtPassword->setFocus();
    } else {
        edtUsername->setFocus();
    }
    // Covers an empty name box, where no textChanged was emitted, so Login starts disabled unless
    // the offered name was filled in.
    actLoginUpdate();
}

// The labels and buttons are built without text, and their captions come only from here.
void TfrmLogin::Translate()
{
    setWindowTitle(tr("Login"));
    lblResult->setText(tr("Login"));
    m_lblName->setText(tr("Login Name"));
    m_lblPassword->setText(tr("Password"));
    btnLogin->setText(tr("&Login"));
    btnCancel->setText(tr("&Cancel"));
}

void TfrmLogin::actLoginUpdate()
{
    btnLogin->setEnabled(!edtUsername->text().isEmpty());
}

void TfrmLogin::actLoginExecute()
{
    // The method is public and can be called without the button, so this guard keeps an empty name
    // from ever reaching the gate.
    if (edtUsername->text().isEmpty())
        return;
    const int result = m_gate.Login(edtUsername->text(), edtPassword->text());
    if (result == 0) {
        // accept() ends exec() with Accepted, which the start-up sequence takes as a successful
        // login.
        accept();
        return;
    }
    kronivo::showError(m_gate.ResultText(result));
    // The next try starts in an empty password field, wherever the focus was.
    edtPassword->clear();
    edtPassword->setFocus();
}
