/*
 * Builds the administrator password dialog and handles its buttons. OK checks the typed text
 * through CheckAdministratorPassword with this form's store, throttle and clock, then either warns
 * and resets the field or hands off to OnLoggedIn. Cancel only closes.
 */
#include "frmadminlogin.h"

#include "dmvlmuser.h"

#include "framework/login/vlmuser.h"
#include "ui/prompts/promptservice.h"
#include "ui/startup/sessionlogin.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmAdminLogin::TfrmAdminLogin(kronivo::IVLMUserStore &store, QWidget *parent)
    : older::TVLMBasicForm(parent)
    , m_store(store)
{
    setWindowTitle(QStringLiteral("Administrator Login"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Please enter Administrator password"), this));
    edtAdminPassword = new QLineEdit(this);
    edtAdminPassword->setEchoMode(QLineEdit::Password);
    layout->addWidget(edtAdminPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    // The dialog stays at the size its layout asks for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(Button1, &QPushButton::clicked, this, &TfrmAdminLogin::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmAdminLogin::Button2Click);
    SetEscapeButton(Button2); // Escape cancels, as in every login
}

void TfrmAdminLogin::FormCreate()
{
    SetEnterAsTab(false); // Enter presses OK
    setMinimumWidth(320);
}

bool TfrmAdminLogin::CheckPassword(const QString &typed, QString *refusal) const
{
    // The refusal text for a wrong password is fixed here; the wait text comes from the check.
    return CheckAdministratorPassword(m_store, m_throttle, m_clock, typed, QStringLiteral("Incorrect Password"), refusal);
}

void TfrmAdminLogin::Button1Click()
{
    QString refusal;
    if (!CheckPassword(edtAdminPassword->text(), &refusal)) {
        kronivo::showWarning(refusal);
        // The next try starts in an empty password field, wherever the focus was.
        edtAdminPassword->clear();
        edtAdminPassword->setFocus();
        return;
    }
    // The password is cleared from the field before anything else sees the form.
    edtAdminPassword->clear();
    // The form is hidden before OnLoggedIn runs and closed only after it returns, so it still
    // exists while the handler uses it.
    hide();
    if (OnLoggedIn)
        OnLoggedIn(*this);
    close();
}

void TfrmAdminLogin::Button2Click()
{
    close();
}
