/*
 * A modal question asked before an employee is deleted. It has two checkboxes, for the time log
 * and the time cards, that DeleteTimeLog and DeleteTimeCards report after the dialog closes. Yes
 * accepts the dialog and No rejects it. All texts are set in Translate, not in the constructor.
 */
#include "frmempenrolldeleteconfirm.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

TfrmEmpEnrollDeleteConfirm::TfrmEmpEnrollDeleteConfirm(QWidget *parent)
    : TVLMBasicForm(parent)
{
    setObjectName(QStringLiteral("frmEmpEnrollDeleteConfirm"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    top->addWidget(icon, 0, Qt::AlignTop);
    m_question = new QLabel(this);
    top->addWidget(m_question, 1);
    layout->addLayout(top);
    m_timeLog = new QCheckBox(this);
    m_timeCards = new QCheckBox(this);
    // Both boxes start checked, so accepting without touching them also deletes the time log and
    // time card data.
    m_timeLog->setChecked(true);
    m_timeCards->setChecked(true);
    layout->addWidget(m_timeLog);
    layout->addWidget(m_timeCards);
    auto *buttons = new QHBoxLayout;
    m_yes = new QPushButton(this);
    m_no = new QPushButton(this);
    // No is the default button, so pressing Enter without choosing rejects the deletion.
    m_no->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    layout->addLayout(buttons);
    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmEmpEnrollDeleteConfirm::Translate()
{
    setWindowTitle(tr("ลบข้อมูลพนักงาน"));
    m_question->setText(tr("ต้องการลบข้อมูลบุคคลนี้ใช่หรือไม่?"));
    m_timeLog->setText(tr("ลบข้อมูลการลงเวลา (Time Log)"));
    m_timeCards->setText(tr("ลบข้อมูลสรุปการทำงาน (Time card)"));
    m_yes->setText(tr("ใ&ช่"));
    m_no->setText(tr("ไ&ม่"));
}

// Read after the dialog has returned. The checkbox keeps its state once the dialog is closed.
bool TfrmEmpEnrollDeleteConfirm::DeleteTimeLog() const
{
    return m_timeLog->isChecked();
}

bool TfrmEmpEnrollDeleteConfirm::DeleteTimeCards() const
{
    return m_timeCards->isChecked();
}
