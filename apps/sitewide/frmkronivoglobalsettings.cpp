#include "frmkronivoglobalsettings.h"

#include "framework/appsettings.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

TfrmKronivoGlobalSettings::TfrmKronivoGlobalSettings(QWidget *parent)
    : older::TVLMBasicForm(parent)
{
    setWindowTitle(QStringLiteral("Kronivo - การตั้งค่าระบบ"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("การจัดเก็บและประมวลผลลายนิ้วมือ"), this);
    auto *groupLayout = new QVBoxLayout(group);
    auto *note = new QLabel(QStringLiteral("หมายเหตุ : สำหรับผู้ใช้ที่เคยเก็บข้อมูลลายนิ้วมือโดยใช้ Kronivo 1.01 ก่อนหน้า Build 150 "
                                           "จะต้องใช้ \"สนับสนุนข้อมูลในระบบเดิม\" เพื่อให้สามารถใช้ข้อมูลลายนิ้วมือเก่าได้ "
                                           "โดยไม่ต้องเก็บลายนิ้วมือใหม่"),
                            group);
    note->setWordWrap(true);
    radCompatibleMode = new QRadioButton(QStringLiteral("สนับสนุนข้อมูลในระบบเดิม (Compatible Mode)"), group);
    radNormalMode = new QRadioButton(QStringLiteral("จัดเก็บและประมวลผลแบบปกติ (Normal Mode)"), group);
    radNormalMode->setChecked(true);
    groupLayout->addWidget(note);
    groupLayout->addWidget(radCompatibleMode);
    groupLayout->addWidget(radNormalMode);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(group);
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSave = new QPushButton(QStringLiteral("จัดเก็บ"), this);
    btnCancel = new QPushButton(QStringLiteral("ออกโดยไม่จัดเก็บ"), this);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, &TfrmKronivoGlobalSettings::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmKronivoGlobalSettings::btnCancelClick);
    resize(460, 240);
}

void TfrmKronivoGlobalSettings::SetSettings(TVLMKronivoGlobalSettings *settings)
{
    if (settings == m_settings)
        return;
    m_settings = settings;
    ShowSettings();
}

void TfrmKronivoGlobalSettings::ShowSettings()
{
    if (!m_settings)
        return;
    (m_settings->IsCompatibleMode() ? radCompatibleMode : radNormalMode)->setChecked(true);
}

void TfrmKronivoGlobalSettings::StoreSettings()
{
    if (m_settings)
        m_settings->CompatibleMode = radCompatibleMode->isChecked() ? 1 : 0;
}

void TfrmKronivoGlobalSettings::btnSaveClick()
{
    StoreSettings();
    close();
}

void TfrmKronivoGlobalSettings::btnCancelClick()
{
    close();
}
