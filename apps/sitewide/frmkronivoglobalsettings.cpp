/*
 * A window for choosing between the two fingerprint modes of a TVLMKronivoGlobalSettings object
 * that it does not own. SetSettings binds the object, and ShowSettings checks the radio button
 * that matches IsCompatibleMode; nothing is stored in the object until Save. btnSaveClick asks
 * ConfirmSwitch when the choice differs from the stored mode, copies the choice into
 * CompatibleMode and calls the WriteSettings hook. When the write fails it puts the previous value
 * back and stays open. Cancel, and Escape through SetEscapeButton, close without storing anything.
 */
#include "frmkronivoglobalsettings.h"

#include "framework/settings/appsettings.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

const QString TfrmKronivoGlobalSettings::kModeNote = QStringLiteral(
    "หมายเหตุ : ลายนิ้วมือที่เก็บไว้ในโหมดหนึ่งจะใช้ไม่ได้ในอีกโหมดหนึ่ง เมื่อเปลี่ยนโหมด "
    "ต้องเก็บลายนิ้วมือของพนักงานทุกคนใหม่ ให้เลือก \"สนับสนุนข้อมูลในระบบเดิม\" "
    "เฉพาะเมื่อลายนิ้วมือที่เก็บไว้แล้วเก็บด้วยโหมดนั้น");

const QString TfrmKronivoGlobalSettings::kSwitchWarning = QStringLiteral(
    "การเปลี่ยนโหมดจะทำให้เครื่องไม่รู้จักลายนิ้วมือที่เก็บไว้แล้วทั้งหมด "
    "ต้องเก็บลายนิ้วมือของพนักงานทุกคนใหม่\n\nต้องการเปลี่ยนโหมดหรือไม่?");

const QString TfrmKronivoGlobalSettings::kSaveFailed = QStringLiteral("จัดเก็บการตั้งค่าไม่สำเร็จ การตั้งค่ายังคงเป็นค่าเดิม");

TfrmKronivoGlobalSettings::TfrmKronivoGlobalSettings(QWidget *parent)
    : older::TVLMBasicForm(parent)
{
    setWindowTitle(QStringLiteral("Kronivo - การตั้งค่าระบบ"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("การจัดเก็บและประมวลผลลายนิ้วมือ"), this);
    auto *groupLayout = new QVBoxLayout(group);
    // Templates made in one mode do not match in the other: the note says so
    // rather than promise that old fingerprints keep working.
    auto *note = new QLabel(kModeNote, group);
    note->setWordWrap(true);
    radCompatibleMode = new QRadioButton(QStringLiteral("สนับสนุนข้อมูลในระบบเดิม (Compatible Mode)"), group);
    radNormalMode = new QRadioButton(QStringLiteral("จัดเก็บและประมวลผลแบบปกติ (Normal Mode)"), group);
    // The two buttons share the group and so exclude each other; until settings are bound, Normal
    // is the one shown.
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
    SetEscapeButton(btnCancel);
    resize(460, 240);
}

void TfrmKronivoGlobalSettings::SetSettings(TVLMKronivoGlobalSettings *settings)
{
    // Binding the same object again does not reshow it, so a choice shown but not yet saved is
    // kept.
    if (settings == m_settings)
        return;
    m_settings = settings;
    ShowSettings();
}

void TfrmKronivoGlobalSettings::ShowSettings()
{
    // With nothing bound, the buttons keep whatever they show.
    if (!m_settings)
        return;
    (m_settings->IsCompatibleMode() ? radCompatibleMode : radNormalMode)->setChecked(true);
}

void TfrmKronivoGlobalSettings::StoreSettings()
{
    // Compatible is stored as 1 and Normal as 0.
    if (m_settings)
        m_settings->CompatibleMode = radCompatibleMode->isChecked() ? 1 : 0;
}

bool TfrmKronivoGlobalSettings::ConfirmSwitch() const
{
    // No question when nothing is bound or the choice equals the stored mode, so saving an
    // unchanged mode never warns.
    if (!m_settings || radCompatibleMode->isChecked() == m_settings->IsCompatibleMode())
        return true;
    kronivo::PromptRequest question;
    question.kind = kronivo::PromptKind::Warning;
    question.text = kSwitchWarning;
    question.buttons = kronivo::PromptYes | kronivo::PromptNo;
    // No is the default, so Enter alone never switches the mode.
    question.defaultButton = kronivo::PromptNo;
    return kronivo::prompts().ask(question) == kronivo::PromptYes;
}

void TfrmKronivoGlobalSettings::btnSaveClick()
{
    if (!ConfirmSwitch())
        return;
    // The value before storing, kept so that a failed write can put it back.
    const qint32 stored = m_settings ? m_settings->CompatibleMode : 0;
    StoreSettings();
    QString error;
    // With no WriteSettings hook set, the choice is stored in the object and the window closes
    // without a write.
    if (WriteSettings && !WriteSettings(&error)) {
        // What was not stored is not written behind the operator's back at
        // the end either; the choice stays on the screen to try again.
        if (m_settings)
            m_settings->CompatibleMode = stored;
        // The reason from WriteSettings follows kSaveFailed on a line of its own.
        kronivo::showError(kSaveFailed + u'\n' + error);
        return;
    }
    close();
}

void TfrmKronivoGlobalSettings::btnCancelClick()
{
    close();
}
