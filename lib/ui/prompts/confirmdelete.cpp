/*
 * A modal form that enables OK once the user has typed something and accepts only when the text
 * equals the keyword exactly. Confirm builds the form and runs it through execModal, so a replaced
 * runner can answer it.
 */
#include "ui/prompts/confirmdelete.h"
#include "ui/prompts/modalrun.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmConfirmDelete::TfrmConfirmDelete(QWidget *parent, const QString &keyword, const QString &description)
    : TVLMBasicForm(parent)
    , lbDeletetext(new QLabel(this))
    , teConfirm(new QLineEdit(this))
    , Button1(new QPushButton(this))
    , Button2(new QPushButton(this))
    , m_keyword(keyword)
    , m_description(description)
{
    auto *layout = new QVBoxLayout(this);
    lbDeletetext->setWordWrap(true);
    layout->addWidget(lbDeletetext);
    layout->addWidget(teConfirm);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    // As the default button, Enter in the line edit also goes through actOK and so through the
    // keyword check.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TfrmConfirmDelete::actOK);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(teConfirm, &QLineEdit::textChanged, this, &TfrmConfirmDelete::actOKUpdate);
    // Called once here so that OK starts disabled while the field is empty.
    actOKUpdate();
}

void TfrmConfirmDelete::Translate()
{
    setWindowTitle(tr("ยืนยันการลบ"));
    lbDeletetext->setText(tr("พิมพ์ข้อความ ") + QLatin1Char('\'') + m_keyword + QLatin1Char('\'') + tr("  เพื่อลบ") + m_description);
    Button1->setText(tr("OK"));
    Button2->setText(tr("Cancel"));
}

void TfrmConfirmDelete::actOKUpdate()
{
    Button1->setEnabled(!teConfirm->text().isEmpty());
}

void TfrmConfirmDelete::actOK()
{
    // The comparison is exact and case-sensitive; a wrong entry shows an error and leaves the
    // dialog open for another try.
    if (teConfirm->text() == m_keyword)
        accept();
    else
        kronivo::showError(tr("กรอก Keyword ไม่ถูกต้อง"));
}

bool TfrmConfirmDelete::Confirm(QWidget *parent, const QString &keyword, const QString &description)
{
    // The unique_ptr deletes the dialog when Confirm returns, whatever the result.
    std::unique_ptr<TfrmConfirmDelete> dialog(kronivo::makeForm<TfrmConfirmDelete>(parent, keyword, description));
    return kronivo::execModal(*dialog) == QDialog::Accepted;
}
