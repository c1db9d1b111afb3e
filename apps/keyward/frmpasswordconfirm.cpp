/*
 * Builds the "Password Change" dialog and decides when OK may close it. When the old password is
 * shown, it goes through the injected check first; after that the two new entries must match and
 * must not be empty. FormCreate resets the old-password panel to hidden, so a caller that wants
 * the panel must call SetShowOldPassword(true), together with SetOldPasswordCheck, after
 * FormCreate has run. Every refusal shows a warning and leaves the dialog open with what was
 * typed.
 */
#include "frmpasswordconfirm.h"

#include "ui/prompts/promptservice.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
const QString kNoMatch = QStringLiteral("Passwords do not match");
const QString kEmpty = QStringLiteral("Please enter a password");

// Password echo mode masks every typed character; all three entry fields are made here.
QLineEdit *maskedEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}
} // namespace

TfrmPasswordConfirm::TfrmPasswordConfirm(QWidget *parent)
    : older::TVLMBasicForm(parent)
{
    setWindowTitle(QStringLiteral("Password Change"));
    auto *layout = new QVBoxLayout(this);
    panOldPassword = new QWidget(this);
    auto *oldForm = new QFormLayout(panOldPassword);
    oldForm->setContentsMargins(0, 0, 0, 0);
    edtOldPassword = maskedEdit(panOldPassword);
    oldForm->addRow(new QLabel(QStringLiteral("Old Password"), panOldPassword), edtOldPassword);
    layout->addWidget(panOldPassword);
    auto *newForm = new QFormLayout;
    edtNewPassword = maskedEdit(this);
    edtNewPasswordConfirm = maskedEdit(this);
    newForm->addRow(new QLabel(QStringLiteral("New password"), this), edtNewPassword);
    newForm->addRow(new QLabel(QStringLiteral("Confirm new password"), this), edtNewPasswordConfirm);
    layout->addLayout(newForm);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // With SetFixedSize the dialog always takes its layout's size hint, so hiding panOldPassword
    // shrinks the window instead of leaving an empty gap.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(btnOK, &QPushButton::clicked, this, &TfrmPasswordConfirm::actOKExecute);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmPasswordConfirm::actCancelExecute);
}

void TfrmPasswordConfirm::FormCreate()
{
    SetEnterAsTab(false); // Enter presses OK
    SetShowOldPassword(false);
}

void TfrmPasswordConfirm::SetShowOldPassword(bool show)
{
    m_showOldPassword = show;
    panOldPassword->setVisible(show);
}

QString TfrmPasswordConfirm::NewPassword() const
{
    return edtNewPassword->text();
}

void TfrmPasswordConfirm::actOKExecute()
{
    if (m_showOldPassword) {
        // The refusal starts as the mismatch text, so a check that gives no reason still produces
        // a message; a check may replace it with another reason, such as a wait.
        QString refusal = kNoMatch;
        // With no check set, the old password can never pass, so the dialog cannot be confirmed
        // while the panel is shown.
        if (!m_checkOldPassword || !m_checkOldPassword(edtOldPassword->text(), &refusal)) {
            kronivo::showWarning(refusal);
            return;
        }
    }
    // Two empty fields match each other, so it is the emptiness test after this one that refuses
    // them.
    if (edtNewPasswordConfirm->text() != edtNewPassword->text()) {
        kronivo::showWarning(kNoMatch);
        return;
    }
    if (edtNewPassword->text().isEmpty()) {
        kronivo::showWarning(kEmpty);
        return;
    }
    accept();
}

void TfrmPasswordConfirm::actCancelExecute()
{
    reject();
}
